// What the chart shows and how: switched in the options window, read by the
// drawing and the refresh loop every time they run. Held in memory only and
// set back to these values every time the chart window loads.
#pragma once

#include <cstdint>

namespace tarmaq {

inline constexpr int16_t kFlagOn = -1;
inline constexpr int16_t kFlagOff = 0;

// A flag counts as on only when it holds -1.
inline bool Is_On(int16_t flag) { return flag == kFlagOn; }

struct DisplayOptions {
    // 16-bit Booleans: -1 on, 0 off; a flag is on only when it holds -1.
    int16_t FollowAircraft = -1;
    int16_t ShowIls = -1;
    int16_t ShowIlsFrequency = -1;
    int16_t ShowTaxiways = -1;
    int16_t ShowTaxiwayIds = -1;
    int16_t ShowParking = -1;
    int16_t ShowAirspace = -1;
    int16_t ShowAirportName = -1;
    int16_t ShowRunwayIds = -1;
    int16_t ShowRunwayHeadings = -1;
    // Unit of the altimeter label: 0 millibars, 1 inches of mercury.
    uint8_t AltimeterUnits = 1;
    bool operator==(const DisplayOptions&) const = default;
};

}  // namespace tarmaq
