// The demo simulator main folder made from the real-world data: FS2002.EXE,
// scenery.cfg, one scenery area per region with its airport and boundary
// files, the add-on area with the small airfields, the control centres in the
// default terrain area, and Scenery\MAGDEC.BGL.
#pragma once

#include <string>

#include "demo_data.h"
#include "testing/airport_section_writer.h"
#include "testing/sim_folder_writer.h"

namespace tarmaq::demo {

struct DemoFolder {
    testing::SimFolder Folder;
    int Airports = 0;
    int TaxiwayNetworks = 0;  // airports given taxiways and gates
    int Ils = 0;
    int Airspaces = 0;  // boundary entries
};

DemoFolder Make_Demo_Folder(const DemoData& data);

// One airport's description: position, ICAO code, frequencies (the data's and
// the made-up ones), runways with their made-up ILS, and for large airports
// the taxiway network.
testing::AirportDesc Demo_Airport(const DemoData& data, const DemoAirport& airport, const DemoRegion& region);

// Writes the demo into out_folder, which must be missing or empty (the
// generator never mixes its files with others). False with a message.
bool Write_Demo_Folder(const DemoData& data, const std::string& out_folder, DemoFolder& made, std::string& error);

// The raw grid value of magdec.bgl for a variation in degrees: 360/65536
// degree per step, with 180 written as -32768 (the same direction).
int16_t Magdec_Raw(double degrees);

}  // namespace tarmaq::demo
