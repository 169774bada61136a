// A generated simulator folder of the size of a real installation, for the
// database benchmarks: about a thousand airport files holding the airports of
// the synthetic database, some thousands of scenery files without the
// recognition mark (object libraries, land classes, terrain meshes) and a few
// boundary files with thousands of airspace entries, spread over the scenery
// areas of scenery.cfg. The same shape always gives the same bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tarmaq::testing {

struct BigSimShape {
    int32_t AirportCount = 24000;
    int32_t LargeAirportCount = 300;  // with a full taxiway network
    int32_t AirportFileCount = 1000;
    int32_t UnmarkedFileCount = 3000;
    int32_t BoundaryFileCount = 20;
    int32_t AirspaceEntryCount = 3000;  // in all boundary files, besides those around the pair
    int32_t AreaCount = 30;
    // Scales the sizes of the unmarked files (about 245 KB on average at 1);
    // none is smaller than 200 bytes.
    double UnmarkedSizeScale = 1.0;
    uint64_t Seed = 1;
};

struct BigSimFacts {
    int32_t AirportCount = 0;
    int32_t AirportFileCount = 0;
    int32_t UnmarkedFileCount = 0;
    int32_t BoundaryFileCount = 0;
    int32_t AreaCount = 0;
    int64_t AirportFileBytes = 0;
    int64_t UnmarkedFileBytes = 0;
    int64_t BoundaryFileBytes = 0;
    // The benchmark pair, two large airports, as their list items show them,
    // and the airspace entries around each: five planted, and any of the
    // others whose box holds it (each list also gets its terminal-area record).
    std::string DepartureItem;
    std::string DestinationItem;
    int32_t AirspacesAroundDeparture = 0;
    int32_t AirspacesAroundDestination = 0;
};

// Writes the folder under root (created; it should be empty). Nothing when a
// file cannot be written.
std::optional<BigSimFacts> Write_Big_Sim_Folder(const std::string& root, const BigSimShape& shape);

}  // namespace tarmaq::testing
