// What the scenery file walks read and fill. The caller hands it over, so the
// walks know nothing of windows or of where the program keeps its state.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/airport_record.h"
#include "model/airspace_record.h"
#include "scenery/file_bytes.h"
#include "scenery/magnetic_variation.h"

namespace tarmaq {

struct SceneryScanContext {
    // The scenery file being read.
    const FileBytes& File;
    // Its lower-cased path, noted in AirspaceFiles in list mode.
    const std::string& CurrentFile;
    bool FirstRun;
    // While false the airport walk appends one record per airport.
    bool DatabaseReady;
    const tarmaq::MagvarGrid& MagvarGrid;

    // Grown by the airport walk, with its spare element.
    std::vector<AirportRecord>& AirportDb;
    int32_t& AirportDbCount;
    // Grown by the boundary walk in list mode, with its spare entry.
    std::vector<std::string>& AirspaceFiles;
    int32_t& AirspaceFileListCount;

    // Decode mode keeps the airspaces around these two airports.
    const AirportRecord& DepartureAirport;
    const AirportRecord& DestinationAirport;
    AirspaceList& DepartureAirspaces;
    AirspaceList& DestinationAirspaces;

    // The decimal separator of the frequency texts.
    std::string DecimalSeparator = ".";

    // Decode mode once the database exists; list mode while it is being built.
    bool Decode_Mode() const { return !FirstRun && DatabaseReady; }
};

}  // namespace tarmaq
