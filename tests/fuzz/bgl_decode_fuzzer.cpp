// Any byte string as a scenery file during the airspace search: the airspaces
// around two fixed airports are collected; no airport is appended.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz_flags.h"
#include "fuzz_seeds.h"
#include "scenery_seeds.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Scenery files run to megabytes; faults that need a large file (counts
    // and offsets far into it) are out of reach at libFuzzer's 4 KB default.
    tarmaq::fuzz::Default_Flags(argc, argv, {"-max_len=65536"});
    tarmaq::fuzz::Write_Seeds_If_Asked(tarmaq::fuzz::Scenery_Seeds());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tarmaq::fuzz;
    static tarmaq::testing::ScanFixture fixture;
    fixture.State.DepartureAirspaces = {};
    fixture.State.DestinationAirspaces = {};
    fixture.Search_Mode(kDepartureLat, kDepartureLon, kDestinationLat, kDestinationLon);
    fixture.Read(data, size);
    if (fixture.State.AirportDbCount != 0) std::abort();
    Check_Results(fixture);
    return 0;
}
