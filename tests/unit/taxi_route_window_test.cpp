// The "Taxi Route" window's behaviour over a fake view, on a chart window
// over a fake screen, and the chart window that keeps the route.
#include "extras/taxi_route_window.h"

#include <gtest/gtest.h>

#include "app/app_state.h"
#include "chart/chart_window.h"
#include "extras/taxi_route_drawing.h"
#include "testing/chart_fixtures.h"
#include "testing/fake_chart_screen.h"

namespace tarmaq {
namespace {

using testing::Add_Parking;
using testing::Add_Runway;
using testing::Add_Segment;
using testing::Add_Taxi_Point;

struct FakeRouteView : TaxiRouteView {
    std::vector<std::string> Log, From, To, Messages;
    int FromSelected = -1, ToSelected = -1;
    std::string Via;
    bool Shown = false;
    void Show_Window() override { Shown = true; }
    void Close_Window() override { Shown = false; }
    void Place_Topmost_Top_Left() override { Log.push_back("topmost"); }
    void Set_From_Items(const std::vector<std::string>& items, int selected) override {
        From = items;
        FromSelected = selected;
    }
    void Set_To_Items(const std::vector<std::string>& items, int selected) override {
        To = items;
        ToSelected = selected;
    }
    void Set_Via_Text(const std::string& text) override { Via = text; }
    int From_Selection() override { return FromSelected; }
    int To_Selection() override { return ToSelected; }
    std::string Via_Text() override { return Via; }
    void Message_Box(const std::string& text, MessageIcon) override { Messages.push_back(text); }
};

struct FakeTimers : ChartTimers {
    std::vector<bool> Changes;
    void Set_Chart_Timers(bool enabled) override { Changes.push_back(enabled); }
};

struct Link : ChartLink {
    bool Opens = false;
    void Link_Initialize() override {}
    bool Link_Open() override { return Opens; }
    void Link_Close() override {}
};

// Runway 9/27 along 47.0 north with taxiway A beside it, 0.005 degrees north,
// joined to both ends by A1 and A2, and two gates north of A.
AirportRecord Field() {
    AirportRecord a = testing::Chart_Airport("TEST", "Test Field", 47.0, 8.0);
    Add_Runway(a, "9", 47.0, 7.96, 90, "27", 47.0, 8.04, 270);
    a.Runways[0].WidthFt = 150;
    const int32_t w = Add_Taxi_Point(a, 47.005, 7.96), m = Add_Taxi_Point(a, 47.005, 8.0),
                  e = Add_Taxi_Point(a, 47.005, 8.04);
    const int32_t rw = Add_Taxi_Point(a, 47.0, 7.96), re = Add_Taxi_Point(a, 47.0, 8.04);
    Add_Segment(a, 0, w, m, "A");
    Add_Segment(a, 0, m, e, "A");
    Add_Segment(a, 0, w, rw, "A1");
    Add_Segment(a, 0, e, re, "A2");
    Add_Segment(a, 2, m, Add_Parking(a, "GATE A 1", 47.008, 8.0), "");
    Add_Segment(a, 2, e, Add_Parking(a, "GATE A 2", 47.008, 8.04), "");
    return a;
}

struct RouteWindowRig : ::testing::Test {
    AppState app;
    std::vector<std::string> log;
    testing::FakeChartScreen screen{log};
    Link link;
    ChartWindow chart{app, screen, link};
    FakeRouteView view;
    FakeTimers timers;
    TaxiRouteWindow window{app, view, timers};

    void Load(bool link_opens) {
        app.DepartureAirport = Field();
        app.DestinationAirport = testing::Chart_Airport("KPDX", "Portland Intl", 45.59, -122.6);
        link.Opens = link_opens;
        chart.Form_Load();
        while (chart.View().ZoomLevel < 40) chart.Command2_Click();
    }
    bool Chart_Shows(const std::string& text) const {
        return std::find(screen.LastTexts.begin(), screen.LastTexts.end(), text) != screen.LastTexts.end();
    }
};

TEST_F(RouteWindowRig, OkDrawsTheRouteOfTheChosenEndsAndClosesTheWindow) {
    Load(false);
    window.Open(chart);
    EXPECT_TRUE(view.Shown);
    EXPECT_EQ(view.Log, std::vector<std::string>{"topmost"});
    EXPECT_EQ(timers.Changes, std::vector<bool>{false});
    // Without the simulator there is no aircraft to start from.
    EXPECT_EQ(view.From, (std::vector<std::string>{"GATE A 1", "GATE A 2"}));
    EXPECT_EQ(view.To, (std::vector<std::string>{"9", "27", "GATE A 1", "GATE A 2"}));
    EXPECT_EQ(view.FromSelected, 0);
    EXPECT_EQ(view.ToSelected, 0);

    view.ToSelected = 1;  // 27
    view.Via = "A, A2";
    window.Ok_Click();
    EXPECT_TRUE(view.Messages.empty());
    EXPECT_FALSE(view.Shown);
    EXPECT_FALSE(window.Is_Open());
    EXPECT_EQ(timers.Changes, (std::vector<bool>{false, true}));
    ASSERT_NE(chart.Route(), nullptr);
    EXPECT_EQ(chart.Route()->Line, "Route: A A2 -> 27");
    EXPECT_TRUE(Chart_Shows("Route: A A2 -> 27"));

    // The list typed last is there again; Clear Taxi Route takes the route away.
    window.Open(chart);
    EXPECT_EQ(view.Via, "A, A2");
    window.Cancel_Click();
    EXPECT_NE(chart.Route(), nullptr);
    chart.Menu_Click(ChartMenuId::ex_clear_route);
    EXPECT_EQ(chart.Route(), nullptr);
    EXPECT_FALSE(Chart_Shows("Route: A A2 -> 27"));
}

TEST_F(RouteWindowRig, TheAircraftPositionIsTakenOnceWhileTheLinkIsOpen) {
    Load(true);
    ASSERT_TRUE(chart.Sim_Connected());
    app.PlaneLat = 47.0051;
    app.PlaneLon = 7.9601;  // by A's west end
    window.Open(chart);
    ASSERT_EQ(view.From, (std::vector<std::string>{kAircraftPositionItem, "GATE A 1", "GATE A 2"}));
    EXPECT_EQ(view.FromSelected, 0);
    view.ToSelected = 0;  // 9
    window.Ok_Click();
    ASSERT_NE(chart.Route(), nullptr);
    const std::vector<RoutePoint> points = chart.Route()->Route.Points;
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0].TaxiPoint, 0);
    EXPECT_EQ(chart.Route()->Line, "Route: A1 -> 9");
    // The aircraft moves on: the route stays as it was planned.
    app.PlaneLat = 47.005;
    app.PlaneLon = 8.04;
    chart.Chart_Refresher_Timer();
    EXPECT_EQ(chart.Route()->Route.Points.size(), points.size());
    EXPECT_EQ(chart.Route()->Route.Points[0].TaxiPoint, 0);
}

