// The airspaces of the demo: class B, C and D around the towered airports of
// each region and the control centre (ARTCC or FIR) that covers the region.
// Limits are written so that Tarmaq's grading by altitude gives each class
// (B above 4000, C up to 4000, D up to 2500); the centres carry frequencies
// with a label, which makes them ARTCC/FIR.
#pragma once

#include <cstdint>
#include <vector>

#include "demo_data.h"
#include "region_layout.h"
#include "testing/boundary_section_writer.h"

namespace tarmaq::demo {

enum class AirspaceClass { B, C, D };

struct ControlledAirport {
    const DemoAirport* Airport = nullptr;
    AirspaceClass Class = AirspaceClass::D;
};

// Large airports nearer than this to the class B airport get class D.
inline constexpr double kClassCMinDistanceNm = 8;

// Class B around the region's departure airport; class C around its other
// large airports, unless they lie within the class B's core; class D around
// those and the medium airports. In airports.csv order.
std::vector<ControlledAirport> Controlled_Airports(const DemoData& data, const DemoRegion& region);

// The entries of one airport's airspace. Class B: a core of two rings (5 and
// 10 nm) and two outer shelves of arcs and lines out to 20 nm; class C: rings
// of 5 and 10 nm; class D: one circle.
std::vector<testing::AirspaceEntryDesc> Airport_Airspace(const DemoAirport& airport, AirspaceClass c);

// The centre's two sector frequencies, in kHz; the first is also each towered
// airport's centre frequency.
std::vector<int32_t> Centre_Frequencies(const DemoRegion& region);
// The centre's entry: the region's box widened by half a degree.
testing::AirspaceEntryDesc Centre_Airspace(const DemoRegion& region, const RegionLayout& layout);

}  // namespace tarmaq::demo
