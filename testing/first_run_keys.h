// The five shortcut keys a first run assigns, for tests of the key windows.
#pragma once

#include "app/settings_file.h"

namespace tarmaq::testing {

// settings with the keys 1 (departure), 2 (destination), keypad plus (zoom
// in), keypad minus (zoom out) and A (pause/resume).
inline SettingsRecord With_First_Run_Keys(SettingsRecord settings = {}) {
    settings.ShowDepartureKey = 49;
    settings.ShowDestinationKey = 50;
    settings.ZoomInKey = 107;
    settings.ZoomOutKey = 109;
    settings.PauseRefreshKey = 65;
    return settings;
}

}  // namespace tarmaq::testing
