#include "options/chart_print.h"

#include <gtest/gtest.h>

#include <array>

#include "chart/chart_drawing.h"
#include "chart/recording_canvas.h"
#include "chart/text_metric.h"
#include "testing/chart_fixtures.h"

namespace tarmaq {
namespace {

const MagvarGrid& Zero_Grid() {
    static const MagvarGrid grid{};
    return grid;
}

AirportRecord Field(const std::string& name) {
    AirportRecord a = testing::Chart_Airport("ABCD", name, 47.0, 8.0);
    testing::Add_Runway(a, "9", 47.0, 7.95, 90, "27", 47.0, 8.05, 270);
    return a;
}

// The page is the frame, then exactly what the window draws at the page's size, then the title box.
TEST(ChartPrint, FrameThenTheWindowsLayersThenTheTitleBox) {
    const AirportRecord airport = Field("Example Intl");
    const ChartView window_view{7.9, 47.1, 8.1, 46.9, 800, 600, 40};
    AirspaceList none;
    RecordingCanvas page(2479, 3508);
    Draw_Print_Page(page, window_view, airport, none, DisplayOptions{}, Zero_Grid());

    RecordingCanvas expected(2479, 3508);
    ChartView page_view = window_view;
    page_view.ChartWidthPx = 2479;
    page_view.ChartHeightPx = 3508;
    Set_Print_State(expected);
    Draw_Chart(expected, page_view, airport, none, DisplayOptions{}, Zero_Grid());

    const auto& calls = page.Calls();
    ASSERT_GE(calls.size(), expected.Calls().size() + 4);
    const CanvasCall& frame = calls.front();
    EXPECT_EQ(frame.Kind, CallKind::Rectangle);
    EXPECT_EQ((std::array{frame.Left, frame.Top, frame.Right, frame.Bottom}), (std::array{0, 0, 2479, 3508}));
    EXPECT_EQ(frame.State.PenColour, (Colour{0, 0, 0}));
    EXPECT_EQ(frame.State.Fill, FillStyle::Transparent);
    for (size_t i = 0; i < expected.Calls().size(); ++i) {
        const CanvasCall &a = calls[i + 1], &b = expected.Calls()[i];
        EXPECT_EQ(a.Kind, b.Kind) << i;
        EXPECT_EQ(a.P1, b.P1) << i;
        EXPECT_EQ(a.P2, b.P2) << i;
        EXPECT_EQ(a.Text, b.Text) << i;
        EXPECT_EQ(a.State, b.State) << i;
    }
    // A runway at level 40 is part of it.
    EXPECT_FALSE(expected.Calls_Of(CallKind::LineTo).empty());

    const CanvasCall& box = calls[calls.size() - 3];
    const TextSize t1 = page.Text_Extent("Tarmaq v2.0"), t2 = page.Text_Extent("Example Intl  (ABCD)");
    EXPECT_EQ(box.Kind, CallKind::Rectangle);
    EXPECT_EQ((std::array{box.Left, box.Top, box.Right, box.Bottom}),
              (std::array{0, 0, std::max(t1.Width, t2.Width), t1.Height + t2.Height}));
    EXPECT_EQ(box.State.FillColour, (Colour{255, 255, 255}));
    EXPECT_EQ(box.State.Fill, FillStyle::Solid);
    EXPECT_EQ(calls[calls.size() - 2].Text, "Tarmaq v2.0");
    EXPECT_EQ(calls[calls.size() - 2].P1, (PixelPoint{0, 0}));
    EXPECT_EQ(calls.back().Text, "Example Intl  (ABCD)");
    EXPECT_EQ(calls.back().P1, (PixelPoint{0, t1.Height}));
    EXPECT_EQ(calls.back().State.PenColour, (Colour{0, 0, 0}));
}

TEST(ChartPrint, TheTitleBoxTakesTheWidthOfTheLongerLine) {
    AirspaceList none;
    for (const char* name : {"X", "A Very Long Airport Name For The Box Test International"}) {
        RecordingCanvas page(1000, 1400);
        const AirportRecord airport = Field(name);
        Draw_Print_Page(page, ChartView{7.9, 47.1, 8.1, 46.9, 800, 600, 9}, airport, none, DisplayOptions{},
                        Zero_Grid());
        const CanvasCall& box = page.Calls()[page.Calls().size() - 3];
        const int32_t w1 = page.Text_Extent("Tarmaq v2.0").Width, w2 = page.Text_Extent(Print_Airport_Line(airport)).Width;
        EXPECT_EQ(box.Right, std::max(w1, w2)) << name;
    }
    EXPECT_EQ(Print_Airport_Line(Field("Example Intl")), "Example Intl  (ABCD)");
}

// With "Declutter Labels" on, the page's texts are placed apart as on the
// window, in the page's own measure: two runways 0.004 degree apart write
// their ends over each other on a small page, and not decluttered.
TEST(ChartPrint, TheDeclutteredPageWritesNoTwoTextsOverEachOther) {
    AirportRecord airport = Field("Example Intl");
    testing::Add_Runway(airport, "9L", 47.004, 7.95, 90, "27R", 47.004, 8.05, 270);
    const ChartView view{7.9, 47.1, 8.1, 46.9, 800, 600, 40};
    AirspaceList airspaces;
    const auto overlaps = [](const RecordingCanvas& page) {
        std::vector<std::pair<PixelPoint, TextSize>> boxes;
        for (const CanvasCall& c : page.Calls_Of(CallKind::TextOut))
            if (c.P1.y > 40) boxes.push_back({c.P1, Estimate_Text_Extent(c.Text)});  // below the title box
        int pairs = 0;
        for (size_t i = 0; i < boxes.size(); ++i)
            for (size_t j = i + 1; j < boxes.size(); ++j) {
                const auto& [a, sa] = boxes[i];
                const auto& [b, sb] = boxes[j];
                pairs += a.x < b.x + sb.Width && b.x < a.x + sa.Width && a.y < b.y + sb.Height && b.y < a.y + sa.Height;
            }
        return pairs;
    };
    RecordingCanvas plain(300, 200), decluttered(300, 200);
    Draw_Print_Page(plain, view, airport, airspaces, DisplayOptions{}, Zero_Grid());
    Draw_Print_Page(decluttered, view, airport, airspaces, DisplayOptions{}, Zero_Grid(), nullptr, true);
    EXPECT_GT(overlaps(plain), 0);
    EXPECT_EQ(overlaps(decluttered), 0);
    EXPECT_EQ(plain.Texts().size(), decluttered.Texts().size());
}

}  // namespace
}  // namespace tarmaq
