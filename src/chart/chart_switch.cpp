#include "chart/chart_switch.h"

#include <algorithm>

namespace tarmaq {

std::string Pick_Active_Runway(const AirportRecord& airport) {
    std::string id;
    int32_t length = 0;
    const auto count = static_cast<size_t>(std::max(airport.RunwayCount, 0));
    for (size_t i = 0; i < count && i < airport.Runways.size(); ++i) {
        const RunwayRecord& runway = airport.Runways[i];
        if ((id.empty() && length == 0) || runway.LengthFt > length) {
            id = runway.PrimaryId;
            length = runway.LengthFt;
        }
    }
    return id;
}

std::string Active_Runway_Text(const AirportRecord& airport) { return "Active Runway: " + Pick_Active_Runway(airport); }

std::string Chart_Caption(const AirportRecord& airport) { return airport.Icao + " Chart"; }

ChartTexts Show_Chart_Of(AppState& state, ChartChoice choice) {
    const bool departure = choice == ChartChoice::Departure;
    state.ChartAirport = departure ? state.DepartureAirport : state.DestinationAirport;
    state.ChartAirspaces = departure ? state.DepartureAirspaces : state.DestinationAirspaces;
    return {Chart_Caption(state.ChartAirport), Active_Runway_Text(state.ChartAirport)};
}

ChartTexts Switch_Chart(AppState& state, DisplayOptions& options, ChartChoice choice) {
    options.FollowAircraft = kFlagOff;
    return Show_Chart_Of(state, choice);
}

}  // namespace tarmaq
