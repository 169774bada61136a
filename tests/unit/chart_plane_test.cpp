#include "chart/plane_marker.h"

#include <gtest/gtest.h>

#include "chart/chart_colours.h"
#include "chart/recording_canvas.h"

namespace tarmaq {
namespace {

const ChartView kView{7.9, 47.1, 8.1, 46.9, 1200, 800, 40};

TEST(ChartPlane, DrawnOnlyWhenConnectedAndStrictlyInside) {
    struct Case {
        bool connected;
        double lat, lon;
    };
    for (const Case& c : {Case{false, 47, 8}, Case{true, 47.1, 8}, Case{true, 47, 7.9}, Case{true, 46, 8}}) {
        RecordingCanvas canvas(1200, 800);
        Draw_Your_Plane(canvas, kView, c.connected, c.lat, c.lon, 90);
        EXPECT_TRUE(canvas.Calls().empty()) << c.connected << " " << c.lat << " " << c.lon;
    }
}

TEST(ChartPlane, DiscHeadingLineAndName) {
    RecordingCanvas canvas(1200, 800);
    canvas.Set_Pen_Width(3);
    Draw_Your_Plane(canvas, kView, true, 47, 8, 0);
    const auto& calls = canvas.Calls();
    ASSERT_EQ(calls.size(), 4u);
    const PixelPoint p = To_Screen(kView, 47, 8);
    EXPECT_EQ(calls[0].Kind, CallKind::Ellipse);
    EXPECT_EQ(calls[0].Left, p.x - 12);
    EXPECT_EQ(calls[0].Top, p.y + 12);
    EXPECT_EQ(calls[0].State.FillColour, kChartGreen);
    EXPECT_EQ(calls[0].State.Fill, FillStyle::Solid);
    EXPECT_EQ(calls[2].Kind, CallKind::LineTo);
    EXPECT_EQ(calls[2].P1, p);
    // 500 ft due north: 0.00137 degrees, 5.5 pixels up.
    EXPECT_EQ(calls[2].P2.x, p.x);
    EXPECT_NEAR(p.y - calls[2].P2.y, 500.0 / 6080 / 60 / 0.2 * 800, 1);
    EXPECT_EQ(calls[3].Text, "Your Plane");
    EXPECT_EQ(calls[3].P1, p);
    EXPECT_EQ(calls[3].State.PenColour, kChartGreen);
    EXPECT_EQ(canvas.State().PenWidth, 1);
}

}  // namespace
}  // namespace tarmaq