TEST_F(RouteWindowRig, ARouteThatCannotBePlannedIsSaidAndTheWindowStays) {
    Load(false);
    window.Open(chart);
    view.Via = "A Q7";
    window.Ok_Click();
    ASSERT_EQ(view.Messages.size(), 1u);
    EXPECT_NE(view.Messages[0].find("\"Q7\""), std::string::npos) << view.Messages[0];
    view.Via = "A2 A";  // A2 is not reached from the gate first
    window.Ok_Click();
    ASSERT_EQ(view.Messages.size(), 2u);
    EXPECT_NE(view.Messages[1].find("reaches no taxiway A2"), std::string::npos) << view.Messages[1];
    view.FromSelected = -1;
    window.Ok_Click();
    ASSERT_EQ(view.Messages.size(), 3u);
    EXPECT_EQ(view.Messages[2], kTaxiRouteNoStartMessage);
    view.FromSelected = 0;
    view.ToSelected = 7;
    window.Ok_Click();
    ASSERT_EQ(view.Messages.size(), 4u);
    EXPECT_EQ(view.Messages[3], kTaxiRouteNoEndMessage);
    EXPECT_TRUE(window.Is_Open());
    EXPECT_EQ(chart.Route(), nullptr);
    EXPECT_EQ(timers.Changes, std::vector<bool>{false});
    // Closed by its close box: the chart's timers run again; a second unload does nothing.
    window.Form_Unload();
    window.Form_Unload();
    EXPECT_EQ(timers.Changes, (std::vector<bool>{false, true}));
    window.Ok_Click();
    EXPECT_EQ(chart.Route(), nullptr);
}

TEST_F(RouteWindowRig, AnAirportWithoutRunwaysOrGatesOffersNothingToChoose) {
    Load(false);
    chart.dst_airpt_chrt_Click();
    window.Open(chart);
    EXPECT_TRUE(view.From.empty());
    EXPECT_TRUE(view.To.empty());
    EXPECT_EQ(view.FromSelected, -1);
    window.Ok_Click();
    EXPECT_EQ(view.Messages, std::vector<std::string>{kTaxiRouteNoStartMessage});
}

TEST_F(RouteWindowRig, TheRouteStaysThroughZoomRecentringAndRefreshAndGoesWithTheAirport) {
    Load(false);
    const std::string line = "Route: A A2 -> 27";
    const RouteResult r = Plan_Taxi_Route(app.ChartAirport, "GATE A 1", "27");
    ASSERT_TRUE(r.Ok()) << r.Message;
    EXPECT_EQ(chart.Route(), nullptr);
    EXPECT_FALSE(Chart_Shows(line));

    chart.Set_Route(Chart_Route(app.ChartAirport, r.Route));
    EXPECT_TRUE(Chart_Shows(line));  // drawn at once
    chart.Command2_Click();
    EXPECT_TRUE(Chart_Shows(line));
    chart.Command4_Click();
    chart.Center_Airport(8.01, 47.01);
    EXPECT_TRUE(Chart_Shows(line));
    chart.Chart_Refresher_Timer();
    EXPECT_TRUE(Chart_Shows(line));
    chart.Clear_Route();
    EXPECT_EQ(chart.Route(), nullptr);
    EXPECT_FALSE(Chart_Shows(line));

    chart.Set_Route(Chart_Route(app.ChartAirport, r.Route));
    chart.dst_airpt_chrt_Click();
    EXPECT_EQ(chart.Route(), nullptr);
    chart.Chart_Refresher_Timer();
    EXPECT_FALSE(Chart_Shows(line));
    chart.dp_airpt_chrt_Click();
    EXPECT_EQ(chart.Route(), nullptr);
}

}  // namespace
}  // namespace tarmaq
