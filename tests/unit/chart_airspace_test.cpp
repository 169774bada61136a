#include "chart/airspace_layer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "chart/chart_colours.h"
#include "chart/chart_drawing.h"
#include "chart/recording_canvas.h"
#include "model/geodesy.h"
#include "testing/chart_fixtures.h"

namespace tarmaq {
namespace {

using testing::Add_Airspace;
using testing::Item;

const ChartView kView{6, 48, 10, 46, 1000, 800, 12};

PixelPoint Along(double lat, double lon, int16_t course, int16_t nm) {
    const MovedPoint p = Point_Along_Course(lat, lon, course, nm);
    return To_Screen(kView, p.Latitude, p.Longitude);
}

TEST(ChartAirspaces, ClassDArtccAndTraconDrawNothing) {
    AirspaceList list;
    for (const char* skipped : {kClassD, kClassArtcc, kClassTracon}) {
        Add_Airspace(list, skipped,
                     {Item(kStartPoint, 47, 8), Item(kLine, 47.2, 8), Item(kCentre, 47, 8), Item(kCircle, 0, 0, 5),
                      Item(kClockwiseArc, 47.1, 8.1)});
    }
    RecordingCanvas canvas(1000, 800);
    Draw_Airspaces(canvas, kView, list);
    EXPECT_TRUE(canvas.Calls().empty());
}

TEST(ChartAirspaces, ClassCCircleIsTheBoxOfCornersAlongTheDiagonals) {
    AirspaceList list;
    Add_Airspace(list, kClassC, {Item(kCentre, 47, 8), Item(kCircle, 0, 0, 5)});
    Add_Airspace(list, kClassB, {Item(kCircle, 0, 0, 10)});  // same centre, carried over
    RecordingCanvas canvas(1000, 800);
    Draw_Airspaces(canvas, kView, list);
    const auto ellipses = canvas.Calls_Of(CallKind::Ellipse);
    ASSERT_EQ(ellipses.size(), 2u);
    // sqrt(50) rounds to 7, sqrt(200) to 14.
    const PixelPoint nw = Along(47, 8, 315, 7), se = Along(47, 8, 135, 7);
    EXPECT_EQ((PixelPoint{ellipses[0].Left, ellipses[0].Top}), nw);
    EXPECT_EQ((PixelPoint{ellipses[0].Right, ellipses[0].Bottom}), se);
    EXPECT_EQ(ellipses[0].State.PenColour, kClassCMagenta);
    EXPECT_EQ(ellipses[0].State.FillColour, kClassCMagenta);
    EXPECT_EQ(ellipses[0].State.Fill, FillStyle::Transparent);
    EXPECT_EQ(ellipses[0].State.Style, PenStyle::Dashed);
    EXPECT_EQ(ellipses[0].State.PenWidth, 1);
    // Its vertical half-axis covers about 4.95 nm of latitude: 0.0825 degrees.
    EXPECT_NEAR((ellipses[0].Bottom - ellipses[0].Top) / 2.0, 0.0825 / 2 * 800, 1.0);
    EXPECT_EQ((PixelPoint{ellipses[1].Left, ellipses[1].Top}), Along(47, 8, 315, 14));
    EXPECT_EQ(ellipses[1].State.PenColour, kClassBBlue);
    EXPECT_EQ(ellipses[1].State.Style, PenStyle::Dashed);
    // The layer hands back a plain pen.
    EXPECT_EQ(canvas.State().PenColour, kChartGreen);
    EXPECT_EQ(canvas.State().PenWidth, 2);
    EXPECT_EQ(canvas.State().Style, PenStyle::Solid);
    EXPECT_EQ(canvas.State().FillColour, kChartBlack);
}

TEST(ChartAirspaces, ArcsRunBetweenTheirRadialsInTheirDirection) {
    AirspaceList list;
    Add_Airspace(list, kClassC,
                 {Item(kCentre, 47, 8), Item(kStartPoint, 47.1, 8), Item(kClockwiseArc, 47, 8.2),
                  Item(kCounterClockwiseArc, 47.1, 8), Item(kLine, 47.3, 8)});
    RecordingCanvas canvas(1000, 800);
    Draw_Airspaces(canvas, kView, list);
    const PixelPoint north = To_Screen(kView, 47.1, 8), east = To_Screen(kView, 47, 8.2);
    const auto arcs = canvas.Calls_Of(CallKind::Arc);
    ASSERT_EQ(arcs.size(), 2u);
    // Clockwise on the chart: the surface's counterclockwise arc from the end back to the start.
    EXPECT_EQ(arcs[0].P1, east);
    EXPECT_EQ(arcs[0].P2, north);
    EXPECT_EQ(arcs[1].P1, east);
    EXPECT_EQ(arcs[1].P2, north);
    // An ellipse between two radii: 6 nm north (k 8), 8 nm east (k 11).
    const int16_t da = Get_Distance_Nm(47, 8, 47.1, 8), db = Get_Distance_Nm(47, 8, 47, 8.2);
    ASSERT_EQ(da, 6);
    ASSERT_EQ(db, 8);
    EXPECT_EQ((PixelPoint{arcs[0].Left, arcs[0].Top}), Along(47, 8, 315, 8));
    EXPECT_EQ((PixelPoint{arcs[0].Right, arcs[0].Bottom}), Along(47, 8, 135, 11));
    EXPECT_EQ((PixelPoint{arcs[1].Left, arcs[1].Top}), Along(47, 8, 315, 11));
    EXPECT_EQ((PixelPoint{arcs[1].Right, arcs[1].Bottom}), Along(47, 8, 135, 8));
    // Moves and the closing line: the pen follows each arc's end.
    const auto& calls = canvas.Calls();
    ASSERT_EQ(calls.size(), 6u);
    EXPECT_EQ(calls[0].Kind, CallKind::MoveTo);
    EXPECT_EQ(calls[0].P1, north);
    EXPECT_EQ(calls[2].Kind, CallKind::MoveTo);
    EXPECT_EQ(calls[2].P1, east);
    EXPECT_EQ(calls[4].Kind, CallKind::MoveTo);
    EXPECT_EQ(calls[4].P1, north);
    EXPECT_EQ(calls[5].Kind, CallKind::LineTo);
    EXPECT_EQ(calls[5].P1, north);
    EXPECT_EQ(calls[5].P2, To_Screen(kView, 47.3, 8));
}

TEST(ChartAirspaces, WorkingValuesCarryFromOneAirspaceToTheNext) {
    AirspaceList list;
    Add_Airspace(list, kClassB, {Item(kCentre, 47, 8), Item(kStartPoint, 47.2, 8.1), Item(kLine, 47.1, 8.3)});
    Add_Airspace(list, kClassD, {Item(kCentre, 40, 0), Item(kStartPoint, 40, 1)});  // skipped: changes nothing
    Add_Airspace(list, kClassC, {Item(kCounterClockwiseArc, 46.9, 8.2), Item(kLine, 46.8, 8.2)});
    RecordingCanvas canvas(1000, 800);
    Draw_Airspaces(canvas, kView, list);
    const auto arcs = canvas.Calls_Of(CallKind::Arc);
    ASSERT_EQ(arcs.size(), 1u);
    EXPECT_EQ(arcs[0].P1, To_Screen(kView, 47.1, 8.3));  // the first record's last position
    const int16_t da = Get_Distance_Nm(47, 8, 47.1, 8.3);
    const int16_t ka = static_cast<int16_t>(std::nearbyint(std::sqrt(2.0 * da * da)));
    EXPECT_EQ((PixelPoint{arcs[0].Left, arcs[0].Top}), Along(47, 8, 315, ka));  // the first record's centre
    const auto lines = canvas.Calls_Of(CallKind::LineTo);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].P1, To_Screen(kView, 46.9, 8.2));

