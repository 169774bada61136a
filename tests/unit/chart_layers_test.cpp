#include "chart/chart_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "chart/chart_colours.h"
#include "chart/feet_distance.h"
#include "chart/recording_canvas.h"
#include "testing/chart_fixtures.h"

namespace tarmaq {
namespace {

using testing::Add_Airspace;
using testing::Add_Ils;
using testing::Add_Parking;
using testing::Add_Runway;
using testing::Add_Segment;
using testing::Add_Taxi_Point;
using testing::Item;

const MagvarGrid& Zero_Grid() {
    static const MagvarGrid grid{};
    return grid;
}

// A view of 0.2 x 0.2 degrees around (47, 8) on a 1000 x 800 surface.
ChartView View_At(int16_t level, int32_t width_px = 1000) { return {7.9, 47.1, 8.1, 46.9, width_px, 800, level}; }

// One of everything, all inside the view.
AirportRecord Small_Airport() {
    AirportRecord a = testing::Chart_Airport("LSXX", "Test Field", 47.0, 8.0);
    Add_Runway(a, "9L", 47.0, 7.95, 87, "27R", 47.0, 8.05, 267);
    Add_Ils(a, "IXX", 47.0, 7.95, 90, "110.3");
    const int32_t p0 = Add_Taxi_Point(a, 47.01, 7.96);
    const int32_t p1 = Add_Taxi_Point(a, 47.01, 8.04);
    const int32_t gate = Add_Parking(a, "G1", 47.02, 8.0);
    Add_Segment(a, 0, p0, p1, "A");
    Add_Segment(a, 2, p0, gate, "");
    return a;
}

AirspaceList Class_C_Circle() {
    AirspaceList list;
    Add_Airspace(list, kClassC, {Item(kCentre, 47.0, 8.0), Item(kCircle, 0, 0, 5)});
    return list;
}

struct Drawn {
    RecordingCanvas canvas{1000, 800};
    void Chart(const ChartView& view, const AirportRecord& airport, AirspaceList airspaces,
               const DisplayOptions& options = {}) {
        Draw_Chart(canvas, view, airport, airspaces, options, Zero_Grid());
    }
    size_t Count(CallKind kind, Colour pen) const {
        const auto calls = canvas.Calls_Of(kind);
        return std::count_if(calls.begin(), calls.end(), [&](const CanvasCall& c) { return c.State.PenColour == pen; });
    }
    bool Has_Text(const std::string& text) const {
        const auto texts = canvas.Texts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
};

TEST(ChartLayers, LevelThirtyFiveShowsAirspacesAndThirtySixTheLayout) {
    Drawn wide;
    wide.Chart(View_At(35), Small_Airport(), Class_C_Circle());
    EXPECT_EQ(wide.Count(CallKind::Ellipse, kClassCMagenta), 1u);
    EXPECT_EQ(wide.canvas.Calls_Of(CallKind::LineTo).size(), 0u);
    EXPECT_EQ(wide.canvas.Texts(), std::vector<std::string>{"Test Field"});

    Drawn narrow;
    narrow.Chart(View_At(36), Small_Airport(), Class_C_Circle());
    EXPECT_EQ(narrow.Count(CallKind::Ellipse, kClassCMagenta), 0u);
    EXPECT_EQ(narrow.Count(CallKind::Ellipse, kChartBrown), 1u);
    EXPECT_EQ(narrow.Count(CallKind::LineTo, kChartSilver), 2u);
    EXPECT_EQ(narrow.Count(CallKind::LineTo, kChartGreen), 1u);
    EXPECT_EQ(narrow.Count(CallKind::LineTo, kChartYellow), 3u);
    // Later layers paint over earlier ones: parking, taxi, runway, ILS, name.
    EXPECT_EQ(narrow.canvas.Texts(),
              (std::vector<std::string>{"G1", "A", "9L  87*", "27R  267*", "110.3 Mhz", "Test Field"}));
}

TEST(ChartLayers, EachFlagRemovesItsOwnElements) {
    struct Case {
        const char* name;
        std::function<void(DisplayOptions&)> change;
        Colour line;  // the lines of this pen that remain
        size_t lines;
        std::string missing_text;
    };
    const Case cases[] = {
        {"parking", [](DisplayOptions& o) { o.ShowParking = kFlagOff; }, kChartSilver, 2, "G1"},
        {"taxiways", [](DisplayOptions& o) { o.ShowTaxiways = kFlagOff; }, kChartSilver, 0, "A"},
        {"taxiway ids", [](DisplayOptions& o) { o.ShowTaxiwayIds = kFlagOff; }, kChartSilver, 2, "A"},
        {"ils", [](DisplayOptions& o) { o.ShowIls = kFlagOff; }, kChartYellow, 0, "110.3 Mhz"},
        {"ils frequency", [](DisplayOptions& o) { o.ShowIlsFrequency = kFlagOff; }, kChartYellow, 3, "110.3 Mhz"},
        {"name", [](DisplayOptions& o) { o.ShowAirportName = kFlagOff; }, kChartGreen, 1, "Test Field"},
        {"runway ids and headings",
         [](DisplayOptions& o) { o.ShowRunwayIds = o.ShowRunwayHeadings = kFlagOff; }, kChartGreen, 1, "9L  87*"},
        // Only -1 is on: a flag holding 1 is off.
        {"name holding 1", [](DisplayOptions& o) { o.ShowAirportName = 1; }, kChartGreen, 1, "Test Field"},
        {"ils holding 1", [](DisplayOptions& o) { o.ShowIls = 1; }, kChartYellow, 0, "110.3 Mhz"},
    };
    for (const Case& c : cases) {
        DisplayOptions options;
        c.change(options);
        Drawn d;
        d.Chart(View_At(40), Small_Airport(), {}, options);
        EXPECT_EQ(d.Count(CallKind::LineTo, c.line), c.lines) << c.name;
        EXPECT_FALSE(d.Has_Text(c.missing_text)) << c.name;
        EXPECT_EQ(d.canvas.Texts().size(), c.name == std::string("runway ids and headings") ? 4u : 5u) << c.name;
    }
    DisplayOptions no_parking;
    no_parking.ShowParking = kFlagOff;
    Drawn d;
    d.Chart(View_At(40), Small_Airport(), {}, no_parking);
    EXPECT_EQ(d.Count(CallKind::Ellipse, kChartBrown), 0u);
}

TEST(ChartLayers, RunwaysShowWithEveryFlagOffAndLabelsFollowTheirFlags) {
    struct Case {
        bool ids, headings;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {true, true, {"9L  87*", "27R  267*"}},
        {true, false, {"9L", "27R"}},
        {false, true, {"  87*", "  267*"}},
        {false, false, {}},
    };
    AirportRecord runway_only = testing::Chart_Airport("LSXX", "Test Field", 47.0, 8.0);
    Add_Runway(runway_only, "9L", 47.0, 7.95, 87, "27R", 47.0, 8.05, 267);
    for (const Case& c : cases) {
        DisplayOptions options{0, 0, 0, 0, 0, 0, 0, 0, c.ids ? kFlagOn : kFlagOff, c.headings ? kFlagOn : kFlagOff, 0};
        Drawn d;
        d.Chart(View_At(36), runway_only, {}, options);
        const auto lines = d.canvas.Calls_Of(CallKind::LineTo);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].P1, To_Screen(View_At(36), 47.0, 7.95));
        EXPECT_EQ(lines[0].P2, To_Screen(View_At(36), 47.0, 8.05));
        EXPECT_EQ(lines[0].State.PenWidth, 2);
        EXPECT_EQ(d.canvas.Texts(), c.texts) << c.ids << c.headings;
        for (const CanvasCall& text : d.canvas.Calls_Of(CallKind::TextOut)) {
            EXPECT_EQ(text.State.PenColour, kChartBlack);
        }
    }
    // Runway ends far outside the view are still drawn (the surface clips).
    AirportRecord far = runway_only;
    far.Runways[0].PrimaryLon = 9.0;
    far.Runways[0].ReciprocalLon = 9.1;
    Drawn d;
    d.Chart(View_At(36), far, {});
    EXPECT_EQ(d.Count(CallKind::LineTo, kChartGreen), 1u);
}

TEST(ChartLayers, TaxiPathsNeedAnEndInsideAndOnlyNamedTaxiPathsGetLabels) {
    AirportRecord a = testing::Chart_Airport("LSXX", "Test Field", 47.0, 8.0);
    const int32_t in1 = Add_Taxi_Point(a, 47.05, 7.95);
    const int32_t in2 = Add_Taxi_Point(a, 47.05, 8.05);
    const int32_t out_w = Add_Taxi_Point(a, 47.0, 7.8);   // west of the view
    const int32_t out_e = Add_Taxi_Point(a, 47.0, 8.2);   // east of the view
    const int32_t gate = Add_Parking(a, "", 46.95, 8.0);
    Add_Segment(a, 0, in1, in2, "B");       // drawn, labelled
    Add_Segment(a, 0, in1, out_w, "C");     // one end inside: drawn, labelled
    Add_Segment(a, 0, out_w, out_e, "D");   // both outside, crossing: not drawn
    Add_Segment(a, 0, in2, in1, " ");       // drawn, no label
    Add_Segment(a, 0, in2, in1, "");        // drawn, no label
    Add_Segment(a, 1, in1, in2, "RW");      // runway path: never labelled
    Add_Segment(a, 2, in2, gate, "G");      // to the parking spot: never labelled
    Add_Segment(a, 3, in1, in2, "X");       // unknown kind: nothing
    Add_Segment(a, 0, in1, 99, "Y");        // index beyond the points: nothing
    Add_Segment(a, 2, in1, 5, "Z");         // index beyond the parking: nothing
    a.TaxiSegmentCount += 3;                // a count beyond the list is not walked past its end

    DisplayOptions options;
    options.ShowParking = kFlagOff;
    Drawn d;
    const ChartView view = View_At(40);
    d.Chart(view, a, {}, options);
    const auto lines = d.canvas.Calls_Of(CallKind::LineTo);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[1].P2, To_Screen(view, 47.0, 7.8));
    EXPECT_EQ(lines[5].P1, To_Screen(view, 47.05, 8.05));
    EXPECT_EQ(lines[5].P2, To_Screen(view, 46.95, 8.0));
    for (const CanvasCall& line : lines) {
        EXPECT_EQ(line.State.PenColour, kChartSilver);
        EXPECT_EQ(line.State.PenWidth, 2);
    }
    const auto texts = d.canvas.Calls_Of(CallKind::TextOut);
    ASSERT_EQ(texts.size(), 3u);  // B, C, the name
    EXPECT_EQ(texts[0].Text, "B");
    EXPECT_EQ(texts[1].Text, "C");
    // The label sits in the middle of its segment, to within the roundings.
    const PixelPoint middle = To_Screen(view, 47.05, 8.0);
    EXPECT_LE(std::abs(texts[0].P1.x - middle.x), 1);
    EXPECT_LE(std::abs(texts[0].P1.y - middle.y), 1);
    EXPECT_EQ(texts[0].State.PenColour, kChartBlack);
}

