// The recognition mark of a scenery file that carries facility data: the
// bytes 21 43 65 87 at offset 118.
#pragma once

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

}  // namespace tarmaq
