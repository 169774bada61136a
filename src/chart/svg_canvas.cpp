#include "chart/svg_canvas.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>
#include <tuple>
#include <vector>
#include <numbers>
#include <string_view>

#include "chart/text_metric.h"
#include "io/text_encoding.h"

namespace tarmaq {

namespace {

constexpr std::string_view kNoFill = " fill=\"none\"";
constexpr double kFullTurn = 2 * std::numbers::pi;

// Values as the document writes them: Real to a thousandth of a pixel, Pixel
// a whole one, Hex a colour.
struct Real {
    double Value;
};
struct Pixel {
    int64_t Value;
};
struct Hex {
    Colour Value;
};

}  // namespace

// The document's text, in blocks filled in turn: a large document is never
// copied to grow, and writers fill the blocks in place.
class SvgCanvas::Text {
public:
    explicit Text(size_t block_size) : block_size_(block_size) {}

    // The free part of the last block, at least n bytes long: a new block when
    // the last one has less.
    std::pair<char*, char*> Room(size_t n) {
        if (blocks_.empty() || blocks_.back().Capacity - blocks_.back().Size < n) {
            const size_t capacity = std::max(n, block_size_);
            blocks_.push_back({std::unique_ptr<char[]>(new char[capacity]), 0, capacity});
        }
        Block& last = blocks_.back();
        return {last.Data.get() + last.Size, last.Data.get() + last.Capacity};
    }
    // The last block is filled up to at, which Room gave or a writer moved on.
    void Filled_To(const char* at) { blocks_.back().Size = static_cast<size_t>(at - blocks_.back().Data.get()); }

    size_t Size() const {
        size_t size = 0;
        for (const Block& block : blocks_) size += block.Size;
        return size;
    }
    void Append_To(std::string& out) const {
        for (const Block& block : blocks_) out.append(block.Data.get(), block.Size);
    }

private:
    struct Block {
        std::unique_ptr<char[]> Data;
        size_t Size = 0;
        size_t Capacity = 0;
    };
    size_t block_size_;
    std::vector<Block> blocks_;
};

// Writes one element's pieces straight into the document's text.
class SvgCanvas::Writer {
public:
    explicit Writer(Text& text) : text_(text) { std::tie(at_, end_) = text_.Room(kNumberRoom); }
    ~Writer() { text_.Filled_To(at_); }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    Writer& operator<<(std::string_view text) {
        Make_Room(text.size());
        std::memcpy(at_, text.data(), text.size());
        at_ += text.size();
        return *this;
    }
    template <size_t N>
    Writer& operator<<(const char (&text)[N]) {
        return *this << std::string_view(text, N - 1);
    }
    Writer& operator<<(const std::string& text) { return *this << std::string_view(text); }
    Writer& operator<<(char c) {
        Make_Room(1);
        *at_++ = c;
        return *this;
    }

    // Shortest text of the value to a thousandth of a pixel.
    Writer& operator<<(Real real) {
        const double value = std::nearbyint(real.Value * 1000) / 1000 + 0.0;
        Make_Room(kNumberRoom);
        at_ = std::to_chars(at_, end_, value).ptr;
        return *this;
    }

    // A whole number, as Real writes it. Below 100000 the shortest form of a
    // whole number is its plain digits; from there on an exponent can be
    // shorter ("1e+05"), which the general form decides.
    Writer& operator<<(Pixel pixel) {
        int64_t value = pixel.Value;
        if (value <= -100000 || value >= 100000) return *this << Real{static_cast<double>(value)};
        Make_Room(kNumberRoom);
        if (value < 0) {
            *at_++ = '-';
            value = -value;
        }
        char digits[5];
        int count = 0;
        do {
            digits[count++] = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value != 0);
        while (count > 0) *at_++ = digits[--count];
        return *this;
    }

    Writer& operator<<(Hex hex) {
        constexpr char kDigits[] = "0123456789abcdef";
        const Colour c = hex.Value;
        const char text[7] = {'#', kDigits[c.Red >> 4], kDigits[c.Red & 15], kDigits[c.Green >> 4],
                              kDigits[c.Green & 15], kDigits[c.Blue >> 4], kDigits[c.Blue & 15]};
        return *this << std::string_view(text, sizeof text);
    }

    // Character data for XML 1.0: UTF-8, markup characters escaped, and the
    // control bytes XML cannot carry (all below 0x20 but tab, LF and CR)
    // shown as the replacement character.
    void Xml_Text(const std::string& windows1252) {
        // Plain printable ASCII, as chart labels nearly always are, is its own text.
        const bool plain = std::all_of(windows1252.begin(), windows1252.end(), [](char c) {
            return c >= 0x20 && c < 0x7F && c != '&' && c != '<' && c != '>' && c != '"' && c != '\'';
        });
        if (plain) {
            *this << windows1252;
            return;
        }
        for (char c : Windows1252_To_Utf8(windows1252)) {
            switch (c) {
                case '&': *this << "&amp;"; break;
                case '<': *this << "&lt;"; break;
                case '>': *this << "&gt;"; break;
                case '"': *this << "&quot;"; break;
                case '\'': *this << "&apos;"; break;
                default:
                    if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r') {
                        *this << "\xEF\xBF\xBD";
                    } else {
                        *this << c;
                    }
            }
        }
    }

private:
    // The most any number takes ("-2.147483648e+09" and the like).
    static constexpr size_t kNumberRoom = 32;
    void Make_Room(size_t n) {
        if (static_cast<size_t>(end_ - at_) >= n) return;
        text_.Filled_To(at_);
        std::tie(at_, end_) = text_.Room(n);
    }

    Text& text_;
    char* at_ = nullptr;
    char* end_ = nullptr;
};

