// One airspace around an airport: its shape items, limits, names and frequencies.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tarmaq {

// Shape item kinds, as the chart draws them.
enum AirspacePointKind : uint8_t {
    kStartPoint = 0,   // the pen moves here
    kCentre = 1,       // centre for the circles and arcs that follow
    kCircle = 2,       // full circle of Radius nautical miles about the centre
    kClockwiseArc = 3,
    kCounterClockwiseArc = 4,
    kLine = 5,
};

struct AirspacePoint {
    uint8_t Kind = 0;
    double Lat = 0;
    double Lon = 0;
    int32_t Radius = 0;
    bool operator==(const AirspacePoint&) const = default;
};

// Points keeps one empty spare slot after PointCount items (see Append_With_Spare).
struct AirspaceRecord {
    std::vector<AirspacePoint> Points;
    int32_t PointCount = 0;
    double CentreLat = 0;
    double CentreLon = 0;
    int32_t MinAltitude = 0;
    int32_t MaxAltitude = 0;
    std::string FrequencyText;
    std::string ClassText;
    std::string AirspaceName;
    std::string FrequencyLabel;
    bool operator==(const AirspaceRecord&) const = default;
};

// The class captions the chart compares ClassText with; stored verbatim.
inline constexpr const char* kClassArtcc = "ARTCC/FIR";
inline constexpr const char* kClassB = "Airspace Class B";
inline constexpr const char* kClassC = "Airspace Class C";
inline constexpr const char* kClassD = "Airspace Class D";
inline constexpr const char* kClassTracon = "TRACON (Departure/Approach)";

// A list of airspaces with its count and spare slot, as AppState holds three.
struct AirspaceList {
    std::vector<AirspaceRecord> Items;
    int32_t Count = 0;
    bool operator==(const AirspaceList&) const = default;
};

}  // namespace tarmaq
