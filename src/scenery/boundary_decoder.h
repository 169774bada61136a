// The boundary section of a scenery file: groups of airspace entries. In list
// mode (database build) it notes that the file holds boundaries; in decode
// mode (airspace search) it keeps the airspaces whose bounding box contains
// the departure or the destination airport.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "scenery/record_walk.h"
#include "scenery/scan_context.h"

namespace tarmaq {

// Record types of the section and of a group, and the subtypes at +8.
inline constexpr int32_t kBoundaryRecord = 1;
inline constexpr int32_t kOtherBlock = 0x30001;
inline constexpr int32_t kBoundaryGroup = 4;
inline constexpr int32_t kAirspaceEntry = 5;

// The kinds of an airspace entry's items.
inline constexpr int32_t kAirspaceBox = 0x1000B;
inline constexpr int32_t kAirspaceName = 0x10006;
inline constexpr int32_t kAirspaceFrequency = 0x20001;
inline constexpr int32_t kAirspaceCentre = 0x12001;
inline constexpr int32_t kAirspaceStart = 0x12002;
inline constexpr int32_t kAirspaceUnused = 0x12003;
inline constexpr int32_t kAirspaceEnd = 0x12004;
inline constexpr int32_t kAirspaceLine = 0x12005;
inline constexpr int32_t kAirspaceClockwiseArc = 0x12006;
inline constexpr int32_t kAirspaceCounterClockwiseArc = 0x12007;
inline constexpr int32_t kAirspaceCircle = 0x12008;

// The most one file's boundary section may append to the two airspace lists
// together: far above what any real file gives around two airports.
inline constexpr int64_t kMostAirspaceRecordsPerFile = 100000;
inline constexpr int64_t kMostAirspaceBytesPerFile = int64_t{64} << 20;

// Walks the section's records from offset, whose first header has been read.
// A section whose walks would append more than the bounds above is damaged:
// the finds that fit are kept and the file is read no further.
void Read_Boundary_Section(const SceneryScanContext& context, int64_t offset, RecordHeader header);

// Walks the records from a group's first record at offset (group + 16) on to
// the end of the section, decoding every airspace entry it meets.
void Read_Boundary_Group(const SceneryScanContext& context, int64_t offset, RecordHeader header);

// Adds file to the list of files holding boundaries, unless it is the last
// one listed already.
void Note_Airspace_File(std::vector<std::string>& files, int32_t& count, const std::string& file);

// Decodes the airspace entry at offset, appending a record to the departure
// and/or destination list for each bounding box that contains that airport.
void Read_Airspace(const SceneryScanContext& context, int64_t offset);

}  // namespace tarmaq
