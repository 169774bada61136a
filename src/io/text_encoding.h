// Texts are kept as bytes in Windows-1252, the simulator's code page; some
// outputs (JSON, SVG) need UTF-8.
#pragma once

#include <string>

namespace tarmaq {

std::string Windows1252_To_Utf8(const std::string& text);
// Every character the other way; characters Windows-1252 lacks become "?".
std::string Utf8_To_Windows1252(const std::string& text);
std::string To_Lower(std::string text);

}  // namespace tarmaq
