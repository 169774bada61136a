#include "scenery/magnetic_variation.h"

#include <algorithm>
#include <cmath>

namespace tarmaq {

namespace {

constexpr int kLatitudes = 181;
constexpr int kLongitudes = 360;
constexpr int64_t kGridValues = int64_t{kLatitudes} * kLongitudes;  // 65160
constexpr int64_t kGridValuesAt = 8;  // the values start 8 bytes after the grid offset

// Whole degrees to a grid index. Latitudes beyond the poles take the pole's
// row; longitudes wrap onto 0..359, so 359.6 (rounding to 360) reads column 0,
// the same meridian, and -0.6 reads column 359.
int64_t Grid_Index(double latitude, double longitude) {
    double la = std::clamp(std::nearbyint(latitude), -90.0, 90.0);
    double lo = std::fmod(std::nearbyint(longitude), 360.0);
    if (lo < 0) lo += 360;
    return static_cast<int64_t>(lo) * kLatitudes + static_cast<int64_t>(la) + 90;
}

}  // namespace

bool Fill_Magvar_Grid(const FileBytes& file, int32_t g, MagvarGrid& grid) {
    // An offset below 1 names no grid. The grid must lie inside the file
    // itself; the image's trailing 0 is not file data.
    const int64_t first = int64_t{g} + kGridValuesAt;
    if (g < 1 || first + 2 * kGridValues > file.File_Length()) return false;
    // The file holds the values in grid order: for each longitude, latitudes -90..90.
    for (int64_t i = 0; i < kGridValues; ++i) grid[static_cast<size_t>(i)] = Read_Word(file, first + 2 * i);
    grid[static_cast<size_t>(kGridValues)] = 0;
    return true;
}

const char* Magdec_Result_Text(MagdecResult result) {
    switch (result) {
        case MagdecResult::Loaded: return "";
        case MagdecResult::NoGrid: return "holds no magnetic variation grid";
        case MagdecResult::Missing: return "was not found";
        case MagdecResult::Truncated: return "is damaged";
    }
    return "cannot be read";
}

MagdecResult Read_Magdec(const std::string& path, FileBytes& file, MagvarGrid& grid) {
    grid.fill(0);
    const LoadResult loaded = file.Load(path);
    if (loaded == LoadResult::Unreadable) return MagdecResult::Missing;
    if (loaded == LoadResult::TooLarge) return MagdecResult::Truncated;
    const int32_t g = Read_Long(file, 110);
    if (file.Overrun) return MagdecResult::Truncated;  // too short to name a grid
    if (g < 1) return MagdecResult::NoGrid;
    if (!Fill_Magvar_Grid(file, g, grid)) return MagdecResult::Truncated;
    return MagdecResult::Loaded;
}

int16_t Get_Mag_Heading(const MagvarGrid& grid, double true_heading, double latitude, double longitude) {
    // A position that is not a number has no variation to look up.
    int variation = 0;
    if (std::isfinite(latitude) && std::isfinite(longitude)) {
        int64_t index = Grid_Index(latitude, longitude);
        variation = static_cast<int>(std::trunc(grid[static_cast<size_t>(index)] * 360.0 / 65536));
    }
    // A true heading that is not a number counts as 0.
    double m = std::isfinite(true_heading) ? std::nearbyint(true_heading) : 0;
    m -= variation;
    // Into 0..360, 360 staying 360: the same result as adding or subtracting
    // whole turns one at a time, without a loop as long as the heading is large.
    if (m > 360) {
        m = std::fmod(m, 360.0);
        if (m == 0) m = 360;
    } else if (m < 0) {
        m = std::fmod(m, 360.0);
        if (m < 0) m += 360;
    }
    return static_cast<int16_t>(m);
}

}  // namespace tarmaq
