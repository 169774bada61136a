// Texts are kept as bytes in Windows-1252, the simulator's code page; some
// outputs (JSON, SVG) need UTF-8.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarmaq {

std::string Windows1252_To_Utf8(const std::string& text);
// Every character the other way; characters Windows-1252 lacks become "?".
std::string Utf8_To_Windows1252(const std::string& text);
// One character each way, as Windows converts the code page: the five bytes
// it leaves undefined stand for the control characters of the same number.
char32_t Windows1252_Code_Point(unsigned char byte);
// Nothing for a character the code page cannot spell.
std::optional<unsigned char> Windows1252_Byte(char32_t c);
// ASCII letters only, as the program compares and keeps paths.
inline char Lower_Ascii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
std::string To_Lower(std::string text);
// True when a and b are equal once both are lower-cased as To_Lower does.
bool Equal_Ignoring_Case(std::string_view a, std::string_view b);
// Upper case as the Windows-1252 code page has it: ASCII and the accented
// letters (e acute to E acute, s caron to S caron, y diaeresis to Y diaeresis).
std::string To_Upper(std::string text);

}  // namespace tarmaq