namespace {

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

// The pen's attributes change far less often than shapes are drawn, so their
// text is made once per pen.
const std::string& SvgCanvas::Stroke() {
    const DrawState& s = State();
    if (stroke_known_ && s.PenColour == stroke_colour_ && s.PenWidth == stroke_width_ && s.Style == stroke_style_)
        return stroke_;
    Text text(128);
    Writer(text) << " stroke=\"" << Hex{s.PenColour} << "\" stroke-width=\""
                    << Pixel{std::max<int32_t>(s.PenWidth, 1)}
                    << std::string_view(s.Style == PenStyle::Dashed ? "\" stroke-dasharray=\"18 6\""
                                                                    : "\" stroke-linecap=\"round\"");
    stroke_.clear();
    text.Append_To(stroke_);
    stroke_colour_ = s.PenColour;
    stroke_width_ = s.PenWidth;
    stroke_style_ = s.Style;
    stroke_known_ = true;
    return stroke_;
}

void SvgCanvas::Draw_Line(PixelPoint from, PixelPoint to) {
    const std::string& stroke = Stroke();
    Writer(*text_) << "<line x1=\"" << Pixel{from.x} << "\" y1=\"" << Pixel{from.y} << "\" x2=\"" << Pixel{to.x}
                  << "\" y2=\"" << Pixel{to.y} << '"' << stroke << "/>\n";
}

void SvgCanvas::Add_Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom, bool filled) {
    const Box box = Box_Of(left, top, right, bottom);
    const std::string& stroke = Stroke();
    Writer w(*text_);
    w << "<ellipse cx=\"" << Real{box.CentreX} << "\" cy=\"" << Real{box.CentreY} << "\" rx=\""
      << Real{box.RadiusX} << "\" ry=\"" << Real{box.RadiusY} << '"';
    if (filled) Put_Fill(w);
    else w << kNoFill;
    w << stroke << "/>\n";
}

void SvgCanvas::Put_Fill(Writer& w) {
    if (State().Fill == FillStyle::Transparent) w << kNoFill;
    else w << " fill=\"" << Hex{State().FillColour} << '"';
}

void SvgCanvas::Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    Add_Ellipse(left, top, right, bottom, true);
}

void SvgCanvas::Arc(int32_t left, int32_t top, int32_t right, int32_t bottom, PixelPoint start,
                    PixelPoint end) {
    const Box box = Box_Of(left, top, right, bottom);
    if (box.RadiusX == 0 || box.RadiusY == 0) return;
    const double from = Radial_Angle(box, start);
    double sweep = std::fmod(Radial_Angle(box, end) - from, kFullTurn);
    if (sweep < 0) sweep += kFullTurn;
    if (sweep == 0) {
        Add_Ellipse(left, top, right, bottom, false);
        return;
    }
    const auto [x1, y1] = On_Ellipse(box, from);
    const auto [x2, y2] = On_Ellipse(box, from + sweep);
    const std::string& stroke = Stroke();
    // Sweep flag 0 runs counterclockwise on a y-down surface.
    Writer(*text_) << "<path d=\"M " << Real{x1} << ' ' << Real{y1} << " A " << Real{box.RadiusX} << ' '
                  << Real{box.RadiusY} << " 0 " << (sweep > std::numbers::pi ? '1' : '0') << " 0 " << Real{x2} << ' '
                  << Real{y2} << '"' << kNoFill << stroke << "/>\n";
}

void SvgCanvas::Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    const std::string& stroke = Stroke();
    Writer w(*text_);
    w << "<rect x=\"" << Pixel{std::min(left, right)} << "\" y=\"" << Pixel{std::min(top, bottom)}
      << "\" width=\"" << Real{std::abs(static_cast<double>(right) - left)} << "\" height=\""
      << Real{std::abs(static_cast<double>(bottom) - top)} << '"';
    Put_Fill(w);
    w << stroke << "/>\n";
}

void SvgCanvas::Text_Out(PixelPoint at, const std::string& text) {
    if (text.empty()) return;
    // The box the text takes, as it was measured for its place, for tools
    // that read the picture.
    const TextSize size = Text_Extent(text);
    Writer w(*text_);
    w << "<text x=\"" << Pixel{at.x} << "\" y=\"" << Pixel{static_cast<int64_t>(at.y) + kEstimatedTextAscent}
      << "\" fill=\"" << Hex{State().PenColour} << "\" data-box=\"" << Pixel{at.x} << ' ' << Pixel{at.y} << ' '
      << Pixel{size.Width} << ' ' << Pixel{size.Height} << "\">";
    w.Xml_Text(text);
    w << "</text>\n";
}

TextSize SvgCanvas::Text_Extent(const std::string& text) { return Estimate_Text_Extent(text); }

namespace {

constexpr std::string_view kTail = "</svg>\n";

}  // namespace

SvgCanvas::SvgCanvas(int32_t width, int32_t height)
    : Canvas(width, height), text_(std::make_unique<Text>(256 * 1024)) {
    Writer w(*text_);
    w << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\""
      << Pixel{width} << "\" height=\"" << Pixel{height} << "\" viewBox=\"0 0 " << Pixel{width} << ' '
      << Pixel{height} << "\" font-family=\"'MS Sans Serif', Arial, sans-serif\" font-size=\""
      << Pixel{kEstimatedFontPx} << "px\">\n<rect width=\"" << Pixel{width} << "\" height=\"" << Pixel{height}
      << "\" fill=\"#ffffff\"/>\n";
}

SvgCanvas::~SvgCanvas() = default;

std::string SvgCanvas::Document() const {
    std::string out;
    out.reserve(text_->Size() + kTail.size());
    text_->Append_To(out);
    out += kTail;
    return out;
}

}  // namespace tarmaq
