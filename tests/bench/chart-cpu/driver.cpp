// Holds the real tarmaq.exe chart, against the stand-in simulator, in each
// state whose CPU cost tests/bench/chart_cpu.sh reads from outside: refreshing
// and paused at zoom level 9, then the same at level 40. For each state it
// writes the file phase-N (holding the state's name) into the folder
// TARMAQ_CPU_SYNC names and waits there for done-N before the next state.
// TARMAQ_EXE, when set, names another tarmaq.exe (an earlier build).
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "../../windows/app_driver.h"
#include "../../windows/standin_process.h"
#include "chart/chart_menu.h"
#include "testing/chart_sim_folder.h"
#include "win32/form4_chart.h"

namespace tarmaq::wintest {
namespace {

using win32::Form4;

std::string Sync_Folder() {
    const char* v = std::getenv("TARMAQ_CPU_SYNC");
    return v ? Windows_Path(v) : std::string();
}

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Tells the script the state is reached and waits, without pumping messages
// or asking the system anything else, until it has measured.
void Hold_State(int n, const std::string& name) {
    const std::string folder = Sync_Folder();
    const std::string phase = folder + "\\phase-" + std::to_string(n);
    if (std::FILE* f = std::fopen((phase + ".tmp").c_str(), "w")) {
        std::fputs(name.c_str(), f);
        std::fclose(f);
        MoveFileA((phase + ".tmp").c_str(), phase.c_str());
    }
    const std::string done = folder + "\\done-" + std::to_string(n);
    while (!Exists(done)) Sleep(200);
}

struct ChartCpu : ChartSimProgram {
    Standin standin;
};

TEST_F(ChartCpu, HoldsEachState) {
    ASSERT_FALSE(Sync_Folder().empty()) << "TARMAQ_CPU_SYNC is not set";
    const std::string flight = "0 " + std::to_string(testing::ChartSimAirports::kDepartureLat + 0.05) + " " +
                               std::to_string(testing::ChartSimAirports::kDepartureLon) + " 90 1013.25\n" +
                               "100000 " + std::to_string(testing::ChartSimAirports::kDepartureLat + 0.05) + " " +
                               std::to_string(testing::ChartSimAirports::kDepartureLon) + " 90 1013.25\n";
    ASSERT_TRUE(standin.Start("--lifetime 36000", "FS98MAIN", flight));
    HWND form3 = Start_To_Done();
    ASSERT_NE(form3, nullptr);
    HWND chart = Get_Airport(form3);
    ASSERT_NE(chart, nullptr);
    auto label_is = [&](int id, const std::string& text) {
        return Wait_Until([&] { return Label(chart, id) == text; }, 20000);
    };
    HWND label4 = GetDlgItem(chart, Form4::kLabel4);
    auto set_paused = [&](bool paused) {
        Menu(chart, ChartMenuId::p_r_refresh);
        return Wait_Until([&] { return IsWindowVisible(label4) == (paused ? TRUE : FALSE); }, 5000);
    };
    ASSERT_TRUE(label_is(Form4::kLabel3, "ZoomRate: 9x")) << Label(chart, Form4::kLabel3);
    ASSERT_TRUE(label_is(Form4::kLabel1, "Altimeter: 29.92")) << "the simulator is not read";
    // Nothing of this process asks the system anything while a state is measured.
    program->Stop_Answering();
    Hold_State(1, "refreshing, level 9");
    ASSERT_TRUE(set_paused(true));
    Hold_State(2, "paused, level 9");
    ASSERT_TRUE(set_paused(false));
    for (int i = 9; i < 40; ++i) Click(GetDlgItem(chart, Form4::kCommand2));
    ASSERT_TRUE(label_is(Form4::kLabel3, "ZoomRate: 40x")) << Label(chart, Form4::kLabel3);
    Hold_State(3, "refreshing, level 40");
    ASSERT_TRUE(set_paused(true));
    Hold_State(4, "paused, level 40");
    PostMessageA(chart, WM_CLOSE, 0, 0);
    EXPECT_TRUE(program->Wait_Exit(10000));
}

}  // namespace
}  // namespace tarmaq::wintest
