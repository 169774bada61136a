#include "extras/taxi_route_window.h"

#include <algorithm>

#include "app/app_state.h"
#include "chart/chart_window.h"
#include "extras/taxi_route_drawing.h"

namespace tarmaq {

namespace {

template <class T>
size_t Filled(const std::vector<T>& list, int32_t count) {
    return std::min(list.size(), static_cast<size_t>(std::max<int32_t>(count, 0)));
}

}  // namespace

TaxiRouteWindow::TaxiRouteWindow(AppState& app, TaxiRouteView& view, ChartTimers& chart_timers)
    : app_(app), view_(view), window_(chart_timers) {}

void TaxiRouteWindow::Open(ChartWindow& chart) {
    chart_ = &chart;
    const bool load = window_.Open();
    const AirportRecord& airport = app_.ChartAirport;
    from_.clear();
    to_.clear();
    std::vector<std::string> from_items, to_items;
    // The aircraft's position, while there is one to take.
    from_aircraft_ = chart.Sim_Connected();
    if (from_aircraft_) {
        RouteEnd aircraft;
        aircraft.What = RouteEnd::Kind::Position;
        from_.push_back(aircraft);
        from_items.push_back(kAircraftPositionItem);
    }
    const size_t runways = Filled(airport.Runways, airport.RunwayCount);
    for (size_t r = 0; r < runways; ++r) {
        for (bool primary : {true, false}) {
            RouteEnd end;
            end.What = RouteEnd::Kind::RunwayEnd;
            end.Runway = static_cast<int32_t>(r);
            end.Primary = primary;
            to_.push_back(end);
            to_items.push_back(primary ? airport.Runways[r].PrimaryId : airport.Runways[r].ReciprocalId);
        }
    }
    const size_t spots = Filled(airport.Parking, airport.ParkingCount);
    for (size_t i = 0; i < spots; ++i) {
        RouteEnd spot;
        spot.Parking = static_cast<int32_t>(i);
        from_.push_back(spot);
        to_.push_back(spot);
        from_items.push_back(airport.Parking[i].Label);
        to_items.push_back(airport.Parking[i].Label);
    }
    view_.Show_Window();
    if (load) view_.Place_Topmost_Top_Left();
    view_.Set_From_Items(from_items, from_items.empty() ? -1 : 0);
    view_.Set_To_Items(to_items, to_items.empty() ? -1 : 0);
    view_.Set_Via_Text(via_);
}

void TaxiRouteWindow::Ok_Click() {
    if (!window_.Is_Open() || !chart_) return;
    const int from = view_.From_Selection(), to = view_.To_Selection();
    if (from < 0 || static_cast<size_t>(from) >= from_.size()) {
        view_.Message_Box(kTaxiRouteNoStartMessage, MessageIcon::Exclamation);
        return;
    }
    if (to < 0 || static_cast<size_t>(to) >= to_.size()) {
        view_.Message_Box(kTaxiRouteNoEndMessage, MessageIcon::Exclamation);
        return;
    }
    via_ = view_.Via_Text();
    RouteEnd start = from_[static_cast<size_t>(from)];
    // The aircraft where it is now; the route is not planned again as it moves.
    if (start.What == RouteEnd::Kind::Position) {
        start.Latitude = app_.PlaneLat;
        start.Longitude = app_.PlaneLon;
    }
    const RouteResult result = Plan_Taxi_Route(app_.ChartAirport, start, to_[static_cast<size_t>(to)], Split_Via(via_));
    if (!result.Ok()) {
        view_.Message_Box(result.Message, MessageIcon::Exclamation);
        return;
    }
    chart_->Set_Route(Chart_Route(app_.ChartAirport, result.Route));
    window_.Close([this] { view_.Close_Window(); });
}

void TaxiRouteWindow::Cancel_Click() { window_.Close([this] { view_.Close_Window(); }); }

void TaxiRouteWindow::Form_Unload() { window_.Close(); }

}  // namespace tarmaq
