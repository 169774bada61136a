#include "testing/headless_selection.h"

#include "app/app_state.h"
#include "app/settings_file.h"
#include "app/start_up.h"
#include "database/database_files.h"
#include "io/file_io.h"

namespace tarmaq::testing {

bool Start_First_Run(AppState& app, const std::string& app_folder, const std::string& sim_folder) {
    app.AppFolder = app_folder;
    Delete_File(Join_Path(app_folder, kDatabaseFileName));
    if (Start_Program(app).Next != StartWindow::SetupWindow) return false;
    app.SimFolder = sim_folder;
    app.ScanSceneryFlag = 1;
    app.Settings = Default_Settings(sim_folder, 1);
    return Write_Config_File(Join_Path(app_folder, kSettingsFileName), app.Settings, /*create=*/true);
}

bool Start_Normal(AppState& app, const std::string& app_folder) {
    app.AppFolder = app_folder;
    return Start_Program(app).Next == StartWindow::SelectionWindow;
}

}  // namespace tarmaq::testing
