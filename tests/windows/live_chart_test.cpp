// The real tarmaq.exe against the real stand-in simulator, two processes
// under Wine: the aircraft on the chart, followed or not, the altimeter label,
// the assigned keys while another window has the focus, the pause, the
// options window changing the chart at the next tick, and a simulator that
// fails in the middle of the flight.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app_driver.h"
#include "chart/chart_menu.h"
#include "chart/chart_view.h"
#include "chart/chart_window.h"
#include "simlink/live_overlay.h"
#include "standin_process.h"
#include "testing/chart_sim_folder.h"
#include "win32/form3_selection.h"
#include "win32/form4_chart.h"
#include "win32/form5_options.h"

namespace tarmaq::wintest {
namespace {

using testing::ChartSimAirports;
using win32::Form4;
using win32::Form5;

constexpr COLORREF kGreen = RGB(0, 192, 0);

constexpr double kPlaneLat = ChartSimAirports::kStillPlaneLat;
constexpr double kPlaneLon = ChartSimAirports::kStillPlaneLon;
const std::string kStillFlight = testing::Still_Flight();

void Pump_For(DWORD ms) { Wait_Until([] { return false; }, ms); }

// A key pressed and released through the system's input queue, held long
// enough for the chart's 1 ms key timer to see it down.
void Press_Key(BYTE vk) {
    keybd_event(vk, 0, 0, 0);
    Pump_For(150);
    keybd_event(vk, 0, KEYEVENTF_KEYUP, 0);
    Pump_For(60);
}

int Count(const std::vector<std::string>& texts, const std::string& part) {
    return static_cast<int>(
        std::count_if(texts.begin(), texts.end(), [&](const std::string& t) { return t.find(part) != std::string::npos; }));
}

struct LiveChart : ChartSimProgram {
    Standin standin;

    static bool Label_Is(HWND chart, int id, const std::string& text, DWORD ms = 5000) {
        return Wait_Until([&] { return Label(chart, id) == text; }, ms);
    }

