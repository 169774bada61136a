// Letter case of the program's texts, which are bytes in Windows-1252.
#pragma once

#include <string>
#include <string_view>

namespace tarmaq {

// Lower case as Windows gives it for the Windows-1252 code page: A-Z and the
// accented capitals (À-Þ except ×, Š, Œ, Ž, Ÿ). Other bytes are kept.
char Lower_Char(char c);
std::string Lower_Case(std::string_view text);

// True when a and b are equal once both are lower-cased.
bool Equal_Ignoring_Case(std::string_view a, std::string_view b);

}  // namespace tarmaq
