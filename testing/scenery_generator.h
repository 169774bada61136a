// Generated scenery files of a chosen size, shaped like the simulator's own:
// for benchmarks, and small ones as fuzzing seeds.
#pragma once

#include <cstdint>
#include <vector>

namespace tarmaq::testing {

struct AirportFileShape {
    int Airports = 300;
    int BigAirports = 4;       // of those, the first few are large hubs
    int BigTaxiPoints = 4000;  // taxi points of a hub; parking and segments in proportion
    int SmallTaxiPoints = 40;
    int AirportsPerBlock = 64;  // index entries per index block
};

struct BoundaryFileShape {
    int Groups = 10;
    int EntriesPerGroup = 300;
    int PointsPerEntry = 24;
};

// Airports spread over the world with runways, ILS, frequencies and taxiway
// networks; the same shape always gives the same bytes.
std::vector<uint8_t> Generated_Airport_File(const AirportFileShape& shape);
// Airspace entries with boxes, names, frequencies and shapes; every tenth
// entry's box holds the point (latitude, longitude).
std::vector<uint8_t> Generated_Boundary_File(const BoundaryFileShape& shape, double latitude, double longitude);

}  // namespace tarmaq::testing
