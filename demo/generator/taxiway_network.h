// A plausible taxiway network for a large airport that has none in the real
// data: a parallel taxiway beside each long runway, with connectors to the
// runway, and terminal aprons with numbered gates. Built in metres east and
// north of the airport's reference point, as the scenery format stores it.
#pragma once

#include <optional>
#include <vector>

#include "testing/airport_section_writer.h"

namespace tarmaq::demo {

// Runways of at least this length get a parallel taxiway (an airport whose
// runways are all shorter gets one beside its longest).
inline constexpr int32_t kParallelTaxiwayMinFt = 6000;

// The taxiway group for an airport at (latitude, longitude) with these runways,
// in the order they are written (a runway path names its runway by that
// place). Nothing when no runway leaves room for a taxiway.
std::optional<testing::TaxiwayGroupDesc> Taxiway_Network(double latitude, double longitude,
                                                         const std::vector<testing::RunwayDesc>& runways);

}  // namespace tarmaq::demo
