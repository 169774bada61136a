#include "chart/plane_marker.h"

#include "chart/chart_colours.h"
#include "chart/feet_distance.h"

namespace tarmaq {

namespace {
constexpr const char* kYourPlane = "Your Plane";
}  // namespace

bool Your_Plane_Text(const ChartView& view, bool sim_connected, double plane_lat, double plane_lon, ChartText& text) {
    if (!sim_connected || !Inside_View(view, plane_lat, plane_lon)) return false;
    text = {LabelKind::Aircraft, To_Screen(view, plane_lat, plane_lon), {}, {}, Width_Percent_Px(view, 1),
            kChartGreen, kYourPlane};
    return true;
}

void Draw_Your_Plane(Canvas& canvas, const ChartView& view, bool sim_connected, double plane_lat, double plane_lon,
                     int16_t plane_heading, const LabelPlace* text_place) {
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
    if (!text_place) canvas.Text_Out(p, kYourPlane);
    else if (text_place->Shown) canvas.Text_Out(text_place->At, kYourPlane);
    canvas.Set_Pen_Width(1);
    canvas.Set_Pen_Colour(kChartGreen);
}

}  // namespace tarmaq
