// Taxi routes over an airport's own network: from a parking spot or a
// position to a runway end or a parking spot, the shortest way by ground
// length, or the shortest way that takes a list of taxiways in order. The
// route names its taxiways and every runway it crosses or enters, with the
// point where it first does: where to hold short.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/airport_record.h"

namespace tarmaq {

// Beyond half its width, how far from a runway's centre line a point still
// counts as on the runway.
inline constexpr double kRunwayMarginFt = 50;

// Where a route starts or ends.
struct RouteEnd {
    enum class Kind : uint8_t { Parking, Position, RunwayEnd };
    Kind What = Kind::Parking;
    int32_t Parking = -1;  // index into Parking
    double Latitude = 0, Longitude = 0;  // a position
    int32_t Runway = -1;   // index into Runways
    bool Primary = true;   // which end of it
};

struct RoutePoint {
    double Latitude = 0;
    double Longitude = 0;
    // The taxi point or parking spot the route passes (-1 for neither).
    int32_t TaxiPoint = -1;
    int32_t Parking = -1;
};

struct HoldShort {
    int32_t Runway = -1;
    std::string Designation;  // "16C/34C"
    // Where the route first comes within the runway's width plus the margin.
    double Latitude = 0, Longitude = 0;
    // On the leg from Points[Leg] to Points[Leg + 1].
    size_t Leg = 0;
};

struct TaxiRoute {
    std::vector<RoutePoint> Points;
    // The taxiways in order, a run of one name once; a runway taken by its
    // runway paths shows as its designation.
    std::vector<std::string> Taxiways;
    std::vector<HoldShort> HoldShorts;
    double LengthFt = 0;
    // The runway end the route stops at, or -1 for a route to a parking spot.
    int32_t ToRunway = -1;
    bool ToPrimary = true;
};

enum class RouteFailure : uint8_t { None, UnknownName, NoConnection };

struct RouteResult {
    RouteFailure Failure = RouteFailure::None;
    // The unknown name, or the last taxiway the search reached.
    std::string Name;
    // A sentence for the user, naming it.
    std::string Message;
    TaxiRoute Route;
    bool Ok() const { return Failure == RouteFailure::None; }
};

// The ends as a user writes them: a parking label (as the chart shows it,
// ignoring case), "#N" for the spot of index N, "LAT,LON" for a position
// (allowed when positions are), or a runway designation ("16L", "09L" too;
// allowed when runway ends are). Nothing when the text names nothing at the
// airport.
std::optional<RouteEnd> Find_Route_End(const AirportRecord& airport, std::string_view text, bool positions,
                                       bool runway_ends);
// The via list as typed: names apart by blanks or commas.
std::vector<std::string> Split_Via(std::string_view text);

RouteResult Plan_Taxi_Route(const AirportRecord& airport, const RouteEnd& from, const RouteEnd& to,
                            const std::vector<std::string>& via = {});
// The same from the texts a user writes; an unknown end fails naming it.
RouteResult Plan_Taxi_Route(const AirportRecord& airport, std::string_view from, std::string_view to,
                            const std::vector<std::string>& via = {});

// How an end reads back: the parking label, the runway designation, or
// "LAT,LON".
std::string Route_End_Text(const AirportRecord& airport, const RouteEnd& end);
// "16C/34C".
std::string Runway_Designation(const RunwayRecord& runway);
// True when the position lies within half the runway's width plus the margin
// of its centre line between its two ends.
bool On_Runway(const RunwayRecord& runway, double latitude, double longitude);

}  // namespace tarmaq
