// The header of a scenery file that carries facility data, and the walk of its
// airport section's index blocks.
#pragma once

#include <cstdint>

#include "scenery/record_walk.h"
#include "scenery/scan_context.h"

namespace tarmaq {

inline constexpr int32_t kAirportIndexBlock = 0x30001;
inline constexpr int32_t kAirportIndexEntry = 0x30002;
inline constexpr int32_t kAirportDataBlock = 0x50001;

// Reads the file in context.File: the airport section first, then the
// boundary section. Clears the image's Overrun flag before it starts.
void Read_Bgl_Header(const SceneryScanContext& context);

// Walks the chain of index blocks starting at offset, whose first header has
// been read. While DatabaseReady is false, appends one AirportDb record per
// airport entry and decodes its data block.
void Read_Airport_Section(const SceneryScanContext& context, int64_t offset, RecordHeader header);

}  // namespace tarmaq
