#include "chart/svg_canvas.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "chart/chart_drawing.h"
#include "testing/chart_fixtures.h"

namespace tarmaq {
namespace {

struct Element {
    std::string Name;
    std::map<std::string, std::string> Attributes;
    std::string Text;
};

bool Valid_Entity(const std::string& s, size_t at) {
    for (const char* entity : {"&amp;", "&lt;", "&gt;", "&quot;", "&apos;"}) {
        if (s.compare(at, std::char_traits<char>::length(entity), entity) == 0) return true;
    }
    return false;
}

bool Valid_Character_Data(const std::string& s) {
    for (size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c == '<') return false;
        if (c == '&' && !Valid_Entity(s, i)) return false;
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') return false;
    }
    return true;
}

// A strict reader of the subset the canvas writes: one prolog, nested
// elements with double-quoted attributes, character data. Fails on anything
// that is not well-formed.
bool Parse_Svg(const std::string& doc, std::vector<Element>& elements, std::string& error) {
    const std::string prolog = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    if (doc.compare(0, prolog.size(), prolog) != 0) return error = "no prolog", false;
    std::vector<std::string> open;
    std::vector<size_t> open_index;
    size_t i = prolog.size();
    bool root_seen = false;
    while (i < doc.size()) {
        if (doc[i] != '<') {
            const size_t next = doc.find('<', i);
            const std::string text = doc.substr(i, next - i);
            if (!Valid_Character_Data(text)) return error = "bad text: " + text, false;
            if (open.empty() && text.find_first_not_of("\n") != std::string::npos) return error = "text outside", false;
            if (!open.empty()) elements[open_index.back()].Text += text;
            if (next == std::string::npos) break;
            i = next;
            continue;
        }
        const size_t end = doc.find('>', i);
        if (end == std::string::npos) return error = "unclosed tag", false;
        std::string tag = doc.substr(i + 1, end - i - 1);
        i = end + 1;
        if (tag[0] == '/') {
            if (open.empty() || open.back() != tag.substr(1)) return error = "mismatched </" + tag + ">", false;
            open.pop_back();
            open_index.pop_back();
            continue;
        }
        if (open.empty() && root_seen) return error = "second root", false;
        root_seen = true;
        const bool self_closing = tag.back() == '/';
        if (self_closing) tag.pop_back();
        Element element;
        size_t p = tag.find_first_of(" \n");
        element.Name = tag.substr(0, p);
        while (p != std::string::npos && p < tag.size()) {
            p = tag.find_first_not_of(" \n", p);
            if (p == std::string::npos) break;
            const size_t eq = tag.find('=', p);
            if (eq == std::string::npos || eq + 1 >= tag.size() || tag[eq + 1] != '"') {
                return error = "attribute", false;
            }
            const size_t close = tag.find('"', eq + 2);
            if (close == std::string::npos) return error = "unquoted", false;
            const std::string value = tag.substr(eq + 2, close - eq - 2);
            if (!Valid_Character_Data(value)) return error = "bad attribute value", false;
            if (!element.Attributes.emplace(tag.substr(p, eq - p), value).second) return error = "duplicate", false;
            p = close + 1;
        }
        elements.push_back(element);
        if (!self_closing) {
            open.push_back(element.Name);
            open_index.push_back(elements.size() - 1);
        }
    }
    if (!open.empty()) return error = "unclosed " + open.back(), false;
    return root_seen || (error = "empty", false);
}

std::vector<Element> Parsed(const SvgCanvas& canvas) {
    std::vector<Element> elements;
    std::string error;
    EXPECT_TRUE(Parse_Svg(canvas.Document(), elements, error)) << error << "\n" << canvas.Document();
    return elements;
}

TEST(ChartSvg, ChartExportsAsAWellFormedDocumentWithRunwayAndLabel) {
    AirportRecord a = testing::Chart_Airport("LSZH", "Z\xFCrich & <Kloten>", 47.46, 8.55);
    testing::Add_Runway(a, "16", 47.48, 8.54, 155, "34", 47.44, 8.56, 335);
    testing::Add_Ils(a, "IZH", 47.48, 8.54, 155, "110.5");
    AirspaceList airspaces;
    static const MagvarGrid grid{};
    const ChartView view{8.5, 47.5, 8.6, 47.42, 640, 480, 40};
    SvgCanvas canvas(640, 480);
    Draw_Chart(canvas, view, a, airspaces, DisplayOptions{}, grid);
    const std::vector<Element> elements = Parsed(canvas);
    ASSERT_FALSE(elements.empty());
    EXPECT_EQ(elements[0].Name, "svg");
    EXPECT_EQ(elements[0].Attributes.at("width"), "640");
    EXPECT_EQ(elements[0].Attributes.at("xmlns"), "http://www.w3.org/2000/svg");

    const PixelPoint p = To_Screen(view, 47.48, 8.54), q = To_Screen(view, 47.44, 8.56);
    bool runway = false;
    std::vector<std::string> texts;
    for (const Element& e : elements) {
        if (e.Name == "line" && e.Attributes.at("stroke") == "#00c000" && e.Attributes.at("stroke-width") == "2" &&
            e.Attributes.at("x1") == std::to_string(p.x) && e.Attributes.at("y2") == std::to_string(q.y)) {
            runway = true;
        }
        if (e.Name == "text") texts.push_back(e.Text);
    }
    EXPECT_TRUE(runway);
    EXPECT_EQ(texts, (std::vector<std::string>{"16  155*", "34  335*", "110.5 Mhz",
                                               "Z\xC3\xBCrich &amp; &lt;Kloten&gt;"}));
}

TEST(ChartSvg, ShapesFollowTheDrawingState) {
    SvgCanvas canvas(100, 100);
    canvas.Set_Pen_Colour({255, 0, 255});
    canvas.Set_Pen_Style(PenStyle::Dashed);
    canvas.Set_Fill_Style(FillStyle::Transparent);
    canvas.Ellipse(10, 60, 50, 20);  // corners in either order
    canvas.Set_Fill_Colour({128, 64, 64});
    canvas.Set_Fill_Style(FillStyle::Solid);
    canvas.Rectangle(50, 50, 10, 10);
    // A quarter from the east radial to the north one, counterclockwise.
    canvas.Arc(0, 0, 100, 100, {90, 50}, {50, 0});
    // Three quarters the other way round, and equal radials: the whole ellipse.
    canvas.Arc(0, 0, 100, 100, {50, 0}, {90, 50});
    canvas.Arc(0, 0, 100, 100, {50, 0}, {50, 10});
    canvas.Set_Pen_Colour({0, 0, 0});
    canvas.Text_Out({3, 4}, "a\x01\x80");
    canvas.Text_Out({3, 4}, "");
    const std::vector<Element> e = Parsed(canvas);
    ASSERT_EQ(e.size(), 8u);  // svg, background, ellipse, rect, 2 paths, ellipse, text
    EXPECT_EQ(e[1].Attributes.at("fill"), "#ffffff");
    EXPECT_EQ(e[2].Name, "ellipse");
    EXPECT_EQ(e[2].Attributes.at("cx"), "30");
    EXPECT_EQ(e[2].Attributes.at("cy"), "40");
    EXPECT_EQ(e[2].Attributes.at("rx"), "20");
    EXPECT_EQ(e[2].Attributes.at("fill"), "none");
    EXPECT_EQ(e[2].Attributes.at("stroke"), "#ff00ff");
    EXPECT_EQ(e[2].Attributes.count("stroke-dasharray"), 1u);
    EXPECT_EQ(e[3].Name, "rect");
    EXPECT_EQ(e[3].Attributes.at("x"), "10");
    EXPECT_EQ(e[3].Attributes.at("width"), "40");
    EXPECT_EQ(e[3].Attributes.at("fill"), "#804040");
    EXPECT_EQ(e[4].Attributes.at("d"), "M 100 50 A 50 50 0 0 0 50 0");
    EXPECT_EQ(e[4].Attributes.at("fill"), "none");
    EXPECT_EQ(e[5].Attributes.at("d"), "M 50 0 A 50 50 0 1 0 100 50");
    EXPECT_EQ(e[6].Name, "ellipse");
    EXPECT_EQ(e[6].Attributes.at("fill"), "none");
    EXPECT_EQ(e[7].Name, "text");
    EXPECT_EQ(e[7].Attributes.at("y"), "15");  // top at 4, baseline an ascent lower
    EXPECT_EQ(e[7].Attributes.at("data-box"), "3 4 18 13");  // top-left corner and measured size
    EXPECT_EQ(e[7].Text, "a\xEF\xBF\xBD\xE2\x82\xAC");
    EXPECT_EQ(canvas.Text_Extent("Wi").Width, 11);
    EXPECT_EQ(canvas.Text_Extent("").Height, 13);
}

}  // namespace
}  // namespace tarmaq
