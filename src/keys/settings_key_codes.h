// Key codes read from the settings file that name no key.
#pragma once

#include <string>

#include "app/settings_file.h"

namespace tarmaq {

// Puts its default key in place of every key code of settings outside 0-255
// (a key that could never be pressed). Returns the one message that names
// those commands and their keys now, or an empty text when every code is a key.
std::string Replace_Invalid_Key_Codes(SettingsRecord& settings);

}  // namespace tarmaq
