#include "chart/airspace_layer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "chart/chart_colours.h"
#include "model/geodesy.h"

namespace tarmaq {

namespace {

struct GroundPoint {
    double Lat = 0;
    double Lon = 0;
};

// Pen of a drawn class; false for the classes the chart leaves out.
bool Class_Pen(const std::string& class_text, Colour& colour, int32_t& width, PenStyle& style) {
    if (class_text == kClassArtcc || class_text == kClassTracon || class_text == kClassD) return false;
    if (class_text == kClassB || class_text == kClassC) {
        colour = class_text == kClassB ? kClassBBlue : kClassCMagenta;
        width = 1;
        style = PenStyle::Dashed;
    } else {
        // A record no search has classified: the chart's plain airspace pen.
        colour = kChartGreen;
        width = 4;
        style = PenStyle::Solid;
    }
    return true;
}

// Half-diagonal in whole miles of the square around a circle of radius d;
// kept within what a course distance can carry.
int16_t Half_Diagonal(double d) {
    return static_cast<int16_t>(std::min(std::nearbyint(std::sqrt(d * d + d * d)), 32767.0));
}

struct PixelBox {
    PixelPoint TopLeft;
    PixelPoint BottomRight;
};

// A corner's longitude on the centre's side of the date line. The moves wrap
// their longitudes into -180..180, but the chart does not: a corner across
// the line is taken back to where it lies beside its centre, so that a shape
// near the line is drawn round its centre and not stretched across the world.
double Beside_Centre(double longitude, double centre_lon) {
    if (longitude - centre_lon > 180) return longitude - 360;
    if (longitude - centre_lon < -180) return longitude + 360;
    return longitude;
}

// The chart rectangle of an ellipse about the centre, found on the ground: its
// north-west corner the half-diagonal of radius_nw out along 315 true, its
// south-east corner that of radius_se along 135. Equal radii give a circle's
// bounding box, stretched as the chart is.
PixelBox Ground_Box(const ChartView& view, GroundPoint centre, double radius_nw, double radius_se) {
    const MovedPoint nw = Point_Along_Course(centre.Lat, centre.Lon, 315, Half_Diagonal(radius_nw));
    const MovedPoint se = Point_Along_Course(centre.Lat, centre.Lon, 135, Half_Diagonal(radius_se));
    return {To_Screen(view, nw.Latitude, Beside_Centre(nw.Longitude, centre.Lon)),
            To_Screen(view, se.Latitude, Beside_Centre(se.Longitude, centre.Lon))};
}

}  // namespace

void Draw_Airspaces(Canvas& canvas, const ChartView& view, AirspaceList& airspaces) {
    GroundPoint centre;
    GroundPoint last;
    const size_t records = std::min(airspaces.Items.size(), static_cast<size_t>(std::max(airspaces.Count, 0)));
    for (size_t r = 0; r < records; ++r) {
        AirspaceRecord& airspace = airspaces.Items[r];
        Colour colour;
        int32_t width = 1;
        PenStyle style = PenStyle::Solid;
        if (!Class_Pen(airspace.ClassText, colour, width, style)) continue;
        canvas.Set_Pen_Colour(colour);
        canvas.Set_Pen_Width(width);
        canvas.Set_Pen_Style(style);
        canvas.Set_Fill_Colour(colour);
        canvas.Set_Fill_Style(FillStyle::Transparent);
        const size_t items = std::min(airspace.Points.size(), static_cast<size_t>(std::max(airspace.PointCount, 0)));
        for (size_t i = 0; i < items; ++i) {
            AirspacePoint& item = airspace.Points[i];
            const GroundPoint here{item.Lat, item.Lon};
            switch (item.Kind) {
                case kStartPoint:
                    canvas.Move_To(To_Screen(view, item.Lat, item.Lon));
                    last = here;
                    break;
                case kCentre:
                    centre = here;
                    break;
                case kCircle: {
                    if (item.Radius < 1) item.Radius = 1;
                    const PixelBox box = Ground_Box(view, centre, item.Radius, item.Radius);
                    canvas.Ellipse(box.TopLeft.x, box.TopLeft.y, box.BottomRight.x, box.BottomRight.y);
                    break;
                }
                case kClockwiseArc:
                case kCounterClockwiseArc: {
                    const int16_t da = Get_Distance_Nm(centre.Lat, centre.Lon, last.Lat, last.Lon);
                    const int16_t db = Get_Distance_Nm(centre.Lat, centre.Lon, item.Lat, item.Lon);
                    const PixelBox box = Ground_Box(view, centre, da, db);
                    const PixelPoint s = To_Screen(view, last.Lat, last.Lon);
                    const PixelPoint e = To_Screen(view, item.Lat, item.Lon);
                    // The surface draws arcs counterclockwise from the start
                    // radial, so a clockwise arc on the chart runs from e to s.
                    const bool clockwise = item.Kind == kClockwiseArc;
                    canvas.Arc(box.TopLeft.x, box.TopLeft.y, box.BottomRight.x, box.BottomRight.y, clockwise ? e : s,
                               clockwise ? s : e);
                    canvas.Move_To(e);
                    last = here;
                    break;
                }
                case kLine:
                    canvas.Line_To(To_Screen(view, item.Lat, item.Lon));
                    last = here;
                    break;
                default:
                    break;
            }
        }
    }
    canvas.Set_Pen_Colour(kChartGreen);
    canvas.Set_Fill_Colour(kChartBlack);
    canvas.Set_Fill_Style(FillStyle::Transparent);
    canvas.Set_Pen_Width(2);
    canvas.Set_Pen_Style(PenStyle::Solid);
}

}  // namespace tarmaq
