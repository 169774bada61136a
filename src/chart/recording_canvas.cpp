#include "chart/recording_canvas.h"

#include "chart/text_metric.h"

namespace tarmaq {

void RecordingCanvas::Add(CallKind kind, PixelPoint p1, PixelPoint p2) {
    calls_.push_back({kind, State(), p1, p2, 0, 0, 0, 0, {}});
}

void RecordingCanvas::Add_Box(CallKind kind, int32_t left, int32_t top, int32_t right, int32_t bottom,
                              PixelPoint p1, PixelPoint p2) {
    calls_.push_back({kind, State(), p1, p2, left, top, right, bottom, {}});
}

std::vector<CanvasCall> RecordingCanvas::Calls_Of(CallKind kind) const {
    std::vector<CanvasCall> out;
    for (const CanvasCall& call : calls_) {
        if (call.Kind == kind) out.push_back(call);
    }
    return out;
}

std::vector<std::string> RecordingCanvas::Texts() const {
    std::vector<std::string> out;
    for (const CanvasCall& call : calls_) {
        if (call.Kind == CallKind::TextOut) out.push_back(call.Text);
    }
    return out;
}

void RecordingCanvas::On_Move_To(PixelPoint to) { Add(CallKind::MoveTo, to); }

void RecordingCanvas::Draw_Line(PixelPoint from, PixelPoint to) { Add(CallKind::LineTo, from, to); }

void RecordingCanvas::Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    Add_Box(CallKind::Ellipse, left, top, right, bottom);
}

void RecordingCanvas::Arc(int32_t left, int32_t top, int32_t right, int32_t bottom, PixelPoint start,
                          PixelPoint end) {
    Add_Box(CallKind::Arc, left, top, right, bottom, start, end);
}

void RecordingCanvas::Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    Add_Box(CallKind::Rectangle, left, top, right, bottom);
}

void RecordingCanvas::Text_Out(PixelPoint at, const std::string& text) {
    calls_.push_back({CallKind::TextOut, State(), at, {}, 0, 0, 0, 0, text});
}

TextSize RecordingCanvas::Text_Extent(const std::string& text) { return Estimate_Text_Extent(text); }

}  // namespace tarmaq
