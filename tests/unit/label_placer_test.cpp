#include "extras/label_placer.h"

#include <gtest/gtest.h>

#include <string>

#include "chart/chart_drawing.h"
#include "chart/plane_marker.h"
#include "chart/recording_canvas.h"
#include "testing/chart_fixtures.h"
#include "testing/label_check.h"

namespace tarmaq {
namespace {

using testing::Add_Parking;
using testing::Add_Runway;
using testing::Add_Segment;
using testing::Add_Taxi_Point;

constexpr double kLat = 47.45, kLon = -122.3;

// A synthetic dense apron: five rows of 16 gates 60 m apart along three
// taxilanes, a parallel taxiway with connectors, two runways crossing near
// it, each gate joined to its lane.
AirportRecord Dense_Apron() {
    AirportRecord a = testing::Chart_Airport("DENS", "Dense Apron Field", kLat, kLon);
    constexpr int kGates = 16;
    constexpr double kGateStep = 0.0008;  // about 60 m of longitude
    constexpr double kRowStep = 0.0012;   // about 130 m of latitude
    const double west = kLon - kGates / 2 * kGateStep;
    for (int lane = 0; lane < 3; ++lane) {
        const double lat = kLat + lane * 2 * kRowStep;
        const std::string name = std::string("T") + static_cast<char>('1' + lane);
        int32_t last = Add_Taxi_Point(a, lat, west);
        for (int g = 0; g < kGates; ++g) {
            const int32_t here = Add_Taxi_Point(a, lat, west + (g + 1) * kGateStep);
            Add_Segment(a, 0, last, here, name);
            last = here;
            for (int side = -1; side <= 1; side += 2) {
                if (lane == 0 && side < 0) continue;
                const int row = lane * 2 + (side > 0 ? 0 : -1);
                const std::string gate =
                    "GATE " + std::string(1, static_cast<char>('A' + row)) + " " + std::to_string(g + 1);
                const int32_t spot = Add_Parking(a, gate, lat + side * kRowStep * 0.6, west + (g + 1) * kGateStep);
                Add_Segment(a, 2, here, spot, "");
            }
        }
    }
    // The parallel taxiway south of the apron, joined to each lane's west end.
    const double south = kLat - 0.002;
    int32_t last = Add_Taxi_Point(a, south, west - 0.002);
    for (int i = 1; i <= 12; ++i) {
        const int32_t here = Add_Taxi_Point(a, south, west - 0.002 + i * 0.0025);
        Add_Segment(a, 0, last, here, "A");
        last = here;
    }
    for (int lane = 0; lane < 3; ++lane) {
        const int32_t from = Add_Taxi_Point(a, south, west);
        Add_Segment(a, 0, from, lane * (kGates + 1), "A" + std::to_string(lane + 1));
    }
    Add_Runway(a, "9", south - 0.0015, kLon - 0.02, 90, "27", south - 0.0015, kLon + 0.02, 270, 9000);
    Add_Runway(a, "16", kLat + 0.012, kLon + 0.004, 160, "34", kLat - 0.012, kLon + 0.006, 340, 8000);
    testing::Add_Ils(a, "I9", south - 0.0015, kLon - 0.02, 90, "110.5");
    return a;
}

struct TableCase {
    const char* Airport;
    int16_t Level;
    int32_t Width, Height;
    // The share of the seed's distinct texts to keep; 0 where the gates are
    // closer than their names are tall (a few pixels apart).
    double MinKept;
};

const AirportRecord& Airport_Named(const std::string& name) {
    static const AirportRecord apron = Dense_Apron();
    static const AirportRecord large = testing::Generated_Airport(kLat, kLon, 40, 320, 12);
    static const AirportRecord largest = testing::Generated_Airport(kLat, kLon, 70, 560, 12);
    return name == "apron" ? apron : name == "large" ? large : largest;
}

TEST(DeclutteredLabels, NoTwoBoxesOverlapAndEveryNameAndRunwayEndIsKept) {
    const TableCase cases[] = {
        {"apron", 36, 800, 600, 0},     {"apron", 39, 800, 600, 0.9},   {"apron", 38, 1280, 960, 0.9},
        {"apron", 40, 1024, 768, 0.9},  {"apron", 42, 1024, 768, 0.9},  {"large", 38, 1024, 768, 0},
        {"large", 42, 1280, 960, 0},    {"largest", 40, 1280, 960, 0},  {"largest", 36, 800, 600, 0},
    };
    for (const TableCase& c : cases) {
        SCOPED_TRACE(std::string(c.Airport) + " at level " + std::to_string(c.Level) + " on " +
                     std::to_string(c.Width) + "x" + std::to_string(c.Height));
        const AirportRecord& airport = Airport_Named(c.Airport);
        const testing::LabelCheck check =
            testing::Check_Labels(airport, testing::Chart_View_At(kLat, kLon, c.Level, c.Width, c.Height));
        // The case is a crowded one: the layers' own places overlap.
        EXPECT_GT(check.SeedOverlaps, 0);
        EXPECT_EQ(check.Overlaps, 0) << check.FirstOverlap;
        EXPECT_EQ(check.NamesOnRunways, 0);
        EXPECT_TRUE(check.MissingTaxiwayNames.empty()) << check.MissingTaxiwayNames.front();
        EXPECT_TRUE(check.MissingRunwayEnds.empty()) << check.MissingRunwayEnds.front();
        EXPECT_GE(check.Kept(), c.MinKept) << check.KeptDistinct << " of " << check.SeedDistinct;
    }
}

// A damaged record's runway whose far end lies half the world away: at the
// closest zoom that end's pixel is at the end of the 32-bit range, and the
// near end's text is still placed, the far one's is not brought in.
TEST(DeclutteredLabels, AFarAwayRunwayEndIsLeftWhereItIs) {
    AirportRecord a = testing::Chart_Airport("FARR", "Far Field", kLat, kLon);
    Add_Runway(a, "9", kLat, kLon, 90, "27", -kLat, kLon + 179, 270);
    const int32_t p = Add_Taxi_Point(a, kLat, kLon + 0.0001);
    const int32_t q = Add_Taxi_Point(a, -kLat, kLon - 179);
    Add_Segment(a, 0, p, q, "Z");
    const testing::LabelCheck check = testing::Check_Labels(a, testing::Chart_View_At(kLat, kLon, 55, 800, 600));
    EXPECT_EQ(check.Overlaps, 0) << check.FirstOverlap;
    EXPECT_TRUE(check.MissingRunwayEnds.empty()) << check.MissingRunwayEnds.front();
    EXPECT_EQ(check.SeedTexts, check.Texts);
}

// The aircraft among the gates and on a runway's end: its text is always
// written, and still nothing overlaps.
TEST(DeclutteredLabels, TheAircraftsTextIsWrittenWhereNothingElseIs) {
    const testing::PlanePosition planes[] = {
        {kLat + 0.0009 * 0.6, kLon, 90},             // on a row of gates
        {kLat - 0.0035, kLon - 0.02 + 0.0001, 270},  // at runway 9's end
        {kLat + 0.0018, kLon - 0.003, 0},            // on a taxilane
    };
    for (const auto& plane : planes) {
        SCOPED_TRACE(std::to_string(plane.Latitude) + "," + std::to_string(plane.Longitude));
        const testing::LabelCheck check =
            testing::Check_Labels(Airport_Named("apron"), testing::Chart_View_At(kLat, kLon, 39, 800, 600), {}, plane);
        EXPECT_TRUE(check.PlaneShown);
        EXPECT_EQ(check.Overlaps, 0) << check.FirstOverlap;
        EXPECT_TRUE(check.MissingRunwayEnds.empty()) << check.MissingRunwayEnds.front();
    }
}

struct Frame {
    // Each text written, with its place.
    std::vector<std::string> Calls;
    LabelPlace Plane;
};

Frame Draw(DeclutterPlacer& placer, const ChartView& view, double plane_lat, double plane_lon) {
    static const MagvarGrid grid{};
    AirspaceList none;
    RecordingCanvas canvas(view.ChartWidthPx, view.ChartHeightPx);
    LabelFrame frame;
    frame.Placer = &placer;
    frame.HasAircraft = Your_Plane_Text(view, true, plane_lat, plane_lon, frame.Aircraft);
    Draw_Chart(canvas, view, Airport_Named("apron"), none, DisplayOptions{}, grid, nullptr, nullptr, &frame);
    Frame out{{}, frame.AircraftPlace};
    for (const CanvasCall& call : canvas.Calls_Of(CallKind::TextOut))
        out.Calls.push_back(call.Text + " at " + std::to_string(call.P1.x) + "," + std::to_string(call.P1.y));
    return out;
}

// The window redraws each second with the aircraft moving: the other texts
// keep their places, found once, while the view stays; a new view places
// them afresh.
TEST(DeclutteredLabels, PlacesAreKeptWhileTheViewStaysAndTheAircraftMoves) {
    DeclutterPlacer placer;
    ChartView view = testing::Chart_View_At(kLat, kLon, 39, 800, 600);
    // North-west of the apron, where no text is.
    const Frame first = Draw(placer, view, kLat + 0.012, kLon - 0.025);
    const Frame moved = Draw(placer, view, kLat + 0.0122, kLon - 0.0245);
    EXPECT_EQ(placer.Placings(), 1);
    EXPECT_EQ(first.Calls, moved.Calls);
    EXPECT_TRUE(first.Plane.Shown);
    EXPECT_TRUE(moved.Plane.Shown);
    EXPECT_NE(first.Plane.At, moved.Plane.At);

    ASSERT_TRUE(Zoom_In(view));
    const Frame zoomed = Draw(placer, view, kLat + 0.0002, kLon + 0.0004);
    EXPECT_EQ(placer.Placings(), 2);
    EXPECT_NE(zoomed.Calls, moved.Calls);
    // A fresh placer finds the same places: they depend on the frame alone.
    DeclutterPlacer fresh;
    EXPECT_EQ(Draw(fresh, view, kLat + 0.0002, kLon + 0.0004).Calls, zoomed.Calls);
}

// Without a placer each layer writes its texts where and when it draws them:
// a frame with an empty label frame is the chart drawn without one, call for
// call.
TEST(DeclutteredLabels, WithoutAPlacerTheChartIsDrawnAsItAlwaysWas) {
    static const MagvarGrid grid{};
    AirspaceList none;
    const ChartView view = testing::Chart_View_At(kLat, kLon, 38, 800, 600);
    RecordingCanvas plain(800, 600), framed(800, 600);
    Draw_Chart(plain, view, Airport_Named("apron"), none, DisplayOptions{}, grid);
    LabelFrame frame;
    Draw_Chart(framed, view, Airport_Named("apron"), none, DisplayOptions{}, grid, nullptr, nullptr, &frame);
    EXPECT_EQ(plain.Calls(), framed.Calls());
    ASSERT_FALSE(plain.Texts().empty());
    // A text comes before the last line: written as its layer draws it.
    const std::vector<CanvasCall>& calls = plain.Calls();
    size_t first_text = calls.size(), last_line = 0;
    for (size_t i = 0; i < calls.size(); ++i) {
        if (calls[i].Kind == CallKind::TextOut) first_text = std::min(first_text, i);
        if (calls[i].Kind == CallKind::LineTo) last_line = i;
    }
    EXPECT_LT(first_text, last_line);
}

// A text whose own place lies under what will cover the chart (a printed
// page's title box) goes beside it; nothing else moves.
TEST(DeclutteredLabels, TextsKeepOutOfCoveredAreas) {
    ChartLabels labels;
    labels.Texts.push_back({LabelKind::RunwayEnd, {10, 10}, {}, {}, 0, {}, "16L"});
    labels.Texts.push_back({LabelKind::RunwayEnd, {200, 100}, {}, {}, 0, {}, "34R"});
    labels.Covered.push_back({0, 0, 80, 30});
    RecordingCanvas canvas(400, 300);
    DeclutterPlacer placer;
    LabelPlace no_aircraft;
    const std::vector<LabelPlace> places = placer.Place(canvas, labels, nullptr, no_aircraft);
    ASSERT_EQ(places.size(), 2u);
    ASSERT_TRUE(places[0].Shown);
    const TextSize size = canvas.Text_Extent("16L");
    EXPECT_FALSE(Boxes_Overlap({places[0].At.x, places[0].At.y, size.Width, size.Height}, {0, 0, 80, 30}))
        << places[0].At.x << "," << places[0].At.y;
    EXPECT_TRUE(places[1].Shown);
    EXPECT_EQ(places[1].At, (PixelPoint{200, 100}));
    EXPECT_FALSE(no_aircraft.Shown);
}

TEST(PixelMask, BoxesAcrossWordBoundariesAreFreeUntilTaken) {
    PixelMask mask;
    mask.Reset(-10, -5, 200, 50);
    const TextBox taken{60, 3, 10, 4};  // pixels 70..79 of the mask's rows: across a word's end
    mask.Take(taken);
    const struct {
        TextBox Box;
        bool Free;
    } cases[] = {
        {{50, 3, 10, 4}, true},     // ends just left of it
        {{51, 3, 10, 4}, false},    // shares its first column
        {{69, 6, 1, 1}, false},     // its last pixel
        {{70, 3, 50, 4}, true},     // starts just right of it
        {{60, 7, 10, 3}, true},     // just below
        {{0, 0, 150, 20}, false},   // covers it, across three words
        {{-10, -5, 60, 8}, true},   // the mask's corner
        {{60, 3, 0, 4}, true},      // an empty box takes nothing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.Box.X) + "," + std::to_string(c.Box.Y) + " " + std::to_string(c.Box.W));
        EXPECT_EQ(mask.Free(c.Box), c.Free);
        EXPECT_TRUE(mask.Covers(c.Box));
    }
    EXPECT_FALSE(mask.Covers({185, 0, 10, 4}));
    EXPECT_FALSE(mask.Covers({0, -6, 10, 4}));

    // A line far longer than the mask takes only what it crosses.
    mask.Reset(0, 0, 100, 100);
    mask.Take_Line({-2000000000, 50}, {2000000000, 50}, 2);
    EXPECT_FALSE(mask.Free({10, 48, 1, 1}));
    EXPECT_FALSE(mask.Free({99, 52, 1, 1}));
    EXPECT_TRUE(mask.Free({0, 0, 100, 47}));
    EXPECT_TRUE(mask.Free({0, 53, 100, 47}));
}

}  // namespace
}  // namespace tarmaq
