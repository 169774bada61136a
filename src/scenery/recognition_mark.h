// The recognition mark of a scenery file that carries facility data: the
// bytes 21 43 65 87 at offset 118.
#pragma once

#include <string>

namespace tarmaq {

inline constexpr long kRecognitionMarkOffset = 118;

// Reads only the four bytes of the mark. False for a missing or unreadable
// file and for one too short to hold the mark (under 122 bytes).
bool Has_Recognition_Mark(const std::string& path);

}  // namespace tarmaq
