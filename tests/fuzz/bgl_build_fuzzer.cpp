// Any byte string as a scenery file during the database build: airports are
// appended and decoded, boundary files listed.
#include <cstddef>
#include <cstdint>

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
    static tarmaq::testing::ScanFixture fixture;
    fixture.State.AirportDb.Release();
    fixture.State.AirportDbCount = 0;
    fixture.State.AirspaceFiles.assign(1, {});
    fixture.State.AirspaceFileListCount = 0;
    fixture.Build_Mode();
    fixture.Read(data, size);
    tarmaq::fuzz::Check_Results(fixture);
    return 0;
}
