// A taxi route on the chart: its drawing, its line of text and the printed
// page that shows it.
#include "extras/taxi_route_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "chart/chart_colours.h"
#include "chart/chart_drawing.h"
#include "chart/recording_canvas.h"
#include "chart/text_metric.h"
#include "extras/label_placer.h"
#include "options/chart_print.h"
#include "testing/chart_fixtures.h"

namespace tarmaq {
namespace {

using testing::Add_Parking;
using testing::Add_Runway;
using testing::Add_Segment;
using testing::Add_Taxi_Point;

// Runway 9/27 along 47.0 north, a gate north of it joined by taxiway A to a
// point on the runway, and runway 18/36 crossed by A on the way.
AirportRecord Field() {
    AirportRecord a = testing::Chart_Airport("TEST", "Test Field", 47.0, 8.0);
    Add_Runway(a, "9", 47.0, 7.95, 90, "27", 47.0, 8.05, 270);
    Add_Runway(a, "18", 47.03, 8.02, 180, "36", 47.01, 8.02, 360);
    for (RunwayRecord& r : a.Runways) r.WidthFt = 150;
    const int32_t on_runway = Add_Taxi_Point(a, 47.0, 7.96);
    const int32_t corner = Add_Taxi_Point(a, 47.02, 7.96);
    const int32_t lane = Add_Taxi_Point(a, 47.02, 8.04);
    const int32_t gate = Add_Parking(a, "GATE A 1", 47.025, 8.04);
    Add_Segment(a, 0, on_runway, corner, "A");
    Add_Segment(a, 0, corner, lane, "A");
    Add_Segment(a, 2, lane, gate, "");
    return a;
}

ChartView View_At(int16_t level) { return {7.9, 47.1, 8.1, 46.9, 1000, 800, level}; }

ChartRoute Field_Route(const AirportRecord& field) {
    const RouteResult r = Plan_Taxi_Route(field, "GATE A 1", "9");
    EXPECT_TRUE(r.Ok()) << r.Message;
    return Chart_Route(field, r.Route);
}

TEST(TaxiRouteDrawing, TheLineReadsTheTaxiwaysTheEndAndTheRunwaysToHoldShortOf) {
    const AirportRecord field = Field();
    const ChartRoute route = Field_Route(field);
    // 18/36 is crossed, 9/27 is where the route ends: only the crossing is held short of by name.
    ASSERT_EQ(route.Route.HoldShorts.size(), 2u);
    EXPECT_EQ(route.Route.HoldShorts[0].Designation, "18/36");
    EXPECT_EQ(route.Route.HoldShorts[1].Designation, "9/27");
    EXPECT_EQ(route.Line, "Route: A -> 9, hold short 18");
    const RouteResult to_gate = Plan_Taxi_Route(field, "47.0,7.96", "GATE A 1");
    ASSERT_TRUE(to_gate.Ok()) << to_gate.Message;
    EXPECT_EQ(Route_Line(field, to_gate.Route), "Route: A -> GATE A 1, hold short 18");
}

TEST(TaxiRouteDrawing, AWideMagentaLineRedBarsAndTheLineOfText) {
    const AirportRecord field = Field();
    const ChartRoute route = Field_Route(field);
    const ChartView view = View_At(40);
    RecordingCanvas canvas(1000, 800);
    canvas.Set_Pen_Colour(kChartSilver);
    canvas.Set_Pen_Width(2);
    const DrawState before = canvas.State();
    Draw_Taxi_Route(canvas, view, route);
    EXPECT_EQ(canvas.State(), before);

    std::vector<CanvasCall> magenta, red;
    for (const CanvasCall& c : canvas.Calls_Of(CallKind::LineTo)) {
        if (c.State.PenColour == kRouteMagenta) magenta.push_back(c);
        if (c.State.PenColour == kHoldShortRed) red.push_back(c);
    }
    // Through every point of the route, as wide as a parking disc (1% of 1000 px).
    ASSERT_EQ(magenta.size(), route.Route.Points.size() - 1);
    for (size_t i = 0; i < magenta.size(); ++i) {
        const RoutePoint& p = route.Route.Points[i + 1];
        EXPECT_EQ(magenta[i].P2, To_Screen(view, p.Latitude, p.Longitude));
        EXPECT_EQ(magenta[i].State.PenWidth, 10);
    }
    // One bar per hold-short, across the way: the first crosses the
    // eastbound leg upright, about its hold-short point.
    ASSERT_EQ(red.size(), 2u);
    const PixelPoint h = To_Screen(view, route.Route.HoldShorts[0].Latitude, route.Route.HoldShorts[0].Longitude);
    EXPECT_EQ(red[0].P1.x, h.x);
    EXPECT_EQ(red[0].P2.x, h.x);
    EXPECT_EQ(std::abs(red[0].P1.y - red[0].P2.y), 30);
    EXPECT_EQ((red[0].P1.y + red[0].P2.y) / 2, h.y);

    std::vector<std::string> texts = canvas.Texts();
    EXPECT_EQ(texts, (std::vector<std::string>{"18/36", "9/27", "Route: A -> 9, hold short 18"}));
    const auto calls = canvas.Calls_Of(CallKind::TextOut);
    EXPECT_EQ(calls.back().P1, kRouteLineAt);
    EXPECT_EQ(calls.back().State.PenColour, kChartBlack);
    EXPECT_EQ(calls[0].State.PenColour, kHoldShortRed);

    // At the airspace levels only the line of text shows.
    RecordingCanvas wide(1000, 800);
    Draw_Taxi_Route(wide, View_At(20), route);
    EXPECT_EQ(wide.Texts(), std::vector<std::string>{"Route: A -> 9, hold short 18"});
    EXPECT_TRUE(wide.Calls_Of(CallKind::LineTo).empty());
}

TEST(TaxiRouteDrawing, TheRouteGoesUnderTheLayoutAndItsLabels) {
    const AirportRecord field = Field();
    const ChartRoute route = Field_Route(field);
    AirspaceList none;
    const MagvarGrid grid{};
    RecordingCanvas with(1000, 800), without(1000, 800);
    Draw_Chart(with, View_At(40), field, none, DisplayOptions{}, grid, nullptr, &route);
    Draw_Chart(without, View_At(40), field, none, DisplayOptions{}, grid);
    const auto& calls = with.Calls();
    const auto last_route = std::find_if(calls.rbegin(), calls.rend(), [](const CanvasCall& c) {
        return c.State.PenColour == kRouteMagenta || c.State.PenColour == kHoldShortRed || c.Text.rfind("Route:", 0) == 0;
    });
    ASSERT_NE(last_route, calls.rend());
    const auto first_layout = std::find_if(calls.begin(), calls.end(), [](const CanvasCall& c) {
        return c.Kind == CallKind::Ellipse || c.State.PenColour == kChartSilver || c.State.PenColour == kChartGreen;
    });
    ASSERT_NE(first_layout, calls.end());
    EXPECT_LT(calls.rend() - last_route - 1, first_layout - calls.begin());
    // After the route, the chart is the one drawn without it.
    const std::vector<CanvasCall> rest(calls.rend() - last_route + calls.begin(), calls.end());
    EXPECT_EQ(rest, without.Calls());
}

TEST(TaxiRouteDrawing, ThePrintedPageShowsTheRouteBelowTheTitleBox) {
    const AirportRecord field = Field();
    const ChartRoute route = Field_Route(field);
    AirspaceList none;
    RecordingCanvas page(4000, 3000);
    Draw_Print_Page(page, View_At(40), field, none, DisplayOptions{}, MagvarGrid{}, &route);
    const auto texts = page.Calls_Of(CallKind::TextOut);
    const auto line = std::find_if(texts.begin(), texts.end(),
                                   [](const CanvasCall& c) { return c.Text.rfind("Route: A -> 9", 0) == 0; });
    ASSERT_NE(line, texts.end());
    const TextSize t = page.Text_Extent(kPrintTitle);
    const TextSize t2 = page.Text_Extent(Print_Airport_Line(field));
    EXPECT_EQ(line->P1.x, 0);
    EXPECT_GT(line->P1.y, t.Height + t2.Height);
    const auto lines = page.Calls_Of(CallKind::LineTo);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const CanvasCall& c) {
        return c.State.PenColour == kRouteMagenta && c.State.PenWidth == 40;
    }));
}

