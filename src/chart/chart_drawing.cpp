#include "chart/chart_drawing.h"

#include <algorithm>
#include <vector>

#include "chart/airspace_layer.h"
#include "chart/chart_colours.h"
#include "chart/feet_distance.h"
#include "extras/taxi_route_drawing.h"
#include "model/geodesy.h"

namespace tarmaq {

namespace {

// Entries 0 .. count - 1 that the list really holds: a count beyond the list
// (damaged data) never reads past its end.
template <class T>
size_t Filled(const std::vector<T>& list, int32_t count) {
    return std::min(list.size(), static_cast<size_t>(std::max<int32_t>(count, 0)));
}

int16_t Wrapped(int value) {
    int16_t heading = static_cast<int16_t>(value);
    return Wrap_Heading(heading);
}

void Set_Pen(Canvas& canvas, Colour colour, int32_t width) {
    canvas.Set_Pen_Colour(colour);
    canvas.Set_Pen_Width(width);
    canvas.Set_Pen_Style(PenStyle::Solid);
}

void Set_Fill(Canvas& canvas, Colour colour, FillStyle fill) {
    canvas.Set_Fill_Colour(colour);
    canvas.Set_Fill_Style(fill);
}

void Line(Canvas& canvas, PixelPoint from, PixelPoint to) {
    canvas.Move_To(from);
    canvas.Line_To(to);
}

// The pixel of each point of a list and whether it is inside the view, found
// once per frame: most taxi points end several paths.
struct ScreenPoints {
    std::vector<PixelPoint> Pixel;
    std::vector<uint8_t> Inside;
};

template <class T>
ScreenPoints On_Screen(const ChartView& view, const std::vector<T>& list, size_t count) {
    ScreenPoints out;
    out.Pixel.resize(count);
    out.Inside.resize(count);
    for (size_t i = 0; i < count; ++i) {
        out.Pixel[i] = To_Screen(view, list[i].Latitude, list[i].Longitude);
        out.Inside[i] = Inside_View(view, list[i].Latitude, list[i].Longitude);
    }
    return out;
}

// A text of a layer: written at once where the layer puts it, or handed to
// the frame's labels for the placer.
void Put_Text(Canvas& canvas, ChartLabels* labels, LabelKind kind, PixelPoint at, const std::string& text,
              int32_t clearance = 0, PixelPoint line_from = {}, PixelPoint line_to = {}) {
    if (!labels) {
        Draw_Text(canvas, at.y, at.x, text, kChartBlack);
        return;
    }
    labels->Texts.push_back({kind, at, line_from, line_to, clearance, kChartBlack, text});
}

// The texts where the placer put them, above every line of the frame.
void Draw_Placed(Canvas& canvas, LabelFrame& frame) {
    const std::vector<LabelPlace>& places =
        frame.Placer->Place(canvas, frame.Labels, frame.HasAircraft ? &frame.Aircraft : nullptr, frame.AircraftPlace);
    for (size_t i = 0; i < places.size() && i < frame.Labels.Texts.size(); ++i) {
        const ChartText& text = frame.Labels.Texts[i];
        if (places[i].Shown) Draw_Text(canvas, places[i].At.y, places[i].At.x, text.Text, text.Ink);
    }
}

bool Index_In(int32_t index, size_t count) { return index >= 0 && static_cast<size_t>(index) < count; }

// A taxi path whose name is shown at its middle.
bool Has_Label(const TaxiSegment& segment) {
    return segment.Kind == 0 && !segment.Label.empty() && segment.Label != std::string_view(" ");
}

GroundPosition Taxi_Label_At(const AirportRecord& airport, size_t i, TaxiLabelMemo* taxi_labels) {
    const TaxiSegment& segment = airport.TaxiSegments[i];
    const TaxiPoint& pa = airport.TaxiPoints[static_cast<size_t>(segment.FromPoint)];
    const TaxiPoint& pb = airport.TaxiPoints[static_cast<size_t>(segment.ToPoint)];
    const GroundPosition a{pa.Latitude, pa.Longitude}, b{pb.Latitude, pb.Longitude};
    return taxi_labels ? taxi_labels->Label_Position(i, a, b) : Taxi_Label_Position(a, b);
}

}  // namespace

void Place_Taxi_Labels(const AirportRecord& airport, TaxiLabelMemo& taxi_labels) {
    const size_t count = Filled(airport.TaxiSegments, airport.TaxiSegmentCount);
    const size_t points = Filled(airport.TaxiPoints, airport.TaxiPointCount);
    for (size_t i = 0; i < count; ++i) {
        const TaxiSegment& segment = airport.TaxiSegments[i];
        if (Has_Label(segment) && Index_In(segment.FromPoint, points) && Index_In(segment.ToPoint, points))
            Taxi_Label_At(airport, i, &taxi_labels);
    }
}

void Draw_Chart(Canvas& canvas, const ChartView& view, const AirportRecord& airport, AirspaceList& airspaces,
                const DisplayOptions& options, const MagvarGrid& grid, TaxiLabelMemo* taxi_labels,
                const ChartRoute* route, LabelFrame* frame) {
    if (view.ZoomLevel < kMinZoomLevel) return;
    ChartLabels* labels = frame && frame->Placer ? &frame->Labels : nullptr;
    if (labels) {
        labels->Texts.clear();
        labels->Runways.clear();
        labels->Covered = frame->Covered;
    }
    Set_Pen(canvas, kChartGreen, 1);
    Set_Fill(canvas, kChartBlack, FillStyle::Transparent);
    canvas.Set_Pen_Width(4);
    if (view.ZoomLevel < kLayoutZoomLevel && Is_On(options.ShowAirspace) && airspaces.Count > 0) {
        Draw_Airspaces(canvas, view, airspaces);
    }
    canvas.Set_Pen_Width(2);
    canvas.Set_Pen_Style(PenStyle::Solid);
    if (route) Draw_Taxi_Route(canvas, view, *route, labels);
    if (view.ZoomLevel >= kLayoutZoomLevel) {
        if (Is_On(options.ShowParking) && airport.ParkingCount > 0) Draw_Parking(canvas, view, airport, labels);
        if (Is_On(options.ShowTaxiways) && airport.TaxiSegmentCount > 0)
            Draw_Taxiways(canvas, view, airport, options, taxi_labels, labels);
        if (airport.RunwayCount > 0) Draw_Runways(canvas, view, airport, options, labels);
    }
    Set_Fill(canvas, kChartBlack, FillStyle::Transparent);
    Set_Pen(canvas, kChartGreen, 1);
    if (view.ZoomLevel >= kLayoutZoomLevel && Is_On(options.ShowIls) && airport.IlsCount > 0) {
        Draw_Ils(canvas, view, airport, options, grid, labels);
    }
    if (Is_On(options.ShowAirportName)) Draw_Airport_Name(canvas, view, airport, labels);
    if (labels) Draw_Placed(canvas, *frame);
    Set_Pen(canvas, kChartGreen, 1);
    Set_Fill(canvas, kChartBlack, FillStyle::Transparent);
}

void Draw_Parking(Canvas& canvas, const ChartView& view, const AirportRecord& airport, ChartLabels* labels) {
    const size_t count = Filled(airport.Parking, airport.ParkingCount);
    for (size_t i = 0; i < count; ++i) {
        const ParkingSpot& spot = airport.Parking[i];
        if (!Inside_View(view, spot.Latitude, spot.Longitude)) continue;
        canvas.Set_Pen_Colour(kChartBrown);
        Set_Fill(canvas, kChartBrown, FillStyle::Solid);
        const PixelPoint p = To_Screen(view, spot.Latitude, spot.Longitude);
        const int32_t r = Width_Percent_Px(view, 1);
        canvas.Ellipse(p.x - r, p.y + r, p.x + r, p.y - r);
        Put_Text(canvas, labels, LabelKind::Parking, p, spot.Label, r);
    }
}

void Draw_Taxiways(Canvas& canvas, const ChartView& view, const AirportRecord& airport,
                   const DisplayOptions& options, TaxiLabelMemo* taxi_labels, ChartLabels* labels) {
    const size_t count = Filled(airport.TaxiSegments, airport.TaxiSegmentCount);
    const size_t points = Filled(airport.TaxiPoints, airport.TaxiPointCount);
    const size_t spots = Filled(airport.Parking, airport.ParkingCount);
    const ScreenPoints taxi_px = On_Screen(view, airport.TaxiPoints, points);
    const ScreenPoints parking_px = On_Screen(view, airport.Parking, spots);
    const bool show_names = Is_On(options.ShowTaxiwayIds);
    for (size_t i = 0; i < count; ++i) {
        const TaxiSegment& segment = airport.TaxiSegments[i];
        // Kind 0 and 1 join two taxi points, kind 2 a taxi point to a parking
        // spot; other kinds and ends outside their lists draw nothing.
        if (segment.Kind < 0 || segment.Kind > 2) continue;
        const ScreenPoints& to_px = segment.Kind == 2 ? parking_px : taxi_px;
        if (!Index_In(segment.FromPoint, points) || !Index_In(segment.ToPoint, to_px.Pixel.size())) continue;
        const auto from = static_cast<size_t>(segment.FromPoint);
        const auto to = static_cast<size_t>(segment.ToPoint);
        if (!taxi_px.Inside[from] && !to_px.Inside[to]) continue;
        canvas.Set_Pen_Colour(kChartSilver);
        Set_Fill(canvas, kChartBlack, FillStyle::Transparent);
        Line(canvas, taxi_px.Pixel[from], to_px.Pixel[to]);
        if (!show_names || !Has_Label(segment)) continue;
        // The label sits in the middle of the segment, found along the ground.
        const GroundPosition m = Taxi_Label_At(airport, i, taxi_labels);
        const PixelPoint pm = To_Screen(view, m.Latitude, m.Longitude);
        Put_Text(canvas, labels, LabelKind::TaxiwayName, pm, segment.Label, 0, taxi_px.Pixel[from], to_px.Pixel[to]);
    }
}

std::string Runway_End_Label(const std::string& id, int16_t mag_heading, const DisplayOptions& options) {
    std::string label;
    if (Is_On(options.ShowRunwayIds)) label = id;
    if (Is_On(options.ShowRunwayHeadings)) label += "  " + std::to_string(mag_heading) + "*";
    return label;
}

void Draw_Runways(Canvas& canvas, const ChartView& view, const AirportRecord& airport,
                  const DisplayOptions& options, ChartLabels* labels) {
    const size_t count = Filled(airport.Runways, airport.RunwayCount);
    for (size_t i = 0; i < count; ++i) {
        const RunwayRecord& runway = airport.Runways[i];
        canvas.Set_Pen_Colour(kChartGreen);
        Set_Fill(canvas, kChartBlack, FillStyle::Transparent);
        const PixelPoint p = To_Screen(view, runway.PrimaryLat, runway.PrimaryLon);
        const PixelPoint q = To_Screen(view, runway.ReciprocalLat, runway.ReciprocalLon);
        Line(canvas, p, q);
        if (labels) labels->Runways.push_back({p, q});
        canvas.Set_Pen_Colour(kChartBlack);
        if (!Is_On(options.ShowRunwayIds) && !Is_On(options.ShowRunwayHeadings)) continue;
        Put_Text(canvas, labels, LabelKind::RunwayEnd, p,
                 Runway_End_Label(runway.PrimaryId, runway.PrimaryMagHeading, options));
        Put_Text(canvas, labels, LabelKind::RunwayEnd, q,
                 Runway_End_Label(runway.ReciprocalId, runway.ReciprocalMagHeading, options));
    }
}

// The record keeps the localizer course turned magnetic at the ILS position.
// Turning it magnetic once more and taking the reciprocal would swing the
// feather off the runway's line by twice the local variation, so the
// variation is undone instead: Get_Mag_Heading of 180 at the same position is
// 180 minus the whole-degree variation the decoder subtracted, which gives the
// localizer's true course back exactly; its reciprocal trails the feather out
// from the runway end the localizer serves, along the runway's line.
int16_t Ils_Feather_Course(const IlsRecord& ils, const MagvarGrid& grid) {
    const int variation = 180 - Get_Mag_Heading(grid, 180, ils.Latitude, ils.Longitude);
    const int16_t true_course = Wrapped(ils.MagHeading + variation);
    return Wrapped(true_course - 180);
}

void Draw_Ils(Canvas& canvas, const ChartView& view, const AirportRecord& airport, const DisplayOptions& options,
              const MagvarGrid& grid, ChartLabels* labels) {
    const size_t count = Filled(airport.Ils, airport.IlsCount);
    for (size_t i = 0; i < count; ++i) {
        const IlsRecord& ils = airport.Ils[i];
        if (!Inside_View(view, ils.Latitude, ils.Longitude)) continue;
        const int16_t c = Ils_Feather_Course(ils, grid);
        const MovedPoint a = Destination_Feet(ils.Latitude, ils.Longitude, Wrapped(c - 5), kFeatherLengthFt);
        const MovedPoint b = Destination_Feet(ils.Latitude, ils.Longitude, Wrapped(c + 5), kFeatherLengthFt);
        canvas.Set_Pen_Colour(kChartYellow);
        Set_Fill(canvas, kChartYellow, FillStyle::Solid);
        const PixelPoint pp = To_Screen(view, ils.Latitude, ils.Longitude);
        const PixelPoint pa = To_Screen(view, a.Latitude, a.Longitude);
        const PixelPoint pb = To_Screen(view, b.Latitude, b.Longitude);
        Line(canvas, pp, pa);
        Line(canvas, pa, pb);
        Line(canvas, pb, pp);
        canvas.Set_Pen_Colour(kChartBlack);
        if (Is_On(options.ShowIlsFrequency)) Put_Text(canvas, labels, LabelKind::Ils, pp, ils.Frequency + " Mhz");
    }
}

void Draw_Airport_Name(Canvas& canvas, const ChartView& view, const AirportRecord& airport, ChartLabels* labels) {
    if (!Inside_View(view, airport.Latitude, airport.Longitude)) return;
    const PixelPoint p = To_Screen(view, airport.Latitude, airport.Longitude);
    Put_Text(canvas, labels, LabelKind::AirportName, p, airport.Name);
}

void Draw_Text(Canvas& canvas, int32_t y, int32_t x, const std::string& text, Colour colour) {
    canvas.Set_Pen_Colour(colour);
    canvas.Text_Out({x, y}, text);
}

}  // namespace tarmaq
