// The user's aircraft on the chart: a green disc the size of a parking spot,
// a heading line 500 feet long and the words "Your Plane".
#pragma once

#include <cstdint>

#include "chart/canvas.h"
#include "chart/chart_view.h"

namespace tarmaq {

inline constexpr int16_t kHeadingLineFt = 500;

// Draws nothing unless the link is open and the aircraft lies strictly inside
// the view. The heading is the true heading in whole degrees (either sign).
// Leaves the pen at width 1, green; the fill stays as the marker set it.
void Draw_Your_Plane(Canvas& canvas, const ChartView& view, bool sim_connected, double plane_lat, double plane_lon,
                     int16_t plane_heading);

}  // namespace tarmaq
