// The drawing surface the chart layers paint on: the window, the printer page,
// an SVG document or a recording for tests. It mirrors the chart window's
// drawing state (pen, fill) and its GDI-like primitives, in pixels.
#pragma once

#include <cstdint>
#include <string>

namespace tarmaq {

struct Colour {
    uint8_t Red = 0;
    uint8_t Green = 0;
    uint8_t Blue = 0;
    bool operator==(const Colour&) const = default;
};

enum class PenStyle : uint8_t { Solid, Dashed };
enum class FillStyle : uint8_t { Solid, Transparent };

struct PixelPoint {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const PixelPoint&) const = default;
};

struct TextSize {
    int32_t Width = 0;
    int32_t Height = 0;
    bool operator==(const TextSize&) const = default;
};

// Pen colour is also the text colour; the fill belongs to Ellipse and Rectangle.
// The width comes first so that the state packs into 12 bytes: the recording
// canvas keeps one per call.
struct DrawState {
    int32_t PenWidth = 1;
    Colour PenColour{0, 192, 0};
    PenStyle Style = PenStyle::Solid;
    Colour FillColour{0, 0, 0};
    FillStyle Fill = FillStyle::Transparent;
    bool operator==(const DrawState&) const = default;
};

class Canvas {
public:
    Canvas(int32_t width, int32_t height) : width_(width), height_(height) {}
    virtual ~Canvas() = default;
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    int32_t Surface_Width() const { return width_; }
    int32_t Surface_Height() const { return height_; }

    const DrawState& State() const { return state_; }
    void Set_Pen_Colour(Colour colour) { state_.PenColour = colour; }
    void Set_Pen_Width(int32_t width) { state_.PenWidth = width; }
    void Set_Pen_Style(PenStyle style) { state_.Style = style; }
    void Set_Fill_Colour(Colour colour) { state_.FillColour = colour; }
    void Set_Fill_Style(FillStyle fill) { state_.Fill = fill; }

    // The pen position moves with Move_To and Line_To only, as with GDI's
    // MoveToEx and LineTo; Arc and the others leave it.
    PixelPoint Pen_Position() const { return pen_; }
    void Move_To(PixelPoint to) {
        pen_ = to;
        On_Move_To(to);
    }
    void Line_To(PixelPoint to) {
        const PixelPoint from = pen_;
        pen_ = to;
        Draw_Line(from, to);
    }

    // The ellipse inside the rectangle, outlined with the pen and filled with
    // the fill. The corners may come in any order.
    virtual void Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom) = 0;
    // Part of the ellipse inside the rectangle, counterclockwise on the surface
    // from where the radial through start meets it to where the radial through
    // end meets it; equal radials give the whole ellipse. Never filled.
    virtual void Arc(int32_t left, int32_t top, int32_t right, int32_t bottom, PixelPoint start,
                     PixelPoint end) = 0;
    virtual void Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) = 0;
    // Text with its top-left corner at the point, in the pen colour, on a
    // transparent background. The bytes are Windows-1252.
    virtual void Text_Out(PixelPoint at, const std::string& text) = 0;
    virtual TextSize Text_Extent(const std::string& text) = 0;

protected:
    virtual void On_Move_To(PixelPoint) {}
    virtual void Draw_Line(PixelPoint from, PixelPoint to) = 0;

private:
    int32_t width_;
    int32_t height_;
    DrawState state_;
    PixelPoint pen_;
};

}  // namespace tarmaq
