// tarmaq-demo-gen: writes the demo Flight Simulator 2002 main folder from the
// committed real-world data, without network access.
#include <cstring>
#include <iostream>
#include <string>

#include "demo_data.h"
#include "demo_folder.h"

namespace {
const char* const kUsage =
    "Usage: tarmaq-demo-gen [--data DIR] OUTFOLDER\n"
    "Writes a demo Flight Simulator 2002 main folder (FS2002.EXE, scenery.cfg, scenery files,\n"
    "Scenery/MAGDEC.BGL) into OUTFOLDER, which must be missing or empty. DIR holds the demo\n"
    "data (airports.csv, runways.csv, frequencies.csv, regions.csv, magvar_grid.csv);\n"
    "by default the repository's demo/data.\n";
}

int main(int argc, char** argv) {
    std::string data_folder = tarmaq::demo::Default_Data_Folder(), out_folder;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        }
        if (arg == "--data" && i + 1 < argc) {
            data_folder = argv[++i];
        } else if (!arg.empty() && arg[0] != '-' && out_folder.empty()) {
            out_folder = arg;
        } else {
            std::cerr << kUsage;
            return 2;
        }
    }
    if (out_folder.empty()) {
        std::cerr << kUsage;
        return 2;
    }
    tarmaq::demo::DemoData data;
    std::string error;
    if (!tarmaq::demo::Read_Demo_Data(data_folder, data, error)) {
        std::cerr << "tarmaq-demo-gen: " << error << "\n";
        return 1;
    }
    tarmaq::demo::DemoFolder made;
    if (!tarmaq::demo::Write_Demo_Folder(data, out_folder, made, error)) {
        std::cerr << "tarmaq-demo-gen: " << error << "\n";
        return 1;
    }
    std::cout << made.Airports << " airports in " << data.Regions.size() << " regions, " << made.TaxiwayNetworks
              << " with taxiways and gates, " << made.Ils << " ILS, " << made.Airspaces << " airspaces: " << out_folder
              << "\n";
    return 0;
}