// A memo kept from frame to frame draws what a frame without one draws, also
// after a path's end moves, the airport changes, or the first one comes back.
TEST(ChartLayers, TaxiLabelMemoDrawsWhatAFreshFrameDraws) {
    const AirportRecord first = testing::Generated_Airport(47.0, 8.0, 6, 4, 1);
    AirportRecord moved = first;
    moved.TaxiPoints[7].Latitude += 0.002;
    const AirportRecord other = testing::Generated_Airport(47.01, 7.99, 5, 3, 1);
    // Damaged data: ends outside the lists and a count beyond the segments.
    AirportRecord damaged = other;
    damaged.TaxiSegments[0].FromPoint = 9999;
    damaged.TaxiSegments[1].ToPoint = -1;
    damaged.TaxiSegmentCount += 50;
    const ChartView view = View_At(40);
    // Kept from frame to frame, and placed beforehand as the chart window places them.
    TaxiLabelMemo memo, placed;
    std::vector<std::vector<CanvasCall>> frames;
    const AirportRecord* const airports[] = {&first, &first, &moved, &other, &damaged, &first};
    for (const AirportRecord* airport : airports) {
        AirspaceList none;
        RecordingCanvas kept(1000, 800), fresh(1000, 800), after_placing(1000, 800);
        Draw_Chart(kept, view, *airport, none, DisplayOptions{}, Zero_Grid(), &memo);
        Draw_Chart(fresh, view, *airport, none, DisplayOptions{}, Zero_Grid());
        Place_Taxi_Labels(*airport, placed);
        Draw_Chart(after_placing, view, *airport, none, DisplayOptions{}, Zero_Grid(), &placed);
        EXPECT_EQ(kept.Calls(), fresh.Calls()) << frames.size();
        EXPECT_EQ(after_placing.Calls(), fresh.Calls()) << frames.size();
        frames.push_back(kept.Calls());
    }
    EXPECT_GT(frames[0].size(), 40u);
    EXPECT_NE(frames[2], frames[0]);  // the moved point's labels moved with it
    EXPECT_NE(frames[4], frames[3]);  // the damaged paths are left out
    EXPECT_EQ(frames[5], frames[0]);
}

