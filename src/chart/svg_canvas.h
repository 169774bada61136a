// A canvas that writes an SVG document: charts exported from the command line
// and readable test output. Texts are measured with the fixed estimate of
// text_metric.h, so the same chart always gives the same document; each text
// carries its box as data-box="x y w h" (top-left corner and size, pixels).
#pragma once

#include <memory>
#include <string>

#include "chart/canvas.h"

namespace tarmaq {

class SvgCanvas : public Canvas {
public:
    // The surface starts white, as the chart window's background.
    SvgCanvas(int32_t width, int32_t height);
    ~SvgCanvas() override;

    // The whole document, UTF-8: the shapes drawn so far in drawing order.
    std::string Document() const;

    void Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
    void Arc(int32_t left, int32_t top, int32_t right, int32_t bottom, PixelPoint start, PixelPoint end) override;
    void Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
    void Text_Out(PixelPoint at, const std::string& text) override;
    TextSize Text_Extent(const std::string& text) override;

protected:
    void Draw_Line(PixelPoint from, PixelPoint to) override;

private:
    class Text;
    class Writer;
    // The pen's attributes as text, remade only when the pen changes.
    const std::string& Stroke();
    void Put_Fill(Writer& w);
    void Add_Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom, bool filled);
    // The document's head and the shapes drawn so far.
    std::unique_ptr<Text> text_;
    std::string stroke_;
    Colour stroke_colour_{};
    int32_t stroke_width_ = 0;
    PenStyle stroke_style_ = PenStyle::Solid;
    bool stroke_known_ = false;
};

}  // namespace tarmaq
