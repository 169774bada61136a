// Display names of Windows virtual-key codes, as the key assignment windows
// show them.
#pragma once

#include <cstdint>
#include <string>

namespace tarmaq {

// Named keys give a bracketed name ("[F1]", "[PLUS]"); every other code from 0
// to 255 gives the one ANSI character with that value ("A" for 65). A code
// outside 0..255 can only come from a damaged settings file: it gives
// "[CODE n]" so that the list still shows something sensible.
std::string Key_Name(int32_t code);

}  // namespace tarmaq
