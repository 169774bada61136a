// What the chart window does to its data when it opens on an airport or
// switches between the departure and the destination: the chart copies, the
// runway shown as active and the caption.
#pragma once

#include <string>

#include "app/app_state.h"
#include "model/airport_record.h"
#include "options/display_options.h"

namespace tarmaq {

enum class ChartChoice { Departure, Destination };

struct ChartTexts {
    std::string Caption;       // window caption, "KSEA Chart"
    std::string ActiveRunway;  // "Active Runway: 16L"
};

// PrimaryId of the strictly longest runway; the first one is taken while
// nothing is kept yet, ties keep the earlier. Empty without runways.
std::string Pick_Active_Runway(const AirportRecord& airport);
std::string Active_Runway_Text(const AirportRecord& airport);
std::string Chart_Caption(const AirportRecord& airport);

// Deep copies of the chosen airport and its airspace list into ChartAirport and
// ChartAirspaces, so repairs made while drawing never reach the originals.
ChartTexts Show_Chart_Of(AppState& state, ChartChoice choice);
// The menu switch: Follow Aircraft goes off (the chart stays on the airport),
// then as Show_Chart_Of. Zoom and the other options are untouched.
ChartTexts Switch_Chart(AppState& state, DisplayOptions& options, ChartChoice choice);

}  // namespace tarmaq
