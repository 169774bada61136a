#include "scenery/bgl_header.h"

#include <string>

#include "scenery/airport_decoder.h"
#include "scenery/boundary_decoder.h"

namespace tarmaq {

void Read_Bgl_Header(const SceneryScanContext& context) {
    const FileBytes& file = context.File;
    file.Overrun = false;
    if (Read_Long(file, 144) != 1) return;
    const int32_t airports = Read_Long(file, 156);
    const int32_t boundaries = Read_Long(file, 164);
    RecordHeader header;
    if (airports > 0 && Read_Record_Header(file, airports, header))
        Read_Airport_Section(context, airports, header);
    if (boundaries > 0 && Read_Record_Header(file, boundaries, header))
        Read_Boundary_Section(context, boundaries, header);
}

namespace {

// One airport index entry at e with size word s: appends and decodes the
// airport when its data block carries the two marker words. In the extra slot
// after a block's entries the size is no step of the walk, so a name length
// below zero there is only an empty name.
void Read_Airport_Entry(const SceneryScanContext& context, int64_t e, int32_t s, bool extra_slot) {
    const FileBytes& file = context.File;
    const int64_t name_length = static_cast<int64_t>(s) - 8;
    std::string name = extra_slot && name_length < 0 ? std::string() : Read_Text(file, e + 16, name_length);
    const int32_t data_type = Read_Long(file, e + 8);
    const int32_t data = Read_Long(file, e + 12);
    if (file.Overrun || data_type != kAirportDataBlock || data <= 0) return;
    const bool marked = Read_Long(file, data) == 1 && Read_Long(file, data + 8) == 1;
    if (file.Overrun || !marked || context.DatabaseReady) return;
    AirportRecord& airport = Append_With_Spare(context.AirportDb, context.AirportDbCount, AirportRecord{});
    airport.Name = std::move(name);
    Read_Airport_Data(context, data, airport);
}

}  // namespace

void Read_Airport_Section(const SceneryScanContext& context, int64_t offset, RecordHeader header) {
    const FileBytes& file = context.File;
    int64_t block = offset;
    while (header.Type == kAirportIndexBlock) {
        const int32_t count = Read_Long(file, block + 20);
        if (file.Overrun) return;
        // count + 1 slots: the last lies on whatever follows the entries (in a
        // sound file the next block's header), and adds nothing unless it
        // happens to look like an airport entry. Nothing steps past it, so
        // its size word is never damage.
        int64_t e = block + 24;
        for (int64_t slot = 0; slot <= count; ++slot) {
            const bool extra_slot = slot == count;
            // The extra slot of a block that ends with the file reads nothing.
            if (extra_slot && !Lies_In_File(file, e, kRecordHeaderSize)) break;
            const int32_t type = Read_Long(file, e);
            const int32_t size = Read_Long(file, e + 4);
            if (file.Overrun) return;
            if (type == kAirportIndexEntry) {
                Read_Airport_Entry(context, e, size, extra_slot);
                if (file.Overrun) return;
            }
            if (extra_slot) break;
            e = Next_Record(file, e, size);
            if (e < 0) return;
        }
        block = Next_Record(file, block, header.Size);
        if (block < 0 || !Read_Record_Header(file, block, header)) return;
    }
}

}  // namespace tarmaq