// Due-south and due-north segments of a taxiway at KSEA: each label sits at
// its segment's middle, not a whole segment away.
TEST(ChartLayers, DueSouthAndDueNorthLabelsSitAtTheMiddle) {
    AirportRecord a = testing::Chart_Airport("KSEA", "Seattle-Tacoma", 47.449, -122.309);
    const double lon = -122.3094;
    for (int i = 0; i <= 60; ++i) Add_Taxi_Point(a, 47.4600 - i * 0.0004, lon);
    for (int i = 0; i < 60; ++i) {
        if (i % 2 == 0) Add_Segment(a, 0, i, i + 1, "T1");  // due south
        else Add_Segment(a, 0, i + 1, i, "T1");             // due north
    }
    const ChartView view{-122.32, 47.47, -122.30, 47.43, 1000, 2000, 45};
    DisplayOptions options;
    options.ShowAirportName = kFlagOff;
    Drawn d;
    d.Chart(view, a, {}, options);
    const auto texts = d.canvas.Calls_Of(CallKind::TextOut);
    ASSERT_EQ(texts.size(), 60u);
    for (int i = 0; i < 60; ++i) {
        SCOPED_TRACE(i);
        const PixelPoint middle = To_Screen(view, 47.4600 - (i + 0.5) * 0.0004, lon);
        EXPECT_LE(std::abs(texts[static_cast<size_t>(i)].P1.x - middle.x), 1);
        EXPECT_LE(std::abs(texts[static_cast<size_t>(i)].P1.y - middle.y), 1);
    }
}

