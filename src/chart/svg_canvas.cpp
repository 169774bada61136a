#include "chart/svg_canvas.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "chart/text_metric.h"
#include "io/text_encoding.h"

namespace tarmaq {

namespace {

constexpr const char* kNoFill = " fill=\"none\"";
constexpr double kFullTurn = 2 * std::numbers::pi;

// Shortest text of the value to a thousandth of a pixel.
std::string Number(double value) {
    value = std::nearbyint(value * 1000) / 1000 + 0.0;
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string Hex_Colour(Colour colour) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", colour.Red, colour.Green, colour.Blue);
    return buffer;
}

// Character data for XML 1.0: UTF-8, markup characters escaped, and the
// control bytes XML cannot carry (all below 0x20 but tab, LF and CR) shown as
// the replacement character.
std::string Xml_Text(const std::string& windows1252) {
    std::string out;
    for (char c : Windows1252_To_Utf8(windows1252)) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&apos;"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r') {
                    out += "\xEF\xBF\xBD";
                } else {
                    out += c;
                }
        }
    }
    return out;
}

struct Box {
    double CentreX;
    double CentreY;
    double RadiusX;
    double RadiusY;
};

Box Box_Of(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    return {(static_cast<double>(left) + right) / 2, (static_cast<double>(top) + bottom) / 2,
            std::abs(static_cast<double>(right) - left) / 2, std::abs(static_cast<double>(bottom) - top) / 2};
}

// Angle of a radial on the surface, counterclockwise as seen (y grows down).
double Radial_Angle(const Box& box, PixelPoint through) {
    const double dx = through.x - box.CentreX;
    const double dy = box.CentreY - through.y;
    if (dx == 0 && dy == 0) return 0;
    return std::atan2(dy, dx);
}

// Where the radial at that angle meets the ellipse.
std::pair<double, double> On_Ellipse(const Box& box, double angle) {
    const double c = std::cos(angle) / box.RadiusX;
    const double s = std::sin(angle) / box.RadiusY;
    const double t = 1 / std::sqrt(c * c + s * s);
    return {box.CentreX + t * std::cos(angle), box.CentreY - t * std::sin(angle)};
}

}  // namespace

std::string SvgCanvas::Stroke() const {
    const DrawState& s = State();
    std::string out = " stroke=\"" + Hex_Colour(s.PenColour) + "\" stroke-width=\"" +
                      Number(std::max<int32_t>(s.PenWidth, 1)) + "\"";
    if (s.Style == PenStyle::Dashed) {
        out += " stroke-dasharray=\"18 6\"";
    } else {
        out += " stroke-linecap=\"round\"";
    }
    return out;
}

std::string SvgCanvas::Fill() const {
    if (State().Fill == FillStyle::Transparent) return kNoFill;
    return " fill=\"" + Hex_Colour(State().FillColour) + "\"";
}

void SvgCanvas::Draw_Line(PixelPoint from, PixelPoint to) {
    body_ += "<line x1=\"" + Number(from.x) + "\" y1=\"" + Number(from.y) + "\" x2=\"" + Number(to.x) +
             "\" y2=\"" + Number(to.y) + "\"" + Stroke() + "/>\n";
}

void SvgCanvas::Add_Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom, const std::string& fill) {
    const Box box = Box_Of(left, top, right, bottom);
    body_ += "<ellipse cx=\"" + Number(box.CentreX) + "\" cy=\"" + Number(box.CentreY) + "\" rx=\"" +
             Number(box.RadiusX) + "\" ry=\"" + Number(box.RadiusY) + "\"" + fill + Stroke() + "/>\n";
}

void SvgCanvas::Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    Add_Ellipse(left, top, right, bottom, Fill());
}

void SvgCanvas::Arc(int32_t left, int32_t top, int32_t right, int32_t bottom, PixelPoint start,
                    PixelPoint end) {
    const Box box = Box_Of(left, top, right, bottom);
    if (box.RadiusX == 0 || box.RadiusY == 0) return;
    const double from = Radial_Angle(box, start);
    double sweep = std::fmod(Radial_Angle(box, end) - from, kFullTurn);
    if (sweep < 0) sweep += kFullTurn;
    if (sweep == 0) {
        Add_Ellipse(left, top, right, bottom, kNoFill);
        return;
    }
    const auto [x1, y1] = On_Ellipse(box, from);
    const auto [x2, y2] = On_Ellipse(box, from + sweep);
    // Sweep flag 0 runs counterclockwise on a y-down surface.
    body_ += "<path d=\"M " + Number(x1) + " " + Number(y1) + " A " + Number(box.RadiusX) + " " +
             Number(box.RadiusY) + " 0 " + (sweep > std::numbers::pi ? "1" : "0") + " 0 " + Number(x2) + " " +
             Number(y2) + "\"" + kNoFill + Stroke() + "/>\n";
}

void SvgCanvas::Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    body_ += "<rect x=\"" + Number(std::min(left, right)) + "\" y=\"" + Number(std::min(top, bottom)) +
             "\" width=\"" + Number(std::abs(static_cast<double>(right) - left)) + "\" height=\"" +
             Number(std::abs(static_cast<double>(bottom) - top)) + "\"" + Fill() + Stroke() + "/>\n";
}

void SvgCanvas::Text_Out(PixelPoint at, const std::string& text) {
    if (text.empty()) return;
    body_ += "<text x=\"" + Number(at.x) + "\" y=\"" + Number(static_cast<double>(at.y) + kEstimatedTextAscent) +
             "\" fill=\"" + Hex_Colour(State().PenColour) + "\">" + Xml_Text(text) + "</text>\n";
}

TextSize SvgCanvas::Text_Extent(const std::string& text) { return Estimate_Text_Extent(text); }

std::string SvgCanvas::Document() const {
    const std::string w = Number(Surface_Width());
    const std::string h = Number(Surface_Height());
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w + "\" height=\"" + h + "\" viewBox=\"0 0 " + w +
           " " + h + "\" font-family=\"'MS Sans Serif', Arial, sans-serif\" font-size=\"" +
           Number(kEstimatedFontPx) + "px\">\n<rect width=\"" + w + "\" height=\"" + h + "\" fill=\"#ffffff\"/>\n" +
           body_ + "</svg>\n";
}

}  // namespace tarmaq
