// The Extras "Reconnect to FS2002 Automatically" and "Remember Chart Window
// Place" with the real tarmaq.exe under Wine: the stand-in simulator started
// after the chart, ended, started again, stopped dead and let go, while another
// window keeps the foreground; and the chart window opening where it was left.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "app_driver.h"
#include "chart/chart_menu.h"
#include "chart/chart_view.h"
#include "chart/chart_window.h"
#include "extras/extras_settings.h"
#include "simlink/live_overlay.h"
#include "standin_process.h"
#include "testing/chart_sim_folder.h"
#include "win32/form4_chart.h"

namespace tarmaq::wintest {
namespace {

using testing::ChartSimAirports;
using win32::Form4;

constexpr COLORREF kGreen = RGB(0, 192, 0);
constexpr double kPlaneLat = ChartSimAirports::kStillPlaneLat;
constexpr double kPlaneLon = ChartSimAirports::kStillPlaneLon;
const std::string kStillFlight = testing::Still_Flight();

std::string File_Text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct ExtrasLive : ChartSimProgram {
    Standin standin;

    void Write_Extras(const std::string& text) {
        std::ofstream(app + "\\" + kExtrasFileName, std::ios::binary) << text;
    }
    static std::string Status(HWND chart) {
        HWND label = GetDlgItem(chart, Form4::kLinkStatus);
        return label && IsWindowVisible(label) ? Text_Of(label) : "(hidden)";
    }
    // Where the aircraft's disc is, the chart following it at level 9.
    static POINT Middle(HWND chart) {
        RECT r;
        GetClientRect(chart, &r);
        ChartView v;
        v.ChartWidthPx = r.right;
        v.ChartHeightPx = r.bottom;
        Start_View(v, kPlaneLon, kPlaneLat);
        while (v.ZoomLevel < 9) Zoom_In(v);
        const PixelPoint p = To_Screen(v, kPlaneLat, kPlaneLon);
        const POINT origin = Client_Origin(chart);
        return {origin.x + p.x, origin.y + p.y};
    }
    static bool Plane_At(POINT p) { return Screen_Has({p.x - 3, p.y - 3, p.x + 4, p.y + 4}, kGreen); }
    static RECT Place_Of(HWND window) {
        RECT r = {};
        GetWindowRect(window, &r);
        return r;
    }
};

// While waiting, the other window must keep the foreground and the chart must
// answer: the longest a message to it waited, and whether the foreground left.
struct Watch {
    HWND chart, keeper;
    DWORD longest_ms = 0;
    bool foreground_lost = false;
    bool Until(const std::function<bool()>& done, DWORD timeout_ms) {
        return Wait_Until(
            [&] {
                const DWORD start = GetTickCount();
                DWORD_PTR answer = 0;
                SendMessageTimeoutA(chart, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &answer);
                longest_ms = std::max(longest_ms, GetTickCount() - start);
                if (GetForegroundWindow() != keeper) foreground_lost = true;
                return done();
            },
            timeout_ms);
    }
};

TEST_F(ExtrasLive, TheChartReconnectsToASimulatorStartedLaterEndedHungAndRestarted) {
    Write_Extras("ReconnectToFS2002=1\r\n");
    HWND form3 = Start_To_Done();
    ASSERT_NE(form3, nullptr);
    TarmaqProcess& p = *program;
    HWND chart = Get_Airport(form3);
    ASSERT_NE(chart, nullptr) << "no chart window";
    ASSERT_TRUE(Wait_Until([&] { return Status(chart) == "FS2002: not running"; }, 5000)) << Status(chart);
    // The first run's messages were before; from here on there is none.
    const size_t first_run_boxes = p.Messages().Texts().size();
    // Below every label and button, covering none, and below the line a taxi
    // route writes there (one line of the chart's font from 2295 twips).
    RECT status_rect = Place_Of(GetDlgItem(chart, Form4::kLinkStatus));
    EXPECT_GE(status_rect.top - Client_Origin(chart).y, win32::Twips_To_Pixels(2295 + 255));
    for (int id : {Form4::kLabel1, Form4::kLabel2, Form4::kLabel3, Form4::kLabel4, Form4::kCommand2,
                   Form4::kCommand3, Form4::kCommand4}) {
        RECT other = Place_Of(GetDlgItem(chart, id)), both;
        EXPECT_FALSE(IntersectRect(&both, &status_rect, &other)) << id;
        EXPECT_GE(status_rect.top, other.bottom) << id;
    }

    // The simulator's stand-in: another program's window has the foreground
    // from here on, activated as a pilot's click would.
    HWND simulator = CreateWindowExA(0, "STATIC", "Tarmaq test foreground", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 900,
                                     600, 300, 200, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(simulator, nullptr);
    ASSERT_TRUE(Xdotool("search --name 'Tarmaq test foreground' windowactivate"));
    ASSERT_TRUE(Wait_Until([&] { return GetForegroundWindow() == simulator; }, 3000));
    Watch watch{chart, simulator};
    const POINT middle = Middle(chart);

    // Started after the chart: connected at a tick, the aircraft followed.
    ASSERT_TRUE(standin.Start("", "FS98MAIN", kStillFlight));
    EXPECT_TRUE(watch.Until([&] { return Status(chart) == "FS2002: connected"; }, 4000)) << Status(chart);
    EXPECT_TRUE(watch.Until([&] { return Label(chart, Form4::kLabel1) == "Altimeter: 29.92"; }, 3000));
    EXPECT_TRUE(watch.Until([&] { return Plane_At(middle); }, 3000)) << "no aircraft";
    Screenshot(chart, "reconnect-connected");

    // Ended: not running, no message; started again: back within the wait.
    standin.Stop();
    EXPECT_TRUE(watch.Until([&] { return Status(chart) == "FS2002: not running"; }, 4000)) << Status(chart);
    EXPECT_TRUE(watch.Until([&] { return !Plane_At(middle); }, 3000));
    ASSERT_TRUE(standin.Start("", "FS98MAIN", kStillFlight));
    EXPECT_TRUE(watch.Until([&] { return Status(chart) == "FS2002: connected"; }, 8000)) << Status(chart);
    EXPECT_TRUE(watch.Until([&] { return Plane_At(middle); }, 3000)) << "no aircraft after the restart";

    // Stopped dead: not answering, and the chart still answers its messages
    // within about a second all the while.
    ASSERT_TRUE(standin.Hang(true));
    EXPECT_TRUE(watch.Until([&] { return Status(chart) == "FS2002: not answering"; }, 5000)) << Status(chart);
    watch.Until([] { return false; }, 8000);
    EXPECT_LT(watch.longest_ms, 1600u);
    EXPECT_EQ(Status(chart), "FS2002: not answering");
    Screenshot(chart, "reconnect-not-answering");

    // Let go: the next try (10 s after the failed one) connects again.
    ASSERT_TRUE(standin.Hang(false));
    EXPECT_TRUE(watch.Until([&] { return Status(chart) == "FS2002: connected"; }, 15000)) << Status(chart);
    EXPECT_TRUE(watch.Until([&] { return Plane_At(middle); }, 3000)) << "no aircraft after the hang";

    EXPECT_FALSE(watch.foreground_lost) << "the chart took the foreground";
    EXPECT_EQ(GetForegroundWindow(), simulator);
    const std::vector<std::string> texts = p.Messages().Texts();
    EXPECT_EQ(std::vector<std::string>(texts.begin() + static_cast<long>(first_run_boxes), texts.end()),
              std::vector<std::string>{});
    std::printf("the chart answered within %lu ms at worst\n", static_cast<unsigned long>(watch.longest_ms));
    DestroyWindow(simulator);
    PostMessageA(chart, WM_CLOSE, 0, 0);
    EXPECT_TRUE(p.Wait_Exit(10000));
}

// Off (the file says nothing), the first failure is told and final, as ever.
TEST_F(ExtrasLive, OffASimulatorThatEndsIsToldOnceAndNotLookedForAgain) {
    ASSERT_TRUE(standin.Start("", "FS98MAIN", kStillFlight));
    HWND form3 = Start_To_Done();
    ASSERT_NE(form3, nullptr);
    TarmaqProcess& p = *program;
    HWND chart = Get_Airport(form3);
    ASSERT_NE(chart, nullptr);
    const POINT middle = Middle(chart);
    ASSERT_TRUE(Wait_Until([&] { return Plane_At(middle); }, 3000));
    EXPECT_EQ(Status(chart), "(hidden)");
    standin.Stop();
    ASSERT_TRUE(Wait_Until([&] { return p.Messages().Saw(kReceiveFailedMessage); }, 8000));
    ASSERT_TRUE(standin.Start("", "FS98MAIN", kStillFlight));
    Wait_Until([] { return false; }, 7000);
    EXPECT_FALSE(Plane_At(middle));
    EXPECT_EQ(Status(chart), "(hidden)");
    // Turned on from the menu: the label shows, and the link comes back.
    Menu(chart, ChartMenuId::ex_reconnect_fs);
    EXPECT_TRUE(Wait_Until([&] { return Status(chart) == "FS2002: connected"; }, 4000)) << Status(chart);
    EXPECT_TRUE(Wait_Until([&] { return Plane_At(middle); }, 3000));
    EXPECT_EQ(File_Text(app + "\\" + kExtrasFileName), "ReconnectToFS2002=1\r\n");
    PostMessageA(chart, WM_CLOSE, 0, 0);
    EXPECT_TRUE(p.Wait_Exit(10000));
}

TEST_F(ExtrasLive, TheChartOpensWhereItWasLeftAndOnTheScreen) {
    Write_Extras("RememberChartWindowPlace=1\r\nChartWindowPlace=60,40,700,500\r\n");
    HWND form3 = Start_To_Done();
    ASSERT_NE(form3, nullptr);
    TarmaqProcess& p = *program;
    HWND chart = Get_Airport(form3);
    ASSERT_NE(chart, nullptr);
    RECT r = Place_Of(chart);
    EXPECT_EQ(r.left, 60);
    EXPECT_EQ(r.top, 40);
    EXPECT_EQ(r.right - r.left, 700);
    EXPECT_EQ(r.bottom - r.top, 500);
    // The chart is drawn at that size: the airport in the middle.
    RECT client;
    GetClientRect(chart, &client);
    EXPECT_LT(client.right, 700);

    // Each case: where the pilot leaves it, and where it opens next time.
    const struct {
        RECT left_at;
        RECT opens_at;
    } cases[] = {
        {{300, 200, 300 + 640, 200 + 480}, {300, 200, 300 + 640, 200 + 480}},
        // Off the right of the screen (1280 wide): back on it.
        {{5000, 100, 5000 + 700, 100 + 500}, {1280 - 700, 100, 1280, 100 + 500}},
    };
    for (const auto& c : cases) {
        SetWindowPos(chart, nullptr, c.left_at.left, c.left_at.top, c.left_at.right - c.left_at.left,
                     c.left_at.bottom - c.left_at.top, SWP_NOZORDER | SWP_NOACTIVATE);
        Wait_Until([] { return false; }, 300);
        Menu(chart, ChartMenuId::load_airpts_lst);
        form3 = p.Wait_Window("Choosing an airport", 10000);
        ASSERT_NE(form3, nullptr);
        ASSERT_TRUE(Wait_Until([&] { return Selection_Status(form3) == "Done"; }, 10000));
        EXPECT_NE(File_Text(app + "\\" + kExtrasFileName).find("ChartWindowPlace=" +
                                                                 std::to_string(c.left_at.left) + ","),
                  std::string::npos);
        chart = Get_Airport(form3);
        ASSERT_NE(chart, nullptr);
        r = Place_Of(chart);
        EXPECT_EQ(r.left, c.opens_at.left);
        EXPECT_EQ(r.top, c.opens_at.top);
        EXPECT_EQ(r.right, c.opens_at.right);
        EXPECT_EQ(r.bottom, c.opens_at.bottom);
    }
    Screenshot(chart, "window-place");

    // Off: it opens where it opens without the item, centred on the screen.
    Menu(chart, ChartMenuId::ex_window_place);
    ASSERT_TRUE(Wait_Until(
        [&] { return File_Text(app + "\\" + kExtrasFileName).find("RememberChartWindowPlace=0") != std::string::npos; },
        3000));
    Menu(chart, ChartMenuId::load_airpts_lst);
    form3 = p.Wait_Window("Choosing an airport", 10000);
    ASSERT_NE(form3, nullptr);
    ASSERT_TRUE(Wait_Until([&] { return Selection_Status(form3) == "Done"; }, 10000));
    chart = Get_Airport(form3);
    ASSERT_NE(chart, nullptr);
    r = Place_Of(chart);
    const int w = r.right - r.left, h = r.bottom - r.top;
    EXPECT_EQ(r.left, (GetSystemMetrics(SM_CXSCREEN) - w) / 2);
    EXPECT_EQ(r.top, (GetSystemMetrics(SM_CYSCREEN) - h) / 2);
    GetClientRect(chart, &client);
    EXPECT_EQ(client.right, win32::Layout_To_Pixels(Form4::kClientWidth));
    PostMessageA(chart, WM_CLOSE, 0, 0);
    EXPECT_TRUE(p.Wait_Exit(10000));
}

}  // namespace
}  // namespace tarmaq::wintest
