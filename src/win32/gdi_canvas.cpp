#include "win32/gdi_canvas.h"

#include "win32/gdi_objects.h"

namespace tarmaq::win32 {

namespace {

COLORREF Colour_Ref(Colour colour) { return RGB(colour.Red, colour.Green, colour.Blue); }

}  // namespace

GdiCanvas::GdiCanvas(HDC dc, int32_t width, int32_t height) : Canvas(width, height), dc_(dc) {
    original_pen_ = GetCurrentObject(dc_, OBJ_PEN);
    original_brush_ = GetCurrentObject(dc_, OBJ_BRUSH);
    original_bk_mode_ = SetBkMode(dc_, TRANSPARENT);
    original_arc_direction_ = SetArcDirection(dc_, AD_COUNTERCLOCKWISE);
    original_text_colour_ = GetTextColor(dc_);
}

GdiCanvas::~GdiCanvas() {
    SelectObject(dc_, original_pen_);
    SelectObject(dc_, original_brush_);
    SetBkMode(dc_, original_bk_mode_);
    if (original_arc_direction_ != 0) SetArcDirection(dc_, original_arc_direction_);
    SetTextColor(dc_, original_text_colour_);
    Delete_Made(pen_);
    Delete_Made(brush_);
}

void GdiCanvas::Select_Pen() {
    const DrawState& s = State();
    if (pen_ != nullptr && s.PenColour == pen_colour_ && s.PenWidth == pen_width_ && s.Style == pen_style_) return;
    // GDI draws dashes only with cosmetic pens one pixel wide.
    const int style = s.Style == PenStyle::Dashed ? PS_DASH : PS_SOLID;
    const int width = s.Style == PenStyle::Dashed ? 1 : s.PenWidth;
    HPEN pen = Make_Pen(style, width, Colour_Ref(s.PenColour));
    if (pen == nullptr) return;
    SelectObject(dc_, pen);
    Delete_Made(pen_);
    pen_ = pen;
    pen_colour_ = s.PenColour;
    pen_width_ = s.PenWidth;
    pen_style_ = s.Style;
}

void GdiCanvas::Select_Brush() {
    const DrawState& s = State();
    const bool same_fill = brush_made_ && s.Fill == brush_fill_;
    if (same_fill && (s.Fill == FillStyle::Transparent || s.FillColour == brush_colour_)) return;
    HBRUSH made = nullptr;
    if (s.Fill == FillStyle::Solid) {
        made = Make_Solid_Brush(Colour_Ref(s.FillColour));
        if (made == nullptr) return;
        SelectObject(dc_, made);
    } else {
        SelectObject(dc_, GetStockObject(NULL_BRUSH));
    }
    Delete_Made(brush_);
    brush_ = made;
    brush_colour_ = s.FillColour;
    brush_fill_ = s.Fill;
    brush_made_ = true;
}

void GdiCanvas::Draw_Line(PixelPoint from, PixelPoint to) {
    Select_Pen();
    MoveToEx(dc_, from.x, from.y, nullptr);
    LineTo(dc_, to.x, to.y);
}

void GdiCanvas::Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    Select_Pen();
    Select_Brush();
    ::Ellipse(dc_, left, top, right, bottom);
}

void GdiCanvas::Arc(int32_t left, int32_t top, int32_t right, int32_t bottom, PixelPoint start, PixelPoint end) {
    Select_Pen();
    ::Arc(dc_, left, top, right, bottom, start.x, start.y, end.x, end.y);
}

void GdiCanvas::Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    Select_Pen();
    Select_Brush();
    ::Rectangle(dc_, left, top, right, bottom);
}

void GdiCanvas::Text_Out(PixelPoint at, const std::string& text) {
    if (text.empty()) return;
    SetTextColor(dc_, Colour_Ref(State().PenColour));
    TextOutA(dc_, at.x, at.y, text.data(), static_cast<int>(text.size()));
}

TextSize GdiCanvas::Text_Extent(const std::string& text) {
    SIZE size{};
    if (!GetTextExtentPoint32A(dc_, text.data(), static_cast<int>(text.size()), &size)) return {};
    return {size.cx, size.cy};
}

}  // namespace tarmaq::win32
