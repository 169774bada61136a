#include "chart/recording_canvas.h"

#include "chart/text_metric.h"

namespace tarmaq {

CanvasCall& RecordingCanvas::Add(CallKind kind) {
    CanvasCall& call = calls_.emplace_back();
    call.Kind = kind;
    call.State = State();
    return call;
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

void RecordingCanvas::On_Move_To(PixelPoint to) { Add(CallKind::MoveTo).P1 = to; }

void RecordingCanvas::Draw_Line(PixelPoint from, PixelPoint to) {
    CanvasCall& call = Add(CallKind::LineTo);
    call.P1 = from;
    call.P2 = to;
}

CanvasCall& RecordingCanvas::Add_Box(CallKind kind, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    CanvasCall& call = Add(kind);
    call.Left = left;
    call.Top = top;
    call.Right = right;
    call.Bottom = bottom;
    return call;
}

void RecordingCanvas::Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    Add_Box(CallKind::Ellipse, left, top, right, bottom);
}

void RecordingCanvas::Arc(int32_t left, int32_t top, int32_t right, int32_t bottom, PixelPoint start,
                          PixelPoint end) {
    CanvasCall& call = Add_Box(CallKind::Arc, left, top, right, bottom);
    call.P1 = start;
    call.P2 = end;
}

void RecordingCanvas::Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    Add_Box(CallKind::Rectangle, left, top, right, bottom);
}

void RecordingCanvas::Text_Out(PixelPoint at, const std::string& text) {
    CanvasCall& call = Add(CallKind::TextOut);
    call.P1 = at;
    call.Text = text;
}

TextSize RecordingCanvas::Text_Extent(const std::string& text) { return Estimate_Text_Extent(text); }

}  // namespace tarmaq