    // The view the chart window has at a zoom level, centred on a point.
    static ChartView View_At(HWND chart, int16_t level, double lat, double lon) {
        RECT r;
        GetClientRect(chart, &r);
        ChartView v;
        v.ChartWidthPx = r.right;
        v.ChartHeightPx = r.bottom;
        Start_View(v, lon, lat);
        while (v.ZoomLevel < level) Zoom_In(v);
        return v;
    }
    // Where a point of the view is on the screen.
    static POINT On_Screen(HWND chart, const ChartView& v, double lat, double lon) {
        const PixelPoint p = To_Screen(v, lat, lon);
        const POINT origin = Client_Origin(chart);
        return {origin.x + p.x, origin.y + p.y};
    }
    // A window of this process with the keyboard focus, as the simulator
    // would have it; null when it did not get the focus.
    static HWND Simulator_Window() {
        HWND w = CreateWindowExA(0, "STATIC", "The simulator", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 900, 600, 300, 200,
                                 nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        if (!w) return nullptr;
        SetForegroundWindow(w);
        if (!Wait_Until([&] { return GetForegroundWindow() == w; }, 2000)) {
            DestroyWindow(w);
            return nullptr;
        }
        Pump_For(300);  // let the focus change land before pressing keys
        return w;
    }
    // The aircraft's disc (8 pixels across at this window size) around p.
    static bool Plane_At(POINT p) { return Screen_Has({p.x - 3, p.y - 3, p.x + 4, p.y + 4}, kGreen); }
};

TEST_F(LiveChart, TheAircraftIsShownFollowedAndItsAltimeterReadAndTheKeysWork) {
    ASSERT_TRUE(standin.Start("", "FS98MAIN", kStillFlight));
    HWND form3 = Start_To_Done();
    ASSERT_NE(form3, nullptr);
    TarmaqProcess& p = *program;
    HWND chart = Get_Airport(form3);
    ASSERT_NE(chart, nullptr) << "no chart window";
    EXPECT_FALSE(p.Messages().Saw(kNoSimulatorMessage));

    // The first tick reads the aircraft, shows the altimeter in inches and
    // recentres on the aircraft, drawn in the middle.
    ASSERT_TRUE(Label_Is(chart, Form4::kLabel1, "Altimeter: 29.92")) << Label(chart, Form4::kLabel1);
    const ChartView at_9 = View_At(chart, 9, kPlaneLat, kPlaneLon);
    const POINT middle = On_Screen(chart, at_9, kPlaneLat, kPlaneLon);
    ASSERT_TRUE(Wait_Until([&] { return Plane_At(middle); }, 3000)) << "no aircraft in the middle";
    Screenshot(chart, "live-level9");

    // Another window has the focus, as the simulator would: the zoom-in key
    // still works.
    HWND simulator = Simulator_Window();
    ASSERT_NE(simulator, nullptr);
    Press_Key(VK_ADD);
    EXPECT_TRUE(Label_Is(chart, Form4::kLabel3, "ZoomRate: 10x")) << Label(chart, Form4::kLabel3);
    EXPECT_EQ(GetForegroundWindow(), simulator);
    Press_Key(VK_SUBTRACT);
    EXPECT_TRUE(Label_Is(chart, Form4::kLabel3, "ZoomRate: 9x")) << Label(chart, Form4::kLabel3);

    // Close enough for the aircraft and the airport to stand apart: the
    // aircraft stays in the middle, the airport's name is 0.05 degree south.
    constexpr int16_t kLevel = 28;
    for (int i = 9; i < kLevel; ++i) Click(GetDlgItem(chart, Form4::kCommand2));
    ASSERT_TRUE(Label_Is(chart, Form4::kLabel3, "ZoomRate: 28x", 10000)) << Label(chart, Form4::kLabel3);
    const ChartView followed = View_At(chart, kLevel, kPlaneLat, kPlaneLon);
    const POINT airport_followed =
        On_Screen(chart, followed, ChartSimAirports::kDepartureLat, ChartSimAirports::kDepartureLon);
    ASSERT_GT(airport_followed.y - middle.y, 40);
    EXPECT_TRUE(Wait_Until([&] { return Plane_At(middle) && Name_At(airport_followed); }, 3000));
    EXPECT_FALSE(Name_At(middle));
    Screenshot(chart, "live-followed");

    // Paused: the red label shows, the chart commands and their keys do
    // nothing, the pause key resumes.
    Menu(chart, ChartMenuId::p_r_refresh);
    HWND label4 = GetDlgItem(chart, Form4::kLabel4);
    ASSERT_TRUE(Wait_Until([&] { return IsWindowVisible(label4) && Text_Of(label4) == "PAUSED REFRESHING"; }, 3000));
    Click(GetDlgItem(chart, Form4::kCommand2));
    Press_Key(VK_ADD);
    EXPECT_EQ(Label(chart, Form4::kLabel3), "ZoomRate: 28x");
    Press_Key('A');
    EXPECT_TRUE(Wait_Until([&] { return !IsWindowVisible(label4); }, 3000));
    EXPECT_EQ(Text_Of(label4), "");
    DestroyWindow(simulator);

    // The options window: the altimeter in millibars and the aircraft no
    // longer followed, both at the next tick after Ok.
    Menu(chart, ChartMenuId::pref1);
    HWND options = p.Wait_Window("Options", 5000);
    ASSERT_NE(options, nullptr);
    SendMessageA(GetDlgItem(options, Form5::kCheck1 + 5), BM_CLICK, 0, 0);  // Check6 "Follow Aircraft"
    SendMessageA(GetDlgItem(options, Form5::kOption1), BM_CLICK, 0, 0);     // "Millibars"
    EXPECT_EQ(SendMessageA(GetDlgItem(options, Form5::kCheck1 + 5), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    Sleep(1200);  // the chart is stopped while the window is open
    EXPECT_EQ(Label(chart, Form4::kLabel1), "Altimeter: 29.92");
    Click(GetDlgItem(options, Form5::kCommand1));
    ASSERT_TRUE(Wait_Until([&] { return !IsWindow(options); }, 3000));
    EXPECT_TRUE(Label_Is(chart, Form4::kLabel1, "Altimeter: 1013")) << Label(chart, Form4::kLabel1);

    // "C" centres the airport; not followed, the aircraft stays north of it.
    Click(GetDlgItem(chart, Form4::kCommand3));
    const ChartView on_airport =
        View_At(chart, kLevel, ChartSimAirports::kDepartureLat, ChartSimAirports::kDepartureLon);
    const POINT plane_north = On_Screen(chart, on_airport, kPlaneLat, kPlaneLon);
    ASSERT_TRUE(Wait_Until([&] { return Name_At(middle) && Plane_At(plane_north); }, 3000));
    Pump_For(1200);  // a tick later, still where it was
    EXPECT_TRUE(Name_At(middle));
    EXPECT_TRUE(Plane_At(plane_north));
    EXPECT_FALSE(Plane_At(middle));
    Screenshot(chart, "live-not-followed");

    EXPECT_EQ(Count(p.Messages().Texts(), kReceiveFailedMessage), 0);
    PostMessageA(chart, WM_CLOSE, 0, 0);
    EXPECT_TRUE(p.Wait_Exit(10000));
}

// The chart asks only for its own keys, so the pressed-since bit of any other
// key stays for the program that has the focus; an assigned key's bit is
// taken by the chart's first look, as the polling needs.
TEST_F(LiveChart, AKeyTheChartHasNotAssignedKeepsItsPressedBitForAnotherProgram) {
    ASSERT_TRUE(standin.Start("", "FS98MAIN", kStillFlight));
    HWND form3 = Start_To_Done();
    ASSERT_NE(form3, nullptr);
    HWND chart = Get_Airport(form3);
    ASSERT_NE(chart, nullptr) << "no chart window";
    ASSERT_TRUE(Label_Is(chart, Form4::kLabel3, "ZoomRate: 9x")) << Label(chart, Form4::kLabel3);
    HWND simulator = Simulator_Window();
    ASSERT_NE(simulator, nullptr);

    struct Case {
        BYTE vk;
        bool tap;           // released before this program looks
        uint16_t expected;  // what this program reads after the chart had 300 ms of ticks
    };
    const Case cases[] = {
        {'B', false, 0x8001}, {VK_F7, false, 0x8001}, {VK_SPACE, true, 0x0001}, {'Z', true, 0x0001},
        {VK_ADD, false, 0x8000},  // the zoom-in key: the chart took the bit
    };
    for (const Case& c : cases) {
        GetAsyncKeyState(c.vk);  // a bit left over from an earlier program
        keybd_event(c.vk, 0, 0, 0);
        if (c.tap) keybd_event(c.vk, 0, KEYEVENTF_KEYUP, 0);
        Pump_For(300);
        const uint16_t state = static_cast<uint16_t>(GetAsyncKeyState(c.vk));
        if (!c.tap) keybd_event(c.vk, 0, KEYEVENTF_KEYUP, 0);
        Pump_For(100);
        EXPECT_EQ(state, c.expected) << "key " << int{c.vk};
    }
    // The chart did see its key.
    EXPECT_TRUE(Label_Is(chart, Form4::kLabel3, "ZoomRate: 10x")) << Label(chart, Form4::kLabel3);
    DestroyWindow(simulator);
    PostMessageA(chart, WM_CLOSE, 0, 0);
    EXPECT_TRUE(program->Wait_Exit(10000));
}

TEST_F(LiveChart, ASimulatorFailingInFlightWarnsOnceAndTheChartGoesOn) {
    HWND form3 = Start_To_Done();
    ASSERT_NE(form3, nullptr);
    TarmaqProcess& p = *program;
    // The open takes one exchange and each tick four: the second tick fails.
    const char* faults[] = {"--exit-after 5", "--fault bad-reply --fault-after 5", "--fault garbage --fault-after 5"};
    int warnings = 0;
    for (const char* fault : faults) {
        SCOPED_TRACE(fault);
        ASSERT_TRUE(standin.Start(fault, "FS98MAIN", kStillFlight));
        HWND chart = Get_Airport(form3);
        ASSERT_NE(chart, nullptr) << "no chart window";
        const POINT middle = On_Screen(chart, View_At(chart, 9, kPlaneLat, kPlaneLon), kPlaneLat, kPlaneLon);
        // The picture drawn as the window shows has the aircraft where the
        // last chart saw it: the altimeter tells the first tick.
        ASSERT_TRUE(Wait_Until([&] { return Plane_At(middle) && Label(chart, Form4::kLabel1) == "Altimeter: 29.92"; },
                               3000))
            << "no aircraft or altimeter after the first tick: " << Label(chart, Form4::kLabel1);

        ++warnings;
        ASSERT_TRUE(Wait_Until([&] { return Count(p.Messages().Texts(), kReceiveFailedMessage) == warnings; }, 8000));
        // With the message gone, the next tick redraws without the aircraft
        // (a link still failing would warn again instead); the label keeps
        // its text; the buttons still work, so the timers run.
        EXPECT_TRUE(Wait_Until(
            [&] { return !Find_Top_Window(p.Pid(), kMessageTitle) && !Plane_At(middle) && Name_At(middle); }, 3000));
        EXPECT_EQ(Label(chart, Form4::kLabel1), "Altimeter: 29.92");
        Click(GetDlgItem(chart, Form4::kCommand2));
        EXPECT_TRUE(Label_Is(chart, Form4::kLabel3, "ZoomRate: 10x")) << Label(chart, Form4::kLabel3);
        EXPECT_EQ(Count(p.Messages().Texts(), kReceiveFailedMessage), warnings);

        // Back to the lists for the next fault; the next chart opens the link again.
        Menu(chart, ChartMenuId::load_airpts_lst);
        form3 = p.Wait_Window("Choosing an airport", 10000);
        ASSERT_NE(form3, nullptr);
        ASSERT_TRUE(Wait_Until([&] { return Selection_Status(form3) == "Done"; }, 10000));
        standin.Stop();
    }
    EXPECT_FALSE(p.Messages().Saw(kNoSimulatorMessage));
}

}  // namespace
}  // namespace tarmaq::wintest
