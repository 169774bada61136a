#include "scenery/record_walk.h"

#include <limits>

namespace tarmaq {

bool Read_Record_Header(const FileBytes& file, int64_t offset, RecordHeader& header) {
    if (file.Overrun) return false;
    // Fewer bytes than a header left at the end: padding after the last record.
    if (offset >= 0 && offset <= file.File_Length() && offset > file.File_Length() - kRecordHeaderSize) return false;
    header.Type = Read_Long(file, offset);
    header.Size = Read_Long(file, offset + 4);
    return !file.Overrun;
}

int64_t Next_Record(const FileBytes& file, int64_t offset, int32_t size) {
    if (size <= -8) {
        Stop_Reading(file);
        return -1;
    }
    return offset + static_cast<int64_t>(size) + 8;
}

std::string Read_Text(const FileBytes& file, int64_t offset, int64_t length) {
    if (length < 0 || length > std::numeric_limits<int32_t>::max()) {
        Stop_Reading(file);
        return {};
    }
    return Read_Text_Field(file, offset, static_cast<int32_t>(length));
}

}  // namespace tarmaq