TEST(ChartLayers, ParkingDiscsAreOnePercentOfTheSurfaceWidthAtEveryZoom) {
    AirportRecord a = testing::Chart_Airport("LSXX", "", 47.0, 8.0);
    Add_Parking(a, "G7", 47.02, 8.01);
    Add_Parking(a, "OUT", 47.2, 8.01);  // outside the view: skipped
    struct Case {
        int16_t level;
        int32_t width;
        int32_t radius;
    };
    for (const Case& c : {Case{36, 1000, 10}, Case{55, 1000, 10}, Case{40, 2000, 20}, Case{40, 1050, 10}}) {
        Drawn d;
        const ChartView view = View_At(c.level, c.width);
        d.Chart(view, a, {});
        const auto discs = d.canvas.Calls_Of(CallKind::Ellipse);
        ASSERT_EQ(discs.size(), 1u);
        const PixelPoint p = To_Screen(view, 47.02, 8.01);
        EXPECT_EQ(discs[0].Left, p.x - c.radius);
        EXPECT_EQ(discs[0].Top, p.y + c.radius);
        EXPECT_EQ(discs[0].Right, p.x + c.radius);
        EXPECT_EQ(discs[0].Bottom, p.y - c.radius);
        EXPECT_EQ(discs[0].State.PenColour, kChartBrown);
        EXPECT_EQ(discs[0].State.FillColour, kChartBrown);
        EXPECT_EQ(discs[0].State.Fill, FillStyle::Solid);
        EXPECT_EQ(discs[0].State.PenWidth, 2);
        const auto texts = d.canvas.Calls_Of(CallKind::TextOut);
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[0].Text, "G7");
        EXPECT_EQ(texts[0].P1, p);
    }
}

