// A flight for the stand-in simulator: a few timed samples of position, heading
// and altimeter setting, read from a small text file and interpolated between.
//
// One sample a line: time in seconds, latitude, longitude (degrees, north and
// east positive), true heading (degrees) and pressure (millibars), separated by
// blanks. "#" starts a comment; blank lines are skipped. Times increase.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "simlink/ipc_server.h"

namespace tarmaq {

struct FlightPoint {
    double TimeS = 0;
    AircraftSample Sample;
};

struct ScriptedFlight {
    std::vector<FlightPoint> Points;
};

// Nullopt with a message naming the line when the text is not a flight.
std::optional<ScriptedFlight> Parse_Flight_Script(const std::string& text, std::string& error);
// The aircraft at time t: the first sample before the start, the last after the
// end, otherwise between its two neighbours (heading and longitude the short way
// round).
AircraftSample Flight_At(const ScriptedFlight& flight, double t);
double Flight_Duration(const ScriptedFlight& flight);

}  // namespace tarmaq
