// The airport selection window driven without a screen, for benchmarks and
// tests of the database build and load: the program state of a first run or
// of a normal start, and a view that keeps what the window shows.
#pragma once

#include <string>
#include <vector>

#include "database/selection_window.h"

namespace tarmaq::testing {

// The state the setup window leaves for a first run on sim_folder: the
// program's old files in app_folder deleted, the default settings written.
// False when the settings file cannot be written.
bool Start_First_Run(AppState& app, const std::string& app_folder, const std::string& sim_folder);
// The state of a normal start from the files in app_folder; false when the
// start would be a first run.
bool Start_Normal(AppState& app, const std::string& app_folder);

class HeadlessSelectionView : public SelectionView {
public:
    std::string Status;
    std::vector<std::string> Combo1, Combo2;  // the items of the two airport lists
    std::vector<std::string> Messages;
    bool ReadPathsTimer = false, ScanTimer = false;
    int ProgressMaximum = 0, ProgressValue = 0;

    void Set_Status(const std::string& text) override { Status = text; }
    void Enable_Controls(bool) override {}
    void Set_Progress(int, int maximum, int value) override {
        ProgressMaximum = maximum;
        ProgressValue = value;
    }
    void Fill_Lists(const std::vector<std::string>& items) override {
        for (auto* list : {&Combo1, &Combo2}) list->insert(list->end(), items.begin(), items.end());
    }
    void Message_Box(const std::string& text, MessageIcon) override { Messages.push_back(text); }
    void Set_Timer(SelectionTimer timer, bool enabled, unsigned) override {
        (timer == SelectionTimer::Read_Sceneries_Paths ? ReadPathsTimer : ScanTimer) = enabled;
    }
    bool Selected_Item(int, std::string&) override { return false; }
    void Show_Chart_Window() override {}
    void Unload() override {}
    void End_Program() override {}

    // Opens the window and ticks its timers until both are off: a normal start
    // or a whole first-run build.
    void Run(SelectionWindow& window) {
        window.Form_Load();
        while (ReadPathsTimer) window.Read_Sceneries_Paths_Timer();
        while (ScanTimer) window.Scan_Bgls_Timer();
    }
};

}  // namespace tarmaq::testing
