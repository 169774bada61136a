// Turns one airport data block of a scenery file into an AirportRecord:
// position, ICAO identifier, frequencies, runways with their ILS, and the
// taxiway network.
#pragma once

#include <cstdint>
#include <string>

#include "scenery/scan_context.h"

namespace tarmaq {

inline constexpr int32_t kAirportPosition = 0x10001;
inline constexpr int32_t kRunway = 0x10002;
inline constexpr int32_t kSkipped10003 = 0x10003;
inline constexpr int32_t kIls = 0x10004;
inline constexpr int32_t kSkipped10005 = 0x10005;
inline constexpr int32_t kAirportIdent = 0x10006;
inline constexpr int32_t kTaxiwayGroup = 0x11001;
inline constexpr int32_t kAirportFrequency = 0x20001;

// Fills airport (its Name already set) from the data block at offset, whose
// sub-records start at offset + 16. Uses context.File and context.MagvarGrid.
void Read_Airport_Data(const SceneryScanContext& context, int64_t offset, AirportRecord& airport);

// The designation of a runway end: number without leading zero and the suffix
// of the designator code; empty for a number outside 0..36 or a code outside 0..4.
std::string Runway_Designation(int32_t number, int32_t designator, bool reciprocal);
// "GATE A 5" from a packed parking word; an unknown name code gives an empty name.
std::string Parking_Label(int32_t packed);

}  // namespace tarmaq