    // Before any centre or start point both working values are 0/0.
    AirspaceList fresh;
    Add_Airspace(fresh, kClassC, {Item(kClockwiseArc, 1, 0)});
    canvas.Clear();
    Draw_Airspaces(canvas, kView, fresh);
    ASSERT_EQ(canvas.Calls_Of(CallKind::Arc).size(), 1u);
    EXPECT_EQ(canvas.Calls_Of(CallKind::Arc)[0].P2, To_Screen(kView, 0, 0));
}

TEST(ChartAirspaces, ZeroRadiusIsRepairedInTheListDrawnAndOtherKindsAreIgnored) {
    AirspaceList list;
    Add_Airspace(list, kClassC,
                 {Item(kCentre, 47, 8), Item(kCircle, 0, 0, 0), Item(9, 47.5, 8.5), Item(kCircle, 0, 0, -3)});
    RecordingCanvas canvas(1000, 800);
    Draw_Airspaces(canvas, kView, list);
    EXPECT_EQ(list.Items[0].Points[1].Radius, 1);
    EXPECT_EQ(list.Items[0].Points[3].Radius, 1);
    const auto ellipses = canvas.Calls_Of(CallKind::Ellipse);
    ASSERT_EQ(ellipses.size(), 2u);
    EXPECT_EQ((PixelPoint{ellipses[0].Left, ellipses[0].Top}), Along(47, 8, 315, 1));
    EXPECT_EQ(canvas.Calls().size(), 2u);  // the unknown kind draws nothing
}

