// A canvas that lists every drawing call with the drawing state it was made
// in; tests read the list back.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "chart/canvas.h"

namespace tarmaq {

enum class CallKind : uint8_t { MoveTo, LineTo, Ellipse, Arc, Rectangle, TextOut };

// MoveTo: P1 target. LineTo: P1 from, P2 to. Ellipse, Rectangle: the box.
// Arc: the box, P1 start radial, P2 end radial. TextOut: P1 and Text.
struct CanvasCall {
    CallKind Kind = CallKind::MoveTo;
    DrawState State;
    PixelPoint P1;
    PixelPoint P2;
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;
    std::string Text;
    bool operator==(const CanvasCall&) const = default;
};

class RecordingCanvas : public Canvas {
public:
    RecordingCanvas(int32_t width, int32_t height) : Canvas(width, height) {}

    const std::vector<CanvasCall>& Calls() const { return calls_; }
    std::vector<CanvasCall> Calls_Of(CallKind kind) const;
    // The texts drawn, in order.
    std::vector<std::string> Texts() const;
    void Clear() { calls_.clear(); }

    void Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
    void Arc(int32_t left, int32_t top, int32_t right, int32_t bottom, PixelPoint start, PixelPoint end) override;
    void Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
    void Text_Out(PixelPoint at, const std::string& text) override;
    TextSize Text_Extent(const std::string& text) override;

protected:
    void On_Move_To(PixelPoint to) override;
    void Draw_Line(PixelPoint from, PixelPoint to) override;

private:
    void Add(CallKind kind, PixelPoint p1, PixelPoint p2 = {});
    void Add_Box(CallKind kind, int32_t left, int32_t top, int32_t right, int32_t bottom, PixelPoint p1 = {},
                 PixelPoint p2 = {});
    std::vector<CanvasCall> calls_;
};

}  // namespace tarmaq
