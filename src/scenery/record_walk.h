// How the scenery walks step from record to record. A scenery file may be
// damaged: whatever its bytes say, a walk never reads outside the file image
// and always moves forward. Once a read has gone outside the image (or a size
// would not move a walk on) the image's Overrun flag is raised and every walk
// stops reading the file there, keeping what it collected before.
#pragma once

#include <cstdint>
#include <string>

#include "scenery/file_bytes.h"

namespace tarmaq {

// The type and size words every record starts with; the record occupies
// Size + 8 bytes.
struct RecordHeader {
    int32_t Type = 0;
    int32_t Size = 0;
};

// Stops every walk on this file at its next test of Overrun.
inline void Stop_Reading(const FileBytes& file) { file.Overrun = true; }

// True when count bytes from offset lie inside the file, without raising Overrun.
inline bool Lies_In_File(const FileBytes& file, int64_t offset, int64_t count) {
    return offset >= 0 && count >= 0 && offset <= file.File_Length() - count;
}

inline constexpr int64_t kRecordHeaderSize = 8;

// Reads the header at offset. False when the walk ends there: quietly when
// fewer bytes than a header are left from offset to the end of the file (a
// run of records may end with the file, or with a few bytes of padding),
// otherwise because the header lies outside the file (Overrun raised).
bool Read_Record_Header(const FileBytes& file, int64_t offset, RecordHeader& header);

// Offset of the record after the one at offset whose size word is size. A size
// of -8 or less would not move the walk forward: the file is then marked
// damaged and -1 returned.
int64_t Next_Record(const FileBytes& file, int64_t offset, int32_t size);

// Read_Text_Field for a length worked out from size words: a negative length
// marks the file damaged and gives an empty text.
std::string Read_Text(const FileBytes& file, int64_t offset, int64_t length);

}  // namespace tarmaq
