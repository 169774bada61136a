// The recognition mark of a scenery file that carries facility data: the
// bytes 21 43 65 87 at offset 118.
#pragma once

#include <string>

namespace tarmaq {

inline constexpr long kRecognitionMarkOffset = 118;

// Reads only the four bytes of the mark. False for a missing or unreadable
// file and for one too short to hold the mark (under 122 bytes).
bool Has_Recognition_Mark(const std::string& path);

class FileBytes;
// Opens the file once, reads the four bytes of the mark and, when they are
// there, the whole file into file. False for a file without the mark or one
// that cannot be read; file is then loaded only when the mark was there.
bool Load_If_Marked(const std::string& path, FileBytes& file);

}  // namespace tarmaq
