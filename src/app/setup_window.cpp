#include "app/setup_window.h"

#include "app/app_state.h"
#include "app/settings_file.h"
#include "database/database_commit.h"
#include "io/file_io.h"

namespace tarmaq {

SetupWindow::SetupWindow(AppState& app, SetupView& view, std::function<bool(const std::string&)> file_exists)
    : app_(app), view_(view), file_exists_(std::move(file_exists)) {}

void SetupWindow::Form_Load(const std::string& dir_path) {
    option1_ = true;
    view_.Select_Option1();
    setup_done_ = false;
    Set_Text1(dir_path);
}

void SetupWindow::Dir1_Change(const std::string& dir_path) { Set_Text1(dir_path); }

void SetupWindow::Option1_Click() {
    option1_ = true;
    app_.ScanSceneryFlag = 1;
}

std::string SetupWindow::Text1_Change(const std::string& text) {
    std::string t = text;
    // A drive root such as C:\ becomes C:, so that joining "\fs2002.exe" gives C:\fs2002.exe.
    if (t.size() == 3) {
        std::erase(t, '\\');
        std::erase(t, '/');
    }
    text1_ = t;
    return t;
}

void SetupWindow::Set_Text1(const std::string& text) {
    std::string t = Text1_Change(text);
    view_.Set_Path_Text(t);
}

void SetupWindow::Command1_Click() {
    if (!file_exists_(text1_ + "\\fs2002.exe")) {
        view_.Message_Box(kFolderRefusedMessage, MessageIcon::Exclamation);
        return;
    }
    SettingsRecord settings = app_.Settings;
    uint8_t scan = app_.ScanSceneryFlag;
    if (option1_) {
        scan = 1;
        app_.ScanSceneryFlag = 1;
    }
    SettingsRecord defaults = Default_Settings(text1_, scan);
    // The two counts stay as they are in memory (0 on a first run).
    defaults.AirportCount = settings.AirportCount;
    defaults.AirspaceFileCount = settings.AirspaceFileCount;
    app_.Settings = defaults;
    app_.SimFolder = text1_;
    if (!Write_Settings_File(Join_Path(app_.AppFolder, kSettingsFileName), app_.Settings, /*create=*/true)) {
        // Without its settings file the program cannot finish a first run; say so and let the user retry.
        view_.Message_Box("The settings file could not be written in " + app_.AppFolder + " (" +
                              Last_Write_Failure().Reason + ").",
                          MessageIcon::Exclamation);
        return;
    }
    view_.Message_Box(kSettingsCreatedMessage, MessageIcon::Information);
    // Closed while the message showed: the setup was abandoned and the program ends.
    if (abandoned_) return;
    setup_done_ = true;
    view_.Close_Window();
    view_.Show_Selection_Window();
}

void SetupWindow::Form_Close() {
    if (setup_done_ || abandoned_) return;
    abandoned_ = true;
    // A first run has no settings file to keep. When the setup was asked for because the settings file
    // could not be read, the database files are there and kept; so is that file, so that the next start
    // asks again instead of taking it for a first run, which would delete the database.
    if (app_.FirstRun) Delete_File(Join_Path(app_.AppFolder, kSettingsFileName));
    view_.Message_Box(kSetupAbandonedMessage, MessageIcon::Information);
    view_.End_Program();
}

}  // namespace tarmaq
