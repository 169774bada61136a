#include "extras/taxi_route_drawing.h"

#include <algorithm>
#include <cmath>

#include "chart/chart_colours.h"
#include "chart/chart_drawing.h"

namespace tarmaq {

std::string Route_Line(const AirportRecord& airport, const TaxiRoute& route) {
    std::string line = "Route:";
    for (const std::string& name : route.Taxiways) line += " " + name;
    if (route.ToRunway >= 0 && static_cast<size_t>(route.ToRunway) < airport.Runways.size()) {
        const RunwayRecord& r = airport.Runways[static_cast<size_t>(route.ToRunway)];
        line += " -> " + (route.ToPrimary ? r.PrimaryId : r.ReciprocalId);
    } else if (!route.Points.empty() && route.Points.back().Parking >= 0 &&
               static_cast<size_t>(route.Points.back().Parking) < airport.Parking.size()) {
        line += " -> " + airport.Parking[static_cast<size_t>(route.Points.back().Parking)].Label;
    }
    // The runway the route ends on is named after the arrow already.
    std::string holds;
    for (const HoldShort& hold : route.HoldShorts) {
        if (hold.Runway == route.ToRunway || hold.Runway < 0 ||
            static_cast<size_t>(hold.Runway) >= airport.Runways.size())
            continue;
        holds += (holds.empty() ? "" : ", ") + airport.Runways[static_cast<size_t>(hold.Runway)].PrimaryId;
    }
    if (!holds.empty()) line += ", hold short " + holds;
    return line;
}

ChartRoute Chart_Route(const AirportRecord& airport, const TaxiRoute& route) {
    ChartRoute out;
    out.Route = route;
    out.Line = Route_Line(airport, route);
    return out;
}

void Draw_Taxi_Route(Canvas& canvas, const ChartView& view, const ChartRoute& chart_route, ChartLabels* labels) {
    const DrawState before = canvas.State();
    const TaxiRoute& route = chart_route.Route;
    if (view.ZoomLevel >= kLayoutZoomLevel && !route.Points.empty()) {
        // As wide as a parking disc, so it reads on paper as on the screen.
        const int32_t width = std::max(4, Width_Percent_Px(view, 1));
        canvas.Set_Pen_Colour(kRouteMagenta);
        canvas.Set_Pen_Width(width);
        canvas.Set_Pen_Style(PenStyle::Solid);
        canvas.Move_To(To_Screen(view, route.Points[0].Latitude, route.Points[0].Longitude));
        for (size_t i = 1; i < route.Points.size(); ++i)
            canvas.Line_To(To_Screen(view, route.Points[i].Latitude, route.Points[i].Longitude));

        canvas.Set_Pen_Width(std::max(2, width / 2));
        for (const HoldShort& hold : route.HoldShorts) {
            if (hold.Leg + 1 >= route.Points.size()) continue;
            const PixelPoint h = To_Screen(view, hold.Latitude, hold.Longitude);
            const RoutePoint& a = route.Points[hold.Leg];
            const RoutePoint& b = route.Points[hold.Leg + 1];
            const PixelPoint pa = To_Screen(view, a.Latitude, a.Longitude), pb = To_Screen(view, b.Latitude, b.Longitude);
            double dx = pb.x - pa.x, dy = pb.y - pa.y;
            const double len = std::hypot(dx, dy);
            // A leg too short to show its way gets an upright bar.
            if (len < 1) dx = 1, dy = 0;
            else dx /= len, dy /= len;
            // Across the way, one and a half times the route's width each side.
            const double half = 1.5 * width;
            const PixelPoint p{static_cast<int32_t>(std::lrint(h.x - dy * half)),
                               static_cast<int32_t>(std::lrint(h.y + dx * half))};
            const PixelPoint q{static_cast<int32_t>(std::lrint(h.x + dy * half)),
                               static_cast<int32_t>(std::lrint(h.y - dx * half))};
            canvas.Set_Pen_Colour(kHoldShortRed);
            canvas.Move_To(p);
            canvas.Line_To(q);
            if (labels) labels->Texts.push_back({LabelKind::HoldShort, q, {}, {}, 0, kHoldShortRed, hold.Designation});
            else Draw_Text(canvas, q.y, q.x, hold.Designation, kHoldShortRed);
        }
    }
    if (!chart_route.Line.empty()) {
        Draw_Text(canvas, chart_route.LineAt.y, chart_route.LineAt.x, chart_route.Line, kChartBlack);
        if (labels) {
            const TextSize size = canvas.Text_Extent(chart_route.Line);
            const PixelPoint at = chart_route.LineAt;
            labels->Covered.push_back({at.x, at.y, at.x + size.Width, at.y + size.Height});
        }
    }
    canvas.Set_Pen_Colour(before.PenColour);
    canvas.Set_Pen_Width(before.PenWidth);
    canvas.Set_Pen_Style(before.Style);
    canvas.Set_Fill_Colour(before.FillColour);
    canvas.Set_Fill_Style(before.Fill);
}

}  // namespace tarmaq
