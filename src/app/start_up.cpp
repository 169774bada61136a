#include "app/start_up.h"

#include "app/app_state.h"
#include "database/database_commit.h"
#include "database/database_files.h"
#include "io/file_io.h"
#include "keys/settings_key_codes.h"

namespace tarmaq {

std::string App_Folder_From(const std::string& current_directory) {
    std::string folder = current_directory;
    if (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
    return folder;
}

StartOutcome Start_Program(AppState& app) {
    // What a build stopped earlier left is settled before the files are looked
    // at; while another Tarmaq has the folder, nothing here is deleted or written.
    const FolderLock lock = Lock_App_Folder_For_Writing(app.AppFolder);
    const bool may_write = lock.Held() || (lock.Access == FolderAccess::Failed && !lock.Settling);
    const std::string files[3] = {Join_Path(app.AppFolder, kSettingsFileName),
                                  Join_Path(app.AppFolder, kDatabaseFileName),
                                  Join_Path(app.AppFolder, kAirspaceListFileName)};
    bool all_there = true;
    for (const auto& f : files) all_there = all_there && File_Exists(f);

    StartOutcome outcome;
    app.Extras = Load_Extras(app.AppFolder);
    if (all_there) {
        app.FirstRun = false;
        SettingsRecord settings;
        outcome.SettingsRead = Read_Config_File(files[0], settings);
        if (outcome.SettingsRead != SettingsReadResult::Ok) {
            outcome.Messages.push_back(std::string("The settings file ") + kSettingsFileName + " " +
                                       Settings_Read_Result_Text(outcome.SettingsRead) +
                                       ". Choose the simulator's main folder again; the airport database is kept.");
            outcome.Next = StartWindow::SetupWindow;
            return outcome;
        }
        std::string keys = Replace_Invalid_Key_Codes(settings);
        if (!keys.empty()) {
            if (!may_write || !Write_Config_File(files[0], settings, /*create=*/false))
                keys += " The settings file could not be updated, so the next start says this again.";
            outcome.Messages.push_back(keys);
        }
        app.Settings = settings;
        app.ScanSceneryFlag = settings.ScanScenery;
        app.SimFolder = settings.SimFolder;
        app.AirportDbCount = settings.AirportCount;
        app.AirspaceFileListCount = settings.AirspaceFileCount;
        outcome.Next = StartWindow::SelectionWindow;
        return outcome;
    }
    // A stale file is deleted whatever it holds; a failing deletion is ignored.
    for (const auto& f : files)
        if (may_write && File_Exists(f)) Delete_File(f);
    app.FirstRun = true;
    outcome.Next = StartWindow::SetupWindow;
    return outcome;
}

}  // namespace tarmaq
