// The start-up decision: a first run when one of the program's three files is
// missing, a normal start when all three are there.
#pragma once

#include <string>

#include "app/settings_file.h"

namespace tarmaq {

struct AppState;

enum class StartWindow { SetupWindow, SelectionWindow };

struct StartOutcome {
    StartWindow Next = StartWindow::SetupWindow;
    // Why a start became a first run although all three files were there
    // (the settings file was short or unreadable); Ok otherwise.
    SettingsReadResult SettingsRead = SettingsReadResult::Ok;
};

// The current directory without a trailing "\" or "/" (C:\ becomes C:).
std::string App_Folder_From(const std::string& current_directory);

// Runs the decision on app.AppFolder (set it with App_Folder_From first): a
// first run deletes whichever of the three files exist and sets FirstRun; a
// normal start reads the settings file into app. A settings file too short to
// hold a record makes the start a first run too, so the program rebuilds its
// files instead of working from half a record.
StartOutcome Start_Program(AppState& app);

}  // namespace tarmaq
