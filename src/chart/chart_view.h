// The chart's view: the rectangle of longitude and latitude on screen, the
// surface size in pixels and the zoom step, with the mapping from degrees to
// pixels that every layer draws through.
#pragma once

#include <cstdint>
#include <string>

#include "chart/canvas.h"

namespace tarmaq {

inline constexpr int16_t kMinZoomLevel = 1;
inline constexpr int16_t kMaxZoomLevel = 55;
// The level a new chart window opens at: the whole world, eight steps in.
inline constexpr int16_t kStartZoomLevel = 9;

// Longitudes east positive, latitudes north positive. ViewLeft < ViewRight and
// ViewTop > ViewBottom; nothing is wrapped at the date line or the poles. The
// pixel size is that of the surface drawn on: the window, or the printer page
// for a print (a copy of the view with the page's size).
struct ChartView {
    double ViewLeft = 0;
    double ViewTop = 0;
    double ViewRight = 0;
    double ViewBottom = 0;
    int32_t ChartWidthPx = 0;
    int32_t ChartHeightPx = 0;
    int16_t ZoomLevel = 0;
    bool operator==(const ChartView&) const = default;
};

// Pixel of a position: independent horizontal and vertical scales, no
// cosine-of-latitude correction, halves rounded to even. Far outside the view
// the result saturates at the 32-bit range instead of overflowing.
PixelPoint To_Screen(const ChartView& view, double latitude, double longitude);
// The position under a pixel of the surface (x to longitude, y to latitude):
// how a mouse click becomes a point in degrees.
void Screen_To_Degrees(const ChartView& view, int32_t x, int32_t y, double& longitude, double& latitude);
// Strictly inside the view; a point on an edge is outside.
bool Inside_View(const ChartView& view, double latitude, double longitude);
// ChartWidthPx × (percent rounded to whole) / 100, halves to even.
int32_t Width_Percent_Px(const ChartView& view, float percent);

// One step in (sides × 0.8 about the centre) for levels 1..54; returns false
// and leaves the view alone outside that range.
bool Zoom_In(ChartView& view);
// One step out (sides × 1.25) for levels 2..55; false and nothing elsewhere.
bool Zoom_Out(ChartView& view);
// Moves the view's centre to the point, keeping its size.
void Center_View(ChartView& view, double longitude, double latitude);
// The whole world at level 1, edges just inside ±180 and ±90. The pixel size
// is kept.
void World_View(ChartView& view);
// The view a chart window opens with: the whole world at level 1 centred on
// the airport, then eight steps in. The pixel size is kept.
void Start_View(ChartView& view, double airport_longitude, double airport_latitude);
// "ZoomRate: 9x".
std::string Zoom_Rate_Text(int16_t zoom_level);

}  // namespace tarmaq