TEST(ChartLayers, IlsFeatherTrailsAlongTheRunwayLineOutOfTheServedEnd) {
    // 9 degrees east variation at (47, 8): a localizer of true course 090
    // keeps 81 magnetic.
    static MagvarGrid grid{};
    grid[8 * 181 + 47 + 90] = 1820;
    AirportRecord a = testing::Chart_Airport("LSXX", "", 47.0, 8.0);
    Add_Ils(a, "IXX", 47.0, 7.95, 81, "110.3");
    EXPECT_EQ(Ils_Feather_Course(a.Ils[0], grid), 270);

    RecordingCanvas canvas(1000, 800);
    AirspaceList none;
    const ChartView view = View_At(40);
    Draw_Chart(canvas, view, a, none, DisplayOptions{}, grid);
    const auto lines = canvas.Calls_Of(CallKind::LineTo);
    ASSERT_EQ(lines.size(), 3u);
    const PixelPoint p = To_Screen(view, 47.0, 7.95);
    const MovedPoint ma = Destination_Feet(47.0, 7.95, 265, 1800);
    const MovedPoint mb = Destination_Feet(47.0, 7.95, 275, 1800);
    const PixelPoint pa = To_Screen(view, ma.Latitude, ma.Longitude);
    const PixelPoint pb = To_Screen(view, mb.Latitude, mb.Longitude);
    EXPECT_EQ(lines[0].P1, p);
    EXPECT_EQ(lines[0].P2, pa);
    EXPECT_EQ(lines[1].P1, pa);
    EXPECT_EQ(lines[1].P2, pb);
    EXPECT_EQ(lines[2].P1, pb);
    EXPECT_EQ(lines[2].P2, p);
    EXPECT_LT(pa.x, p.x);              // west of the runway end
    EXPECT_GT(pa.y, p.y);              // 265: south of the line
    EXPECT_LT(pb.y, p.y);              // 275: north of it
    EXPECT_EQ(pa.y - p.y, p.y - pb.y);  // symmetric about the runway's line
    EXPECT_EQ(lines[0].State.PenColour, kChartYellow);
    EXPECT_EQ(lines[0].State.FillColour, kChartYellow);
    EXPECT_EQ(lines[0].State.Fill, FillStyle::Solid);
    EXPECT_EQ(lines[0].State.PenWidth, 1);
    const auto texts = canvas.Calls_Of(CallKind::TextOut);
    ASSERT_EQ(texts.size(), 2u);  // the frequency, then the (empty) name
    EXPECT_EQ(texts[0].Text, "110.3 Mhz");
    EXPECT_EQ(texts[0].P1, p);
}

TEST(ChartLayers, FeatherCourseIsTheReciprocalWithinOneTurn) {
    struct Case {
        int16_t mag;
        int16_t grid_value;
        int16_t feather;
    };
    const Case cases[] = {{90, 0, 270}, {180, 0, 0}, {360, 0, 180}, {0, 0, 180}, {175, -1820, 346}, {5, 1820, 194}};
    for (const Case& c : cases) {
        static MagvarGrid grid{};
        grid[8 * 181 + 47 + 90] = c.grid_value;
        EXPECT_EQ(Ils_Feather_Course(IlsRecord{"I", 47.0, 8.0, c.mag, "110.1"}, grid), c.feather) << c.mag;
    }
}

TEST(ChartLayers, PointsOnTheViewEdgeAreNotDrawn) {
    AirportRecord a = testing::Chart_Airport("LSXX", "Edge Field", 47.1, 8.0);  // on the top edge
    Add_Ils(a, "IXX", 47.0, 8.1, 90, "110.3");                                  // on the right edge
    Add_Parking(a, "G1", 46.9, 8.0);                                            // on the bottom edge
    Drawn d;
    d.Chart(View_At(40), a, {});
    EXPECT_TRUE(d.canvas.Calls().empty());
}

TEST(ChartLayers, NameLeavesWithItsReferencePointAndNothingDrawsBelowLevelOne) {
    AirportRecord a = Small_Airport();
    a.Latitude = 48.0;  // reference point north of the view, runways still on it
    Drawn d;
    d.Chart(View_At(40), a, {});
    EXPECT_FALSE(d.Has_Text("Test Field"));
    EXPECT_EQ(d.Count(CallKind::LineTo, kChartGreen), 1u);

    Drawn none;
    none.Chart(View_At(0), Small_Airport(), Class_C_Circle());
    EXPECT_TRUE(none.canvas.Calls().empty());
}

TEST(ChartLayers, ChartLeavesTheDefaultDrawingState) {
    for (int16_t level : {9, 40}) {
        Drawn d;
        d.canvas.Set_Pen_Style(PenStyle::Dashed);
        d.canvas.Set_Fill_Style(FillStyle::Solid);
        d.Chart(View_At(level), Small_Airport(), Class_C_Circle());
        EXPECT_EQ(d.canvas.State(), DrawState{}) << level;
    }
}

TEST(ChartLayers, DrawTextTakesTheVerticalCoordinateFirst) {
    RecordingCanvas canvas(100, 100);
    Draw_Text(canvas, 30, 70, "KSEA", kChartYellow);
    ASSERT_EQ(canvas.Calls().size(), 1u);
    EXPECT_EQ(canvas.Calls()[0].P1, (PixelPoint{70, 30}));
    EXPECT_EQ(canvas.Calls()[0].State.PenColour, kChartYellow);
}

}  // namespace
}  // namespace tarmaq
