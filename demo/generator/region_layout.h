// How each region of the demo data appears in the simulator folder: its
// scenery area and folder, the number its files are named by, and the name,
// label and frequency key of the control centre (ARTCC or FIR) around it.
#pragma once

#include <string>

#include "demo_data.h"

namespace tarmaq::demo {

struct RegionLayout {
    std::string Folder;  // under Scenery: "NAPN" gives the area Local=Scenery\NAPN
    std::string Title;   // the area's Title in scenery.cfg
    std::string CentreName;
    std::string CentreLabel;
    int FileNumber = 0;  // AP9414.BGL, BNDY9414.BGL ...
};

// The layout of the region at that place in regions.csv. Regions the table
// does not know get a layout made from their code and name.
RegionLayout Region_Layout(const DemoRegion& region, size_t index);

}  // namespace tarmaq::demo
