#include "win32/regional_settings.h"

#include <windows.h>

namespace tarmaq::win32 {

std::string User_Decimal_Separator() {
    // At most three characters and the terminating zero.
    char separator[4] = {};
    const int n = GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator, sizeof separator);
    if (n <= 1) return ".";
    return std::string(separator);
}

}  // namespace tarmaq::win32
