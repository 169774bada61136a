// The chart canvas on a GDI device context: the chart window and the printer
// page. Pen and brush are made when a drawing call needs a state that differs
// from the one last selected, and given back when the canvas ends.
#pragma once

#include <windows.h>

#include "chart/canvas.h"

namespace tarmaq::win32 {

class GdiCanvas : public Canvas {
public:
    // Draws on dc (which stays the caller's) over a surface of the given size.
    // Texts use the font selected in dc.
    GdiCanvas(HDC dc, int32_t width, int32_t height);
    ~GdiCanvas() override;

    void Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
    void Arc(int32_t left, int32_t top, int32_t right, int32_t bottom, PixelPoint start, PixelPoint end) override;
    void Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
    void Text_Out(PixelPoint at, const std::string& text) override;
    TextSize Text_Extent(const std::string& text) override;

protected:
    void Draw_Line(PixelPoint from, PixelPoint to) override;

private:
    void Select_Pen();
    void Select_Brush();

    HDC dc_;
    HPEN pen_ = nullptr;
    HBRUSH brush_ = nullptr;
    HGDIOBJ original_pen_ = nullptr;
    HGDIOBJ original_brush_ = nullptr;
    int original_bk_mode_ = 0;
    int original_arc_direction_ = 0;
    COLORREF original_text_colour_ = 0;
    // The state the selected pen and brush were made for.
    Colour pen_colour_{};
    int32_t pen_width_ = -1;
    PenStyle pen_style_ = PenStyle::Solid;
    Colour brush_colour_{};
    FillStyle brush_fill_ = FillStyle::Transparent;
    bool brush_made_ = false;
};

}  // namespace tarmaq::win32
