#include "chart/chart_view.h"

#include <cmath>
#include <limits>

namespace tarmaq {

namespace {

int32_t Round_To_Pixel(double value) {
    constexpr double kLow = std::numeric_limits<int32_t>::min();
    constexpr double kHigh = std::numeric_limits<int32_t>::max();
#if defined(__SSE2_MATH__)
    // With SSE arithmetic rint rounds exactly as nearbyint does (halves to
    // even in the default mode) and compiles inline: thousands of pixels a
    // frame. Elsewhere (x87) nearbyint keeps its rounding of the argument to
    // a double first.
    const double rounded = std::rint(value);
#else
    const double rounded = std::nearbyint(value);
#endif
    if (!(rounded > kLow)) return std::numeric_limits<int32_t>::min();
    if (rounded > kHigh) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(rounded);
}

void Grow_Sides(ChartView& view, double divisor, double sign) {
    const double d = std::abs(view.ViewRight - view.ViewLeft) / divisor * sign;
    const double e = std::abs(view.ViewBottom - view.ViewTop) / divisor * sign;
    view.ViewLeft -= d;
    view.ViewRight += d;
    view.ViewTop += e;
    view.ViewBottom -= e;
}

}  // namespace

PixelPoint To_Screen(const ChartView& view, double latitude, double longitude) {
    const double x = (longitude - view.ViewLeft) / (view.ViewRight - view.ViewLeft) * view.ChartWidthPx;
    const double y = (view.ViewTop - latitude) / (view.ViewTop - view.ViewBottom) * view.ChartHeightPx;
    return {Round_To_Pixel(x), Round_To_Pixel(y)};
}

void Screen_To_Degrees(const ChartView& view, int32_t x, int32_t y, double& longitude, double& latitude) {
    longitude = view.ViewLeft + (view.ViewRight - view.ViewLeft) * x / view.ChartWidthPx;
    latitude = view.ViewTop - (view.ViewTop - view.ViewBottom) * y / view.ChartHeightPx;
}

bool Inside_View(const ChartView& view, double latitude, double longitude) {
    return view.ViewLeft < longitude && longitude < view.ViewRight && view.ViewBottom < latitude &&
           latitude < view.ViewTop;
}

int32_t Width_Percent_Px(const ChartView& view, float percent) {
    const double whole = std::nearbyint(static_cast<double>(percent));
    return Round_To_Pixel(view.ChartWidthPx * whole / 100);
}

bool Zoom_In(ChartView& view) {
    if (view.ZoomLevel < kMinZoomLevel || view.ZoomLevel >= kMaxZoomLevel) return false;
    Grow_Sides(view, 10, -1);
    ++view.ZoomLevel;
    return true;
}

bool Zoom_Out(ChartView& view) {
    if (view.ZoomLevel < kMinZoomLevel + 1 || view.ZoomLevel > kMaxZoomLevel) return false;
    Grow_Sides(view, 8, 1);
    --view.ZoomLevel;
    return true;
}

void Center_View(ChartView& view, double longitude, double latitude) {
    const double w2 = std::abs(view.ViewRight - view.ViewLeft) / 2;
    const double h2 = std::abs(view.ViewTop - view.ViewBottom) / 2;
    view.ViewLeft = longitude - w2;
    view.ViewRight = longitude + w2;
    view.ViewTop = latitude + h2;
    view.ViewBottom = latitude - h2;
}

void World_View(ChartView& view) {
    view.ViewLeft = -179.9999;
    view.ViewTop = 89.9999;
    view.ViewRight = 179.9999;
    view.ViewBottom = -89.9999;
    view.ZoomLevel = kMinZoomLevel;
}

void Start_View(ChartView& view, double airport_longitude, double airport_latitude) {
    World_View(view);
    Center_View(view, airport_longitude, airport_latitude);
    for (int step = kMinZoomLevel; step < kStartZoomLevel; ++step) Zoom_In(view);
}

std::string Zoom_Rate_Text(int16_t zoom_level) { return "ZoomRate: " + std::to_string(zoom_level) + "x"; }

}  // namespace tarmaq
