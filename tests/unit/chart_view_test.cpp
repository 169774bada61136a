#include "chart/chart_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tarmaq {
namespace {

ChartView Started_At(double lon, double lat) {
    ChartView view;
    view.ChartWidthPx = 800;
    view.ChartHeightPx = 600;
    Start_View(view, lon, lat);
    return view;
}

double Width(const ChartView& v) { return v.ViewRight - v.ViewLeft; }
double Height(const ChartView& v) { return v.ViewTop - v.ViewBottom; }

TEST(ChartView, StartViewIsTheWholeWorldEightStepsInCentredOnTheAirport) {
    const ChartView view = Started_At(-122.3, 47.45);
    EXPECT_EQ(view.ZoomLevel, 9);
    EXPECT_NEAR(Width(view), 359.9998 * std::pow(0.8, 8), 1e-9);
    EXPECT_NEAR(Height(view), 179.9998 * std::pow(0.8, 8), 1e-9);
    EXPECT_NEAR(Width(view), 60.4, 0.05);
    EXPECT_NEAR((view.ViewLeft + view.ViewRight) / 2, -122.3, 1e-9);
    EXPECT_NEAR((view.ViewTop + view.ViewBottom) / 2, 47.45, 1e-9);
    EXPECT_EQ(view.ChartWidthPx, 800);
    EXPECT_EQ(Zoom_Rate_Text(view.ZoomLevel), "ZoomRate: 9x");
}

TEST(ChartView, NineStepsInAndNineOutRestoreTheView) {
    const ChartView start = Started_At(10.5, 50.25);
    ChartView view = start;
    for (int i = 0; i < 9; ++i) ASSERT_TRUE(Zoom_In(view));
    EXPECT_EQ(view.ZoomLevel, 18);
    EXPECT_NEAR(Width(view), Width(start) * std::pow(0.8, 9), 1e-12);
    for (int i = 0; i < 9; ++i) ASSERT_TRUE(Zoom_Out(view));
    EXPECT_EQ(view.ZoomLevel, 9);
    EXPECT_NEAR(view.ViewLeft, start.ViewLeft, 1e-9);
    EXPECT_NEAR(view.ViewRight, start.ViewRight, 1e-9);
    EXPECT_NEAR(view.ViewTop, start.ViewTop, 1e-9);
    EXPECT_NEAR(view.ViewBottom, start.ViewBottom, 1e-9);
}

TEST(ChartView, StepsBeyondTheLimitsChangeNothing) {
    ChartView view = Started_At(0, 0);
    while (Zoom_In(view)) {
    }
    EXPECT_EQ(view.ZoomLevel, 55);
    EXPECT_NEAR(Width(view), 359.9998 * std::pow(0.8, 54), 1e-12);
    const ChartView at_55 = view;
    EXPECT_FALSE(Zoom_In(view));
    EXPECT_EQ(view, at_55);
    while (Zoom_Out(view)) {
    }
    EXPECT_EQ(view.ZoomLevel, 1);
    const ChartView at_1 = view;
    EXPECT_FALSE(Zoom_Out(view));
    EXPECT_EQ(view, at_1);
    EXPECT_NEAR(Width(view), 359.9998, 1e-6);

    ChartView unset;  // level 0: neither step acts
    EXPECT_FALSE(Zoom_In(unset));
    EXPECT_FALSE(Zoom_Out(unset));
    EXPECT_EQ(unset, ChartView{});
}

TEST(ChartView, RecentringKeepsTheSizeAndDoesNotWrap) {
    ChartView view = Started_At(0, 0);
    const double w = Width(view), h = Height(view);
    Center_View(view, 179, 89);
    EXPECT_NEAR(Width(view), w, 1e-9);
    EXPECT_NEAR(Height(view), h, 1e-9);
    EXPECT_GT(view.ViewRight, 180);
    EXPECT_GT(view.ViewTop, 90);
    EXPECT_EQ(view.ZoomLevel, 9);
}

TEST(ChartView, ToScreenRoundsHalvesToEven) {
    // 128 degrees over 128 pixels: one pixel a degree, exact in binary, so
    // x.5 positions fall exactly between two pixels.
    const ChartView view{0, 128, 128, 0, 128, 128, 40};
    struct Case {
        double lat, lon;
        PixelPoint expected;
    };
    const Case cases[] = {
        {64, 2.5, {2, 64}},   {64, 3.5, {4, 64}},   {125.5, 64, {64, 2}}, {124.5, 64, {64, 4}},
        {64, -2.5, {-2, 64}}, {64, 250, {250, 64}}, {0, 0, {0, 128}},     {128, 128, {128, 0}},
        {50.4, 10.6, {11, 78}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(To_Screen(view, c.lat, c.lon), c.expected) << c.lat << " " << c.lon;
    }
    // Far outside a narrow view the pixel saturates instead of overflowing.
    const ChartView narrow{0, 1e-9, 1e-9, 0, 4000, 4000, 55};
    EXPECT_EQ(To_Screen(narrow, -90, 180).x, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(To_Screen(narrow, -90, -180).x, std::numeric_limits<int32_t>::min());
}

TEST(ChartView, ClickPixelsBecomeDegreesAndRecentre) {
    ChartView view{-10, 20, 10, 10, 400, 200, 12};
    double lon = 0, lat = 0;
    Screen_To_Degrees(view, 300, 50, lon, lat);
    EXPECT_DOUBLE_EQ(lon, 5);
    EXPECT_DOUBLE_EQ(lat, 17.5);
    EXPECT_EQ(To_Screen(view, lat, lon), (PixelPoint{300, 50}));
    Center_View(view, lon, lat);
    EXPECT_DOUBLE_EQ(view.ViewLeft, -5);
    EXPECT_DOUBLE_EQ(view.ViewTop, 22.5);
}

TEST(ChartView, InsideTheViewIsStrict) {
    const ChartView view{-1, 1, 1, -1, 100, 100, 40};
    EXPECT_TRUE(Inside_View(view, 0, 0));
    EXPECT_FALSE(Inside_View(view, 1, 0));
    EXPECT_FALSE(Inside_View(view, -1, 0));
    EXPECT_FALSE(Inside_View(view, 0, 1));
    EXPECT_FALSE(Inside_View(view, 0, -1));
    EXPECT_TRUE(Inside_View(view, 0.999999, -0.999999));
}

TEST(ChartView, WidthPercentRoundsThePercentThenThePixels) {
    struct Case {
        int32_t width;
        float percent;
        int32_t expected;
    };
    const Case cases[] = {
        {800, 1, 8}, {1050, 1, 10}, {1150, 1, 12}, {800, 1.5f, 16}, {800, 2.5f, 16}, {800, 0.4f, 0},
    };
    for (const Case& c : cases) {
        const ChartView view{0, 1, 1, 0, c.width, 100, 40};
        EXPECT_EQ(Width_Percent_Px(view, c.percent), c.expected) << c.width << " " << c.percent;
    }
}

}  // namespace
}  // namespace tarmaq
