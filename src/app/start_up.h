// The start-up decision: a first run when one of the program's three files is
// missing, a normal start when all three are there.
#pragma once

#include <string>
#include <vector>

#include "app/settings_file.h"

namespace tarmaq {

struct AppState;

enum class StartWindow { SetupWindow, SelectionWindow };

struct StartOutcome {
    StartWindow Next = StartWindow::SetupWindow;
    // How the settings file read when all three files were there; Ok otherwise.
    SettingsReadResult SettingsRead = SettingsReadResult::Ok;
    // What the user is told before the next window opens (exclamation icon), in order.
    std::vector<std::string> Messages;
};

// The current directory without a trailing "\" or "/" (C:\ becomes C:).
std::string App_Folder_From(const std::string& current_directory);

// Runs the decision on app.AppFolder (set it with App_Folder_From first),
// having read the Extras (tmq_extras.cfg, which no start deletes): a
// first run deletes whichever of the three files exist and sets FirstRun; a
// normal start reads the settings file into app, a key code in it outside
// 0-255 falling back to that key's default (said in one message, and written
// back). A settings file that is there but cannot be read costs only itself:
// the setup window asks for the simulator folder again (said in a message),
// FirstRun stays false and the database files are kept for the selection
// window to load.
StartOutcome Start_Program(AppState& app);

}  // namespace tarmaq
