#include "chart/chart_switch.h"

#include <gtest/gtest.h>

#include "chart/chart_drawing.h"
#include "chart/recording_canvas.h"
#include "testing/chart_fixtures.h"

namespace tarmaq {
namespace {

using testing::Add_Airspace;
using testing::Add_Runway;
using testing::Item;

AirportRecord With_Runways(const std::vector<std::pair<std::string, int32_t>>& runways) {
    AirportRecord airport = testing::Chart_Airport("ABCD", "Example Intl", 47, 8);
    for (const auto& [id, length] : runways) Add_Runway(airport, id, 47, 8, 90, "X", 47, 8.01, 270, length);
    return airport;
}

TEST(ChartSwitch, ActiveRunwayIsTheStrictlyLongestFirstOneFirst) {
    struct Case {
        std::vector<std::pair<std::string, int32_t>> runways;
        std::string active;
    };
    const Case cases[] = {
        {{{"16L", 11900}, {"16C", 9426}, {"16R", 8500}}, "16L"},
        {{{"01", 3000}, {"09", 7000}, {"27", 5000}}, "09"},
        {{{"01", 7000}, {"09", 7000}}, "01"},         // ties keep the earlier
        {{{"04", 0}, {"22", 0}}, "04"},               // all of length 0: the first
        {{{"", 0}, {"18", 0}}, "18"},                 // nothing kept yet after an empty id of length 0
        {{}, ""},                                     // no runways
    };
    for (const Case& c : cases) {
        const AirportRecord airport = With_Runways(c.runways);
        EXPECT_EQ(Pick_Active_Runway(airport), c.active);
        EXPECT_EQ(Active_Runway_Text(airport), "Active Runway: " + c.active);
    }
    EXPECT_EQ(Chart_Caption(With_Runways({})), "ABCD Chart");
}

struct TwoAirports {
    AppState state;
    DisplayOptions options;
    TwoAirports() {
        state.DepartureAirport = With_Runways({{"16L", 11900}});
        state.DestinationAirport = testing::Chart_Airport("EFGH", "Other Field", -33.9, 151.2);
        Add_Airspace(state.DepartureAirspaces, kClassC, {Item(kCentre, 47, 8), Item(kCircle, 0, 0, 0)});
        Add_Airspace(state.DestinationAirspaces, kClassB, {Item(kCentre, -33.9, 151.2), Item(kCircle, 0, 0, 30)});
        Add_Airspace(state.DestinationAirspaces, kClassD, {Item(kCentre, -33.9, 151.2), Item(kCircle, 0, 0, 5)});
    }
};

TEST(ChartSwitch, SwitchCopiesTheChosenAirportAndTurnsFollowOff) {
    TwoAirports t;
    t.options.ShowIls = kFlagOff;
    ChartTexts texts = Switch_Chart(t.state, t.options, ChartChoice::Destination);
    EXPECT_EQ(t.state.ChartAirport, t.state.DestinationAirport);
    EXPECT_EQ(t.state.ChartAirspaces, t.state.DestinationAirspaces);
    EXPECT_EQ(t.state.ChartAirspaces.Count, 2);
    EXPECT_EQ(texts.Caption, "EFGH Chart");
    EXPECT_EQ(texts.ActiveRunway, "Active Runway: ");
    EXPECT_EQ(t.options.FollowAircraft, kFlagOff);
    EXPECT_EQ(t.options.ShowIls, kFlagOff);  // other options untouched
    EXPECT_EQ(t.options.ShowTaxiways, kFlagOn);

    t.options.FollowAircraft = kFlagOn;
    texts = Switch_Chart(t.state, t.options, ChartChoice::Departure);
    EXPECT_EQ(t.state.ChartAirport, t.state.DepartureAirport);
    EXPECT_EQ(texts.Caption, "ABCD Chart");
    EXPECT_EQ(texts.ActiveRunway, "Active Runway: 16L");
    EXPECT_EQ(t.options.FollowAircraft, kFlagOff);

    // Switching to the chart already shown does the same again.
    t.options.FollowAircraft = kFlagOn;
    EXPECT_EQ(Switch_Chart(t.state, t.options, ChartChoice::Departure).Caption, "ABCD Chart");
    EXPECT_EQ(t.options.FollowAircraft, kFlagOff);
}

TEST(ChartSwitch, OpeningKeepsTheOptionsAndRepairsReachOnlyTheChartCopy) {
    TwoAirports t;
    const ChartTexts texts = Show_Chart_Of(t.state, ChartChoice::Departure);
    EXPECT_EQ(texts.ActiveRunway, "Active Runway: 16L");
    EXPECT_EQ(t.options.FollowAircraft, kFlagOn);

    static const MagvarGrid grid{};
    RecordingCanvas canvas(800, 600);
    const ChartView view{7, 48, 9, 46, 800, 600, 9};
    Draw_Chart(canvas, view, t.state.ChartAirport, t.state.ChartAirspaces, t.options, grid);
    EXPECT_EQ(canvas.Calls_Of(CallKind::Ellipse).size(), 1u);
    EXPECT_EQ(t.state.ChartAirspaces.Items[0].Points[1].Radius, 1);
    EXPECT_EQ(t.state.DepartureAirspaces.Items[0].Points[1].Radius, 0);

    // The next switch starts again from the unrepaired original.
    Switch_Chart(t.state, t.options, ChartChoice::Departure);
    EXPECT_EQ(t.state.ChartAirspaces.Items[0].Points[1].Radius, 0);
}

}  // namespace
}  // namespace tarmaq
