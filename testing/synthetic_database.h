// Generates airport databases of realistic shape and size for benchmarks and
// tests: the same seed always gives the same records, byte for byte.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/airport_record.h"

namespace tarmaq::testing {

struct SyntheticDbShape {
    int32_t AirportCount = 24000;   // about the size of the simulator's world
    int32_t LargeAirportCount = 300;  // airports with a full taxiway network
    uint64_t Seed = 1;
};

// Most airports have one or two runways, some an ILS, and no taxiway data. A
// large airport has several runways and ILS, thousands of taxi points, a few
// hundred parking spots and a taxi segment per point and per spot. The large
// ones are spread evenly through the list.
std::vector<AirportRecord> Synthetic_Airport_Db(const SyntheticDbShape& shape);

// Whether Synthetic_Airport_Db makes element index a large airport.
bool Synthetic_Is_Large(const SyntheticDbShape& shape, int32_t index);

// One airport as Synthetic_Airport_Db makes its element index.
AirportRecord Synthetic_Airport(uint64_t seed, int32_t index, bool large);

// count lower-case boundary file paths and the empty spare entry.
std::vector<std::string> Synthetic_Airspace_Files(int32_t count, uint64_t seed);

}  // namespace tarmaq::testing
