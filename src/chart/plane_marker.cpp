#include "chart/plane_marker.h"

#include "chart/chart_colours.h"
#include "chart/feet_distance.h"

namespace tarmaq {

void Draw_Your_Plane(Canvas& canvas, const ChartView& view, bool sim_connected, double plane_lat, double plane_lon,
                     int16_t plane_heading) {
    if (!sim_connected || !Inside_View(view, plane_lat, plane_lon)) return;
    const PixelPoint p = To_Screen(view, plane_lat, plane_lon);
    const MovedPoint ahead = Destination_Feet(plane_lat, plane_lon, plane_heading, kHeadingLineFt);
    const PixelPoint q = To_Screen(view, ahead.Latitude, ahead.Longitude);
    const int32_t r = Width_Percent_Px(view, 1);
    canvas.Set_Pen_Colour(kChartGreen);
    canvas.Set_Fill_Colour(kChartGreen);
    canvas.Set_Fill_Style(FillStyle::Solid);
    canvas.Ellipse(p.x - r, p.y + r, p.x + r, p.y - r);
    canvas.Move_To(p);
    canvas.Line_To(q);
    canvas.Text_Out(p, "Your Plane");
    canvas.Set_Pen_Width(1);
    canvas.Set_Pen_Colour(kChartGreen);
}

}  // namespace tarmaq
