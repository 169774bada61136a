// The user's aircraft on the chart: a green disc the size of a parking spot,
// a heading line 500 feet long and the words "Your Plane".
#pragma once

#include <cstdint>

#include "chart/canvas.h"
#include "chart/chart_labels.h"
#include "chart/chart_view.h"

namespace tarmaq {

inline constexpr int16_t kHeadingLineFt = 500;

// Draws nothing unless the link is open and the aircraft lies strictly inside
// the view. The heading is the true heading in whole degrees (either sign).
// Leaves the pen at width 1, green; the fill stays as the marker set it.
// With text_place (from a label placer) the words go there, when shown.
void Draw_Your_Plane(Canvas& canvas, const ChartView& view, bool sim_connected, double plane_lat, double plane_lon,
                     int16_t plane_heading, const LabelPlace* text_place = nullptr);

// The marker's words as a label placer takes them: false when no marker is
// drawn.
bool Your_Plane_Text(const ChartView& view, bool sim_connected, double plane_lat, double plane_lon, ChartText& text);

}  // namespace tarmaq
