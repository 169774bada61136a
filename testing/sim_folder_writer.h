// Writes a Flight Simulator 2002 main folder for tests, benchmarks and the
// demo: fs2002.exe, scenery.cfg with its areas, the areas' scenery files and
// scenery\magdec.bgl, with the mixed letter case real installations have.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tarmaq::testing {

struct SimFile {
    std::string Name;  // file name inside the area's folder
    std::vector<uint8_t> Bytes;
};

struct SimArea {
    std::string Title;
    // The Local value written into scenery.cfg ("Scenery\World", "Addon\KSEA").
    std::string Local;
    // Folder created for the area, relative to the main folder with "/" (empty:
    // none, so the area resolves to nothing). Usually Local with "/scenery".
    std::string Folder;
    std::vector<SimFile> Files;
};

struct SimFolder {
    std::vector<SimArea> Areas;
    std::string ExeName = "FS2002.EXE";  // empty: no simulator executable
    bool WriteCfg = true;
    std::string CfgName = "scenery.cfg";
    // Raw magdec grid values; empty function: no magdec.bgl.
    std::function<int16_t(int lat, int lon)> Magvar = [](int, int) -> int16_t { return 0; };
    std::string MagdecPath = "Scenery/MAGDEC.BGL";
};

// Writes the folder under root (which is created). Returns false when a file
// cannot be written.
bool Write_Sim_Folder(const std::string& root, const SimFolder& folder);

// A scenery file with the recognition mark and no sections: read, adds nothing.
std::vector<uint8_t> Empty_Bgl();
// A file without the recognition mark (a texture or an object library).
std::vector<uint8_t> Unmarked_Bgl(size_t size = 400);

}  // namespace tarmaq::testing
