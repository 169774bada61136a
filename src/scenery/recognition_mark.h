// The recognition mark of a scenery file that carries facility data: the
// bytes 21 43 65 87 at offset 118.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "scenery/file_bytes.h"

namespace tarmaq {

inline constexpr long kRecognitionMarkOffset = 118;

// Reads only the four bytes of the mark. False for a missing or unreadable
// file and for one too short to hold the mark (under 122 bytes).
bool Has_Recognition_Mark(const std::string& path);

// Opens the file once, reads the four bytes of the mark and, when they are
// there, loads the whole file into file (FileBytes::Load). Unreadable for a
// file without the mark too, which leaves file as it was.
LoadResult Load_If_Marked(const std::string& path, FileBytes& file);
// The same, asking first: once the mark is found, may_load is told the file's
// length, and the file is read only when it answers true (Unreadable otherwise).
LoadResult Load_If_Marked(const std::string& path, FileBytes& file, const std::function<bool(int64_t)>& may_load);

}  // namespace tarmaq