// Decluttered, the hold-short designations are placed with the chart's other
// texts and the line of text keeps its place: on a small surface where they
// crowd the runways' ends, no two texts overlap and every one is written.
TEST(TaxiRouteDrawing, DeclutteredTheHoldShortNamesArePlacedWithTheOtherTexts) {
    const AirportRecord field = Field();
    const ChartRoute route = Field_Route(field);
    AirspaceList none;
    const MagvarGrid grid{};
    for (const int16_t level : {36, 38, 40}) {
        SCOPED_TRACE(level);
        ChartView view = View_At(level);
        view.ChartWidthPx = 300;
        view.ChartHeightPx = 240;
        RecordingCanvas plain(300, 240), decluttered(300, 240);
        Draw_Chart(plain, view, field, none, DisplayOptions{}, grid, nullptr, &route);
        DeclutterPlacer placer;
        LabelFrame frame;
        frame.Placer = &placer;
        Draw_Chart(decluttered, view, field, none, DisplayOptions{}, grid, nullptr, &route, &frame);
        std::vector<std::string> plain_texts = plain.Texts(), texts = decluttered.Texts();
        // The same taxiway's name close by is written once.
        for (auto* list : {&plain_texts, &texts}) {
            std::sort(list->begin(), list->end());
            list->erase(std::unique(list->begin(), list->end()), list->end());
        }
        EXPECT_EQ(texts, plain_texts);
        const auto calls = decluttered.Calls_Of(CallKind::TextOut);
        for (size_t i = 0; i < calls.size(); ++i) {
            if (calls[i].Text.rfind("Route:", 0) == 0) EXPECT_EQ(calls[i].P1, kRouteLineAt);
            const TextSize a = Estimate_Text_Extent(calls[i].Text);
            for (size_t j = i + 1; j < calls.size(); ++j) {
                const TextSize b = Estimate_Text_Extent(calls[j].Text);
                EXPECT_FALSE(Boxes_Overlap({calls[i].P1.x, calls[i].P1.y, a.Width, a.Height},
                                           {calls[j].P1.x, calls[j].P1.y, b.Width, b.Height}))
                    << calls[i].Text << " and " << calls[j].Text;
            }
        }
    }
}

}  // namespace
}  // namespace tarmaq
