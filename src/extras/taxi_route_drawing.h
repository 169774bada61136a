// A taxi route on the chart: a wide magenta line under the chart's labels, a
// short red bar across the way at each hold-short with the runway's
// designation, and one line of text that reads the route.
#pragma once

#include <string>

#include "chart/canvas.h"
#include "chart/chart_labels.h"
#include "chart/chart_view.h"
#include "extras/taxi_route.h"
#include "model/airport_record.h"

namespace tarmaq {

inline constexpr Colour kRouteMagenta{255, 0, 255};
inline constexpr Colour kHoldShortRed{220, 0, 0};
// The window's line of text goes below its labels and zoom buttons, where no
// control covers the chart.
inline constexpr PixelPoint kRouteLineAt{8, 153};

struct ChartRoute {
    TaxiRoute Route;
    // "Route: T1 A6 A A1 -> 16L, hold short 16C".
    std::string Line;
    // The top-left corner of that line on the surface.
    PixelPoint LineAt = kRouteLineAt;
};

// The line of text for a route.
std::string Route_Line(const AirportRecord& airport, const TaxiRoute& route);
ChartRoute Chart_Route(const AirportRecord& airport, const TaxiRoute& route);

// Draws the route where the chart shows the airport layout, and its line of
// text at every level. The canvas's drawing state is as it was afterwards.
// With labels (a decluttered chart) the hold-short designations are handed
// to the placer and the line of text, written where it is, is covered ground.
void Draw_Taxi_Route(Canvas& canvas, const ChartView& view, const ChartRoute& route, ChartLabels* labels = nullptr);

}  // namespace tarmaq
