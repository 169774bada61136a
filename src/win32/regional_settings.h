// What the user's regional settings say about numbers made into text.
#pragma once

#include <string>

namespace tarmaq::win32 {

// The decimal separator of the user's regional settings, in the ANSI code
// page; a point when the system gives none.
std::string User_Decimal_Separator();

}  // namespace tarmaq::win32
