#include "chart/chart_view.h"

#include <cmath>
#include <limits>

namespace tarmaq {

namespace {

void Grow_Sides(ChartView& view, double divisor, double sign) {
    const double d = std::abs(view.ViewRight - view.ViewLeft) / divisor * sign;
    const double e = std::abs(view.ViewBottom - view.ViewTop) / divisor * sign;
    view.ViewLeft -= d;
    view.ViewRight += d;
    view.ViewTop += e;
    view.ViewBottom -= e;
}

}  // namespace

void Screen_To_Degrees(const ChartView& view, int32_t x, int32_t y, double& longitude, double& latitude) {
    longitude = view.ViewLeft + (view.ViewRight - view.ViewLeft) * x / view.ChartWidthPx;
    latitude = view.ViewTop - (view.ViewTop - view.ViewBottom) * y / view.ChartHeightPx;
}

int32_t Width_Percent_Px(const ChartView& view, float percent) {
    const double whole = std::nearbyint(static_cast<double>(percent));
    return detail::Round_To_Pixel(view.ChartWidthPx * whole / 100);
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
