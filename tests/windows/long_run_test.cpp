// A long run of the real chart window against the stand-in simulator: an
// hour of refresh ticks (3,600), run at once through the chart window's test
// message, leaves the program holding as many GDI objects (its own count of
// the pens, brushes, fonts and device contexts it holds: Wine's
// GetGuiResources reads 0) and as much memory as after the first 100.
#include <windows.h>
#include <psapi.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "app_driver.h"
#include "chart/chart_window.h"
#include "simlink/live_overlay.h"
#include "standin_process.h"
#include "testing/chart_sim_folder.h"
#include "win32/form4_chart.h"

namespace tarmaq::wintest {
namespace {

using testing::ChartSimAirports;
using win32::Form4;

// Round and round the departure airport, 0.05 degree out, so that the chart
// recentres and draws the airport anew at every tick.
std::string Circuit_Flight() {
    const double lat = ChartSimAirports::kDepartureLat, lon = ChartSimAirports::kDepartureLon;
    std::string flight;
    const double corners[][2] = {{0.05, -0.05}, {0.05, 0.05}, {-0.05, 0.05}, {-0.05, -0.05}, {0.05, -0.05}};
    for (int i = 0; i < 5; ++i)
        flight += std::to_string(i * 15000) + " " + std::to_string(lat + corners[i][0]) + " " +
                  std::to_string(lon + corners[i][1]) + " " + std::to_string((90 * i) % 360) + " 1013.25\n";
    return flight;
}

// Resident memory of a process, in bytes.
SIZE_T Working_Set(HANDLE process) {
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    return GetProcessMemoryInfo(process, &counters, sizeof counters) ? counters.WorkingSetSize : 0;
}

struct Ticks {
    int Run = 0;
    int GdiHeld = 0;
};

Ticks Run_Ticks(HWND chart, unsigned count) {
    DWORD_PTR answer = 0;
    if (!SendMessageTimeoutA(chart, win32::Refresh_Ticks_Message(), count, 0, SMTO_NORMAL, 300000, &answer))
        return {};
    return {LOWORD(answer), HIWORD(answer)};
}

// The hour of ticks asks the window manager to keep the chart on top 3,600
// times in half a minute, a second's worth each; it works through them for a
// while after (openbox: some 20 s). A window of this test's own reaches the
// screen only after them: waiting for it leaves the screen to the next test
// as it should be.
bool Window_Manager_Caught_Up(DWORD timeout_ms) {
    constexpr COLORREF kMark = RGB(12, 34, 56);
    HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = instance;
    wc.hbrBackground = CreateSolidBrush(kMark);
    wc.lpszClassName = "TarmaqTestCatchUp";
    RegisterClassA(&wc);
    HWND w = CreateWindowExA(0, wc.lpszClassName, "Catching up", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 200,
                             150, nullptr, nullptr, instance, nullptr);
    const bool shown = w && Wait_Until(
                                [&] {
                                    RECT r;
                                    GetClientRect(w, &r);
                                    const POINT o = Client_Origin(w);
                                    return Screen_Pixel(o.x + r.right / 2, o.y + r.bottom / 2) == kMark;
                                },
                                timeout_ms);
    if (w) DestroyWindow(w);
    UnregisterClassA(wc.lpszClassName, instance);
    DeleteObject(wc.hbrBackground);
    return shown;
}

struct LongRun : ChartSimProgram {
    Standin standin;
    ~LongRun() override {
        program.reset();
        standin.Stop();
        EXPECT_TRUE(Window_Manager_Caught_Up(120000));
    }
};

// Memory may move by a few pages between two readings (heap and Wine's own
// caches); a leak of anything drawn per tick would pass this by far.
constexpr SIZE_T kMemoryTolerance = 1 << 20;

TEST_F(LongRun, AnHourOfTicksHoldsNoMoreGdiObjectsOrMemoryThanTheFirstHundred) {
    ASSERT_TRUE(standin.Start("--loop --lifetime 900", "FS98MAIN", Circuit_Flight()));
    HWND form3 = Start_To_Done();
    ASSERT_NE(form3, nullptr);
    TarmaqProcess& p = *program;
    HWND chart = Get_Airport(form3);
    ASSERT_NE(chart, nullptr);
    ASSERT_TRUE(Wait_Until([&] { return Label(chart, Form4::kLabel1) == "Altimeter: 29.92"; }, 5000))
        << Label(chart, Form4::kLabel1);
    HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, p.Pid());
    ASSERT_NE(process, nullptr);

    const Ticks first = Run_Ticks(chart, 100);
    ASSERT_EQ(first.Run, 100);
    const SIZE_T memory_first = Working_Set(process);
    ASSERT_GT(memory_first, 0u);
    int run = first.Run, most_gdi = first.GdiHeld;
    SIZE_T most_memory = memory_first;
    Ticks last = first;
    while (run < 3600) {
        last = Run_Ticks(chart, 100);
        ASSERT_EQ(last.Run, 100) << "after " << run << " ticks";
        run += last.Run;
        most_gdi = std::max(most_gdi, last.GdiHeld);
        most_memory = std::max(most_memory, Working_Set(process));
    }
    const SIZE_T memory_last = Working_Set(process);
    std::printf("ticks %d: GDI objects held after 100 %d, after %d %d (most %d); working set after 100 %zu bytes, "
                "after %d %zu bytes (most %zu)\n",
                run, first.GdiHeld, run, last.GdiHeld, most_gdi, static_cast<size_t>(memory_first), run,
                static_cast<size_t>(memory_last), static_cast<size_t>(most_memory));
    RecordProperty("gdi_after_100", first.GdiHeld);
    RecordProperty("gdi_after_3600", last.GdiHeld);
    RecordProperty("working_set_after_100", std::to_string(memory_first));
    RecordProperty("working_set_after_3600", std::to_string(memory_last));
    EXPECT_EQ(last.GdiHeld, first.GdiHeld);
    EXPECT_EQ(most_gdi, first.GdiHeld);
    EXPECT_LE(memory_last, memory_first + kMemoryTolerance);
    // The link served every tick.
    EXPECT_FALSE(p.Messages().Saw(kReceiveFailedMessage));
    EXPECT_EQ(Label(chart, Form4::kLabel1), "Altimeter: 29.92");
    CloseHandle(process);
}

}  // namespace
}  // namespace tarmaq::wintest