TEST(ChartAirspaces, DrawnOnlyFromTheChartWithTheFlagAtWideZoom) {
    AirspaceList list;
    Add_Airspace(list, kClassC, {Item(kCentre, 47, 8), Item(kCircle, 0, 0, 5)});
    const AirportRecord airport = testing::Chart_Airport("LSXX", "", 47, 8);
    static const MagvarGrid grid{};
    struct Case {
        int16_t level;
        bool flag;
        size_t ellipses;
    };
    for (const Case& c : {Case{1, true, 1}, Case{35, true, 1}, Case{36, true, 0}, Case{9, false, 0}}) {
        ChartView view = kView;
        view.ZoomLevel = c.level;
        DisplayOptions options;
        options.ShowAirspace = c.flag ? kFlagOn : kFlagOff;
        RecordingCanvas canvas(1000, 800);
        Draw_Chart(canvas, view, airport, list, options, grid);
        EXPECT_EQ(canvas.Calls_Of(CallKind::Ellipse).size(), c.ellipses) << c.level << c.flag;
    }
    // A count of zero draws nothing, whatever the list holds.
    list.Count = 0;
    RecordingCanvas canvas(1000, 800);
    Draw_Chart(canvas, kView, airport, list, DisplayOptions{}, grid);
    EXPECT_TRUE(canvas.Calls_Of(CallKind::Ellipse).empty());
}

TEST(ChartAirspaces, CountsBeyondTheirListsAreNotWalkedPastTheEnd) {
    AirspaceList list;
    Add_Airspace(list, kClassC, {Item(kCentre, 47, 8), Item(kCircle, 0, 0, 5)}).PointCount = 40;
    Add_Airspace(list, kClassB, {Item(kCircle, 0, 0, 5)}).PointCount = -3;  // nothing of this one
    list.Count = 9;
    RecordingCanvas canvas(1000, 800);
    Draw_Airspaces(canvas, kView, list);
    EXPECT_EQ(canvas.Calls_Of(CallKind::Ellipse).size(), 1u);
    list.Count = -1;
    canvas.Clear();
    Draw_Airspaces(canvas, kView, list);
    EXPECT_TRUE(canvas.Calls().empty());
}

// A circle and an arc beside the date line, at 179.9 and -179.9 east: their
// boxes lie round their centre, as the same shapes 170 degrees away from the
// line do in a view moved along with them.
TEST(ChartAirspaces, ShapesBesideTheDateLineAreDrawnWhereTheyAre) {
    auto shapes = [](double lon) {
        AirspaceList list;
        Add_Airspace(list, kClassC, {Item(kCentre, -17, lon), Item(kCircle, 0, 0, 10)});
        // A half circle of 10 nm from north to south.
        Add_Airspace(list, kClassB,
                     {Item(kStartPoint, -16.8333, lon), Item(kClockwiseArc, -17.1667, lon)});
        return list;
    };
    auto view = [](double lon) { return ChartView{lon - 0.4, -16.6, lon + 0.4, -17.4, 1000, 1000, 25}; };
    for (double lon : {179.9, -179.9}) {
        SCOPED_TRACE(lon);
        const double away = lon > 0 ? lon - 170 : lon + 170;
        AirspaceList near_line = shapes(lon), elsewhere = shapes(away);
        RecordingCanvas at_line(1000, 1000), reference(1000, 1000);
        Draw_Airspaces(at_line, view(lon), near_line);
        Draw_Airspaces(reference, view(away), elsewhere);
        const auto calls = at_line.Calls(), expected = reference.Calls();
        ASSERT_EQ(calls.size(), expected.size());
        const PixelPoint centre = To_Screen(view(lon), -17, lon);
        for (size_t i = 0; i < calls.size(); ++i) {
            SCOPED_TRACE(i);
            const CanvasCall &c = calls[i], &e = expected[i];
            EXPECT_EQ(c.Kind, e.Kind);
            for (auto [got, want] : {std::pair{c.Left, e.Left}, {c.Right, e.Right}, {c.Top, e.Top},
                                     {c.Bottom, e.Bottom}, {c.P1.x, e.P1.x}, {c.P1.y, e.P1.y}, {c.P2.x, e.P2.x},
                                     {c.P2.y, e.P2.y}})
                EXPECT_LE(std::abs(got - want), 1) << got << " " << want;
            if (c.Kind == CallKind::Ellipse || c.Kind == CallKind::Arc) {
                EXPECT_LT(c.Left, centre.x);
                EXPECT_GT(c.Right, centre.x);
            }
        }
    }
}

TEST(ChartAirspaces, UnclassifiedRecordsUseThePlainAirspacePen) {
    AirspaceList list;
    Add_Airspace(list, kClassB, {Item(kStartPoint, 47, 8), Item(kLine, 47.1, 8)});
    Add_Airspace(list, "", {Item(kLine, 47.2, 8)});
    RecordingCanvas canvas(1000, 800);
    Draw_Airspaces(canvas, kView, list);
    const auto lines = canvas.Calls_Of(CallKind::LineTo);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].State.PenColour, kClassBBlue);
    EXPECT_EQ(lines[1].State.PenColour, kChartGreen);
    EXPECT_EQ(lines[1].State.PenWidth, 4);
    EXPECT_EQ(lines[1].State.Style, PenStyle::Solid);
}

}  // namespace
}  // namespace tarmaq
