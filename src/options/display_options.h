// The chart's display choices: which layers show, whether the chart follows
// the aircraft and the altimeter unit. Memory only; every opening of the chart
// window starts from the values below.
#pragma once

#include <cstdint>

namespace tarmaq {

inline constexpr uint8_t kAltimeterMillibars = 0;
inline constexpr uint8_t kAltimeterInchesOfMercury = 1;

struct DisplayOptions {
    bool FollowAircraft = true;
    bool ShowIls = true;
    bool ShowIlsFrequency = true;
    bool ShowTaxiways = true;
    bool ShowTaxiwayIds = true;
    bool ShowParking = true;
    bool ShowAirspace = true;
    bool ShowAirportName = true;
    bool ShowRunwayIds = true;
    bool ShowRunwayHeadings = true;
    uint8_t AltimeterUnits = kAltimeterInchesOfMercury;
    bool operator==(const DisplayOptions&) const = default;
};

}  // namespace tarmaq
