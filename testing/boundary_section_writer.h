// Boundary sections of scenery files from readable descriptions: groups of
// airspace entries, each entry's items in degrees, MHz and the file's own
// units for radius and altitude limits.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "testing/bgl_writer.h"

namespace tarmaq::testing {

// Items of an airspace entry.
struct BoxItem {
    double South = 0;
    double West = 0;
    double North = 0;
    double East = 0;
};
struct NameItem {
    std::string Name;
};
struct FrequencyItem {
    int32_t Raw = 0;  // Mhz_To_Raw(118.1), or any word
    std::string Label;
};
// A point of kind 0x12001 (centre), 0x12005 (line), 0x12006 or 0x12007 (arcs).
struct PointItem {
    int32_t Kind = 0;
    double Latitude = 0;
    double Longitude = 0;
};
// The start point 0x12002, with the altitude limits.
struct StartItem {
    double Latitude = 0;
    double Longitude = 0;
    int32_t MinAltitude = 0;
    int32_t MaxAltitude = 0;
};
// The circle 0x12008: radius in nautical miles and the altitude limits, as stored.
struct CircleItem {
    int32_t Radius = 0;
    int32_t MinAltitude = 0;
    int32_t MaxAltitude = 0;
};
// The item 0x12004 that ends an entry.
struct EndItem {};
// A RawRecord stands for any other item.
using AirspaceItem = std::variant<BoxItem, NameItem, FrequencyItem, PointItem, StartItem, CircleItem, EndItem, RawRecord>;

// A type-1 record of subtype 5.
struct AirspaceEntryDesc {
    std::vector<AirspaceItem> Items;
};
// A RawRecord stands for any other record: a 0x30001 block, or a type-1
// record of another subtype (whose subtype word is the first of Body).
using GroupRecord = std::variant<AirspaceEntryDesc, RawRecord>;
// A type-1 record of subtype 4.
struct BoundaryGroupDesc {
    std::vector<GroupRecord> Records;
};
using SectionRecord = std::variant<BoundaryGroupDesc, AirspaceEntryDesc, RawRecord>;
// The records in order, then End: by default a zero type word and size word
// that end the section.
struct BoundarySectionDesc {
    std::vector<SectionRecord> Records;
    std::vector<uint8_t> End = std::vector<uint8_t>(8, 0);
};

// Appends the section at the end of the file and points the header's boundary
// section offset at it. Returns the section's offset.
int32_t Add_Boundary_Section(BglFile& file, const BoundarySectionDesc& section);

// A whole scenery file holding only that section.
std::vector<uint8_t> Boundary_File(const BoundarySectionDesc& section);

// The box reaching half_degrees from a point in each direction.
BoxItem Box_Around(double latitude, double longitude, double half_degrees);

}  // namespace tarmaq::testing
