// Drives the real tarmaq.exe for the benchmark scripts; TARMAQ_EXE, when set,
// names another tarmaq.exe (an earlier build).
//
// ChartCpu holds the chart, against the stand-in simulator, in each state
// whose CPU cost tests/bench/chart_cpu.sh reads from outside: refreshing and
// paused at zoom level 9, then the same at level 40. For each state it writes
// the file phase-N (holding the state's name) into the folder TARMAQ_CPU_SYNC
// names and waits there for done-N before the next state.
//
// WindowStart times normal starts on a real-size database, from the launch
// to "Done" in the selection window, for tests/bench/window_start.sh: a first
// run builds the database in the folder TARMAQ_START_APP names (unless it
// holds one), then TARMAQ_START_ROUNDS starts (default 5) of each program
// named in TARMAQ_START_EXES (separated by '|'), taken in turn. Prints one
// line per program: its path and the milliseconds of each start.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "../../windows/app_driver.h"
#include "../../windows/standin_process.h"
#include "chart/chart_menu.h"
#include "testing/big_sim_folder.h"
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

std::string Env(const char* name, const std::string& otherwise = "") {
    const char* v = std::getenv(name);
    return v && *v ? v : otherwise;
}

TEST(WindowStart, LaunchToDone) {
    const std::string app = Windows_Path(Env("TARMAQ_START_APP"));
    ASSERT_FALSE(app.empty()) << "TARMAQ_START_APP is not set";
    const int rounds = std::max(1, std::atoi(Env("TARMAQ_START_ROUNDS", "5").c_str()));
    std::vector<std::string> exes;
    std::stringstream list(Env("TARMAQ_START_EXES"));
    for (std::string e; std::getline(list, e, '|');)
        if (!e.empty()) exes.push_back(Windows_Path(e));
    if (exes.empty()) exes.push_back(Tarmaq_Exe());
    CreateDirectoryA(app.c_str(), nullptr);
    if (!Exists(app + "\\all_fs_airports.dat")) {
        // The real-size folder's airports; the files without airports, which
        // only a build reads, are kept small.
        testing::BigSimShape shape;
        shape.UnmarkedSizeScale = 0.001;
        const std::string sim = app + "\\FS2002";
        ASSERT_TRUE(testing::Write_Big_Sim_Folder(sim, shape)) << "cannot write " << sim;
        TarmaqProcess first(exes[0], app);
        ASSERT_TRUE(first.Started());
        HWND form3 = First_Run_To_Done(first, app, sim, 600000);
        ASSERT_NE(form3, nullptr);
        PostMessageA(form3, WM_CLOSE, 0, 0);
        ASSERT_TRUE(first.Wait_Exit(20000));
    }
    std::vector<std::vector<long>> ms(exes.size());
    for (int r = 0; r < rounds; ++r) {
        for (size_t k = 0; k < exes.size(); ++k) {
            LARGE_INTEGER f, t0, t1;
            QueryPerformanceFrequency(&f);
            QueryPerformanceCounter(&t0);
            TarmaqProcess p(exes[k], app);
            ASSERT_TRUE(p.Started()) << exes[k];
            HWND form3 = p.Wait_Window("Choosing an airport", 30000);
            ASSERT_NE(form3, nullptr) << exes[k];
            // Looked at every few milliseconds: the start is a quarter of a
            // second beyond its timers.
            bool done = false;
            for (int i = 0; i < 30000 && !(done = Selection_Status(form3) == "Done"); ++i) Sleep(2);
            QueryPerformanceCounter(&t1);
            ASSERT_TRUE(done) << Selection_Status(form3);
            ms[k].push_back(static_cast<long>((t1.QuadPart - t0.QuadPart) * 1000 / f.QuadPart));
            PostMessageA(form3, WM_CLOSE, 0, 0);
            ASSERT_TRUE(p.Wait_Exit(20000)) << exes[k];
        }
    }
    for (size_t k = 0; k < exes.size(); ++k) {
        std::printf("start-ms %s", exes[k].c_str());
        for (long v : ms[k]) std::printf(" %ld", v);
        std::printf("\n");
    }
}

}  // namespace
}  // namespace tarmaq::wintest
