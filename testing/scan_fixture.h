// Everything the scenery file walks read and fill, owned in one place, for
// tests, benchmarks and fuzz targets.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "scenery/file_bytes.h"
#include "scenery/scan_context.h"

namespace tarmaq::testing {

struct ScanFixture {
    AppState State;
    FileBytes File;
    std::string CurrentFile = "c:\\fs2002\\scenery\\test\\scenery\\test.bgl";

    // The database build: airports appended, boundary files listed.
    void Build_Mode();
    // The airspace search around two airports at the given positions.
    void Search_Mode(double departure_lat, double departure_lon, double destination_lat, double destination_lon);

    SceneryScanContext Context();
    // Loads bytes as the scenery file and runs Read_Bgl_Header on it.
    void Read(const std::vector<uint8_t>& bytes);
    void Read(const uint8_t* data, size_t size);
};

}  // namespace tarmaq::testing
