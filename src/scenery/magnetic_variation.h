// The simulator's magnetic variation grid and true-to-magnetic headings.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "scenery/file_bytes.h"

namespace tarmaq {

// Index = lon * 181 + lat + 90 for whole lon 0..359 and lat -90..90; unit
// 360/65536 degree, east positive. Index 65160 is never filled.
using MagvarGrid = std::array<int16_t, 65161>;

enum class MagdecResult {
    Loaded,     // grid filled from the file
    NoGrid,     // the file names no grid (offset below 1): grid left zero
    Missing,    // the file could not be read: grid left zero
    Truncated,  // damaged: the grid lies beyond the end of the file, or the
                // file is beyond any scenery file's length: grid left zero
};

// Why the grid stays zero, as a message goes on after the file's path ("was
// not found"); empty for Loaded.
const char* Magdec_Result_Text(MagdecResult result);

// Loads magdec.bgl at path into file and fills grid. Whatever the file holds,
// the grid is either filled completely or left all zero.
MagdecResult Read_Magdec(const std::string& path, FileBytes& file, MagvarGrid& grid);
// Fills the grid from the loaded file at grid offset g. Returns false (grid
// untouched) when g is below 1 or the grid would pass the end of the file.
bool Fill_Magvar_Grid(const FileBytes& file, int32_t g, MagvarGrid& grid);
// True heading (degrees) at a position to a whole-degree magnetic heading
// 0..360, using the nearest grid node and the variation truncated to whole
// degrees. Never reads outside the grid: latitudes beyond the poles take the
// pole's row, longitudes wrap onto 0..359 (359.6 reads column 0, -0.6 column
// 359), a latitude or longitude that is not a finite number gives no
// variation, and a true heading that is not finite counts as 0.
int16_t Get_Mag_Heading(const MagvarGrid& grid, double true_heading, double latitude, double longitude);

}  // namespace tarmaq
