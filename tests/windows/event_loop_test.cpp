// The real tarmaq.exe in a real Windows event loop, under Wine with a window
// manager: the chart window on top without taking the focus, message boxes
// whose modal loop runs the timers, windows closed while a message shows,
// windows that stay above the chart they were opened from, and typing in the
// airport boxes. Users' clicks, keys and activations come through the X
// server (xdotool), as a user's do.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app_driver.h"
#include "chart/chart_menu.h"
#include "chart/chart_window.h"
#include "database/selection_window.h"
#include "io/file_io.h"
#include "keys/key_assignment.h"
#include "options/about_window.h"
#include "options/options_window.h"
#include "testing/chart_sim_folder.h"
#include "win32/form3_selection.h"
#include "win32/form4_chart.h"
#include "win32/form5_options.h"
#include "win32/form7_key_assignments.h"
#include "win32/form8_key_capture.h"

namespace tarmaq::wintest {
namespace {

using testing::ChartSimAirports;
using win32::Form3;
using win32::Form4;
using win32::Form5;
using win32::Form7;
using win32::Form8;

void Pump_For(DWORD ms) { Wait_Until([] { return false; }, ms); }

std::string Departure_Item() {
    return std::string(ChartSimAirports::kDepartureName) + " (" + ChartSimAirports::kDepartureIcao + ")";
}
std::string Destination_Item() {
    return std::string(ChartSimAirports::kDestinationName) + " (" + ChartSimAirports::kDestinationIcao + ")";
}
std::string Chart_Caption() { return std::string(ChartSimAirports::kDepartureIcao) + " Chart"; }

std::vector<std::string> Combo_Items(HWND combo) {
    std::vector<std::string> items;
    const int n = static_cast<int>(SendMessageA(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) items.push_back(Combo_Item(combo, i));
    return items;
}

// Whether a is above b on the screen, in the system's window order.
bool Above(HWND a, HWND b) {
    for (HWND h = GetWindow(a, GW_HWNDNEXT); h; h = GetWindow(h, GW_HWNDNEXT))
        if (h == b) return true;
    return false;
}

// The visible windows of a process from the top down, by their captions.
std::string Window_Order(DWORD pid) {
    std::string order;
    for (HWND h = GetTopWindow(nullptr); h; h = GetWindow(h, GW_HWNDNEXT)) {
        DWORD owner = 0;
        GetWindowThreadProcessId(h, &owner);
        if (owner == pid && IsWindowVisible(h)) order += "[" + Text_Of(h) + "]";
    }
    return order;
}

// A left click of the X server at a point of the screen.
bool Click_At(POINT p) {
    return Xdotool("mousemove " + std::to_string(p.x) + " " + std::to_string(p.y) + " click 1");
}

// Activates a window the way a user's click on it does (the window manager).
bool Activate(const std::string& title) { return Xdotool("search --name '^" + title + "$' windowactivate"); }

struct EventLoop : ChartSimProgram {
    // The chart window with the no-simulator message answered.
    HWND Open_Chart() {
        HWND form3 = Start_To_Done();
        if (!form3) return nullptr;
        HWND chart = Get_Airport(form3);
        if (!chart) ADD_FAILURE() << "no chart window";
        return chart;
    }
    // A point of the chart's surface that no window opened from it covers.
    static POINT Free_Chart_Point(HWND chart) {
        RECT r;
        GetClientRect(chart, &r);
        const POINT origin = Client_Origin(chart);
        return {origin.x + r.right - 40, origin.y + r.bottom - 40};
    }
    // A point of window w's client area over the chart, clear of w's controls.
    static bool Over_Chart(HWND w, HWND chart, POINT& p) {
        RECT wr, cr, both;
        GetWindowRect(w, &wr);
        GetWindowRect(chart, &cr);
        if (!IntersectRect(&both, &wr, &cr)) return false;
        p = {both.right - 4, both.bottom - 4};
        return ChildWindowFromPoint(w, [&] {
                   POINT c = p;
                   ScreenToClient(w, &c);
                   return c;
               }()) == w;
    }
};

// The refresh brings the chart window to the top every second; another
// program's window, activated by the user, keeps the keyboard.
TEST_F(EventLoop, TheChartStaysOnTopWithoutTakingTheFocus) {
    HWND chart = Open_Chart();
    ASSERT_NE(chart, nullptr);
    HWND simulator = CreateWindowExA(0, "STATIC", "The simulator", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 300,
                                     200, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(simulator, nullptr);
    Pump_For(300);
    ASSERT_TRUE(Activate("The simulator"));
    ASSERT_TRUE(Wait_Until([&] { return GetForegroundWindow() == simulator; }, 3000));
    DWORD lost_at = 0;
    const DWORD start = GetTickCount();
    Wait_Until(
        [&] {
            if (GetForegroundWindow() != simulator && !lost_at) lost_at = GetTickCount() - start;
            return false;
        },
        5000);
    EXPECT_EQ(GetForegroundWindow(), simulator);
    EXPECT_EQ(lost_at, 0u) << "the simulator lost the focus after " << lost_at << " ms";
    // Topmost still, and refreshing: its "+" works.
    EXPECT_TRUE(GetWindowLongA(chart, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_TRUE(Above(chart, simulator));
    Click(GetDlgItem(chart, Form4::kCommand2));
    EXPECT_TRUE(Wait_Until([&] { return Label(chart, Form4::kLabel3) == "ZoomRate: 10x"; }, 3000));
    DestroyWindow(simulator);
    PostMessageA(chart, WM_CLOSE, 0, 0);
    EXPECT_TRUE(program->Wait_Exit(10000));
}

// magdec.bgl gone at a normal start: its message shows once, however long the
// user takes to answer it, and the lists hold each airport once.
TEST_F(EventLoop, ANormalStartWithoutMagdecShowsOneMessageAndListsEachAirportOnce) {
    HWND form3 = Start_To_Done();
    ASSERT_NE(form3, nullptr);
    Click(GetDlgItem(form3, Form3::kCommand2));
    ASSERT_TRUE(program->Wait_Exit(10000));
    ASSERT_TRUE(Delete_File(sim + "\\Scenery\\MAGDEC.BGL"));

    program = std::make_unique<TarmaqProcess>(Tarmaq_Exe(), app);
    TarmaqProcess& p = *program;
    p.Messages().Answer_After(4000);
    form3 = p.Wait_Window("Choosing an airport", 15000);
    ASSERT_NE(form3, nullptr);
    ASSERT_TRUE(Wait_Until([&] { return Selection_Status(form3) == "Done"; }, 30000)) << Selection_Status(form3);
    Pump_For(1500);  // a tick that would come after
    const std::vector<std::string> texts = p.Messages().Texts();
    ASSERT_EQ(texts.size(), 1u) << ::testing::PrintToString(texts);
    EXPECT_NE(texts[0].find("The magnetic variation file"), std::string::npos) << texts[0];
    EXPECT_EQ(p.Messages().Most_Open(), 1);
    const std::vector<std::string> expected = {Departure_Item(), Destination_Item()};
    for (int combo : {Form3::kCombo1, Form3::kCombo2}) {
        std::vector<std::string> items = Combo_Items(GetDlgItem(form3, combo));
        std::sort(items.begin(), items.end());
        std::vector<std::string> sorted = expected;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(items, sorted) << combo;
    }
    PostMessageA(form3, WM_CLOSE, 0, 0);
    EXPECT_TRUE(p.Wait_Exit(10000));
}

// GET AIRPORT opens the chart window, whose load tells that no simulator
// answers. Closing the airport lists under that message closes them alone:
// the chart window comes up once the message is answered, and draws.
TEST_F(EventLoop, ClosingTheListsWhileTheChartsMessageShowsClosesThemAlone) {
    HWND form3 = Start_To_Done();
    ASSERT_NE(form3, nullptr);
    TarmaqProcess& p = *program;
    p.Messages().Hold(true);
    for (const auto& [combo, item] : {std::pair{Form3::kCombo1, Departure_Item()}, {Form3::kCombo2, Destination_Item()}}) {
        HWND c = GetDlgItem(form3, combo);
        const std::vector<std::string> items = Combo_Items(c);
        const auto at = std::find(items.begin(), items.end(), item);
        ASSERT_NE(at, items.end()) << item;
        SendMessageA(c, CB_SETCURSEL, static_cast<WPARAM>(at - items.begin()), 0);
    }
    Click(GetDlgItem(form3, Form3::kCommand3));
    ASSERT_TRUE(Wait_Until([&] { return p.Messages().Saw(kNoSimulatorMessage); }, 15000));
    const std::vector<HWND> boxes = Message_Boxes(p.Pid());
    ASSERT_EQ(boxes.size(), 1u);
    PostMessageA(form3, WM_CLOSE, 0, 0);
    ASSERT_TRUE(Wait_Until([&] { return !IsWindow(form3); }, 5000));
    Pump_For(1000);
    EXPECT_FALSE(p.Wait_Exit(0)) << "the program ended with the airport lists";
    ASSERT_TRUE(IsWindow(boxes[0]));
    p.Messages().Hold(false);
    HWND chart = p.Wait_Window(Chart_Caption(), 10000);
    ASSERT_NE(chart, nullptr) << "no chart window after the message";
    RECT r;
    GetClientRect(chart, &r);
    const POINT origin = Client_Origin(chart);
    EXPECT_TRUE(Wait_Until([&] { return Name_At({origin.x + r.right / 2, origin.y + r.bottom / 2}); }, 5000))
        << "the chart is not drawn";
    EXPECT_FALSE(p.Wait_Exit(0));
    const std::vector<std::string> texts = p.Messages().Texts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), kNoSimulatorMessage), 1);
    PostMessageA(chart, WM_CLOSE, 0, 0);
    EXPECT_TRUE(p.Wait_Exit(10000));
}

// Options, the key assignments with their capture, the about window and the
// frequencies box belong to the chart window: a click on the topmost chart
// leaves them above it. The capture opens at the top-left corner, as the
// list does. The chart stays stopped while any of them is open, and its menus
// wait: no second window opens from them.
TEST_F(EventLoop, WindowsOpenedFromTheChartStayAboveItAfterAClickOnIt) {
    HWND chart = Open_Chart();
    ASSERT_NE(chart, nullptr);
    TarmaqProcess& p = *program;
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    // Near the top-left corner, where each of them opens over it.
    SetWindowPos(chart, nullptr, 100, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    const std::pair<ChartMenuId, const char*> windows[] = {{ChartMenuId::pref1, kOptionsCaption},
                                                           {ChartMenuId::kb_assign1, kKeyAssignmentCaption},
                                                           {ChartMenuId::tmq_abot2, kAboutCaption}};
    for (const auto& [item, caption] : windows) {
        SCOPED_TRACE(caption);
        Menu(chart, item);
        HWND w = p.Wait_Window(caption, 5000);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(GetWindow(w, GW_OWNER), chart);
        std::vector<HWND> mine = {w};
        if (item == ChartMenuId::kb_assign1) {
            HWND list = GetDlgItem(w, Form7::kList1);
            SendMessageA(list, LB_SETCURSEL, 3, 0);
            PostMessageA(w, WM_COMMAND, MAKEWPARAM(Form7::kList1, LBN_DBLCLK), reinterpret_cast<LPARAM>(list));
            HWND capture = p.Wait_Window(kKeyCaptureCaption, 5000);
            ASSERT_NE(capture, nullptr);
            EXPECT_EQ(GetWindow(capture, GW_OWNER), w);
            RECT capture_rect;
            GetWindowRect(capture, &capture_rect);
            EXPECT_EQ(capture_rect.left, 0);
            EXPECT_EQ(capture_rect.top, 0);
            EXPECT_TRUE(GetWindowLongA(capture, GWL_EXSTYLE) & WS_EX_TOPMOST);
            mine.push_back(capture);
        }
        Pump_For(300);
        ASSERT_TRUE(Click_At(Free_Chart_Point(chart)));
        Pump_For(1200);
        for (HWND h : mine) {
            EXPECT_TRUE(IsWindowVisible(h));
            EXPECT_TRUE(Above(h, chart)) << Text_Of(h) << " in " << Window_Order(p.Pid());
            POINT over;
            if (Over_Chart(h, chart, over)) EXPECT_EQ(Screen_Pixel(over.x, over.y), face) << Text_Of(h);
            else ADD_FAILURE() << Text_Of(h) << " does not stand over the chart";
        }
        Screenshot(chart, std::string("owned-") + caption);
        PostMessageA(w, WM_CLOSE, 0, 0);
        ASSERT_TRUE(Wait_Until([&] { return !IsWindow(w); }, 3000));
    }
    // With one of them open the menus wait: About does not open over
    // Options and "+" does nothing; once Options has closed, the chart runs.
    Menu(chart, ChartMenuId::pref1);
    HWND first = p.Wait_Window(kOptionsCaption, 5000);
    ASSERT_NE(first, nullptr);
    Menu(chart, ChartMenuId::tmq_abot2);
    EXPECT_EQ(p.Wait_Window(kAboutCaption, 1500), nullptr);
    HWND plus = GetDlgItem(chart, Form4::kCommand2);
    SendMessageA(chart, WM_COMMAND, MAKEWPARAM(Form4::kCommand2, BN_CLICKED), reinterpret_cast<LPARAM>(plus));
    EXPECT_EQ(Label(chart, Form4::kLabel3), "ZoomRate: 9x");
    PostMessageA(first, WM_CLOSE, 0, 0);
    ASSERT_TRUE(Wait_Until([&] { return !IsWindow(first); }, 3000));
    SendMessageA(chart, WM_COMMAND, MAKEWPARAM(Form4::kCommand2, BN_CLICKED), reinterpret_cast<LPARAM>(plus));
    EXPECT_EQ(Label(chart, Form4::kLabel3), "ZoomRate: 10x");

    p.Messages().Hold(true);
    Menu(chart, ChartMenuId::show_all_cfreq);
    ASSERT_TRUE(Wait_Until([&] { return Message_Boxes(p.Pid()).size() == 1; }, 5000));
    EXPECT_EQ(GetWindow(Message_Boxes(p.Pid())[0], GW_OWNER), chart);
    p.Messages().Hold(false);
    ASSERT_TRUE(Wait_Until([&] { return Message_Boxes(p.Pid()).empty(); }, 5000));

    // While Options is open the chart's menus wait: Load Airports List does
    // nothing. A new chart window's options show every layer on again.
    Menu(chart, ChartMenuId::pref1);
    HWND options = p.Wait_Window(kOptionsCaption, 5000);
    ASSERT_NE(options, nullptr);
    SendMessageA(GetDlgItem(options, Form5::kCheck1 + 2), BM_CLICK, 0, 0);  // Check3 "Display ILS"
    Menu(chart, ChartMenuId::load_airpts_lst);
    Pump_For(1500);
    EXPECT_EQ(Find_Top_Window(p.Pid(), "Choosing an airport"), nullptr);
    EXPECT_TRUE(IsWindow(chart));
    PostMessageA(options, WM_CLOSE, 0, 0);
    ASSERT_TRUE(Wait_Until([&] { return !IsWindow(options); }, 3000));
    Menu(chart, ChartMenuId::load_airpts_lst);
    HWND form3 = p.Wait_Window("Choosing an airport", 10000);
    ASSERT_NE(form3, nullptr);
    ASSERT_TRUE(Wait_Until([&] { return Selection_Status(form3) == "Done"; }, 10000));
    chart = Get_Airport(form3);
    ASSERT_NE(chart, nullptr);
    Menu(chart, ChartMenuId::pref1);
    options = p.Wait_Window(kOptionsCaption, 5000);
    ASSERT_NE(options, nullptr);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(SendMessageA(GetDlgItem(options, Form5::kCheck1 + i), BM_GETCHECK, 0, 0), BST_CHECKED) << i;
    PostMessageA(chart, WM_CLOSE, 0, 0);
    EXPECT_TRUE(p.Wait_Exit(10000));
}

// A click into an airport box selects its prompt, so typing replaces it; a
// typed text that names no airport is no choice: GET AIRPORT does nothing and
// shows no message.
TEST_F(EventLoop, TypingIntoAnAirportBoxReplacesItsPrompt) {
    HWND form3 = Start_To_Done();
    ASSERT_NE(form3, nullptr);
    TarmaqProcess& p = *program;
    ASSERT_TRUE(Activate("Choosing an airport"));
    ASSERT_TRUE(Wait_Until([&] { return GetForegroundWindow() == form3; }, 3000));
    // The destination first: the departure's list drops down over it as
    // soon as the typed text names an airport.
    const std::pair<int, const char*> typed[] = {{Form3::kCombo2, "zzzz"}, {Form3::kCombo1, "tqdp"}};
    for (const auto& [id, text] : typed) {
        HWND combo = GetDlgItem(form3, id);
        EXPECT_EQ(Text_Of(combo), kComboPrompt);
        HWND edit_box = FindWindowExA(combo, nullptr, "Edit", nullptr);
        ASSERT_NE(edit_box, nullptr);
        RECT edit;
        GetWindowRect(edit_box, &edit);
        // Into the middle of the prompt, as a user clicks.
        ASSERT_TRUE(Click_At({(edit.left + edit.right) / 2, (edit.top + edit.bottom) / 2}));
        Pump_For(300);
        ASSERT_TRUE(Xdotool(std::string("type --delay 60 ") + text));
        EXPECT_TRUE(Wait_Until([&] { return Text_Of(combo) == text; }, 3000)) << Text_Of(combo);
    }
    const size_t boxes_before = p.Messages().Texts().size();
    Click(GetDlgItem(form3, Form3::kCommand3));
    Pump_For(1500);
    EXPECT_EQ(p.Messages().Texts().size(), boxes_before) << p.Messages().Texts().back();
    EXPECT_TRUE(Message_Boxes(p.Pid()).empty());
    EXPECT_EQ(Selection_Status(form3), "Done");
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(form3, Form3::kCommand3)));
    EXPECT_EQ(Find_Top_Window(p.Pid(), Chart_Caption()), nullptr);
    PostMessageA(form3, WM_CLOSE, 0, 0);
    EXPECT_TRUE(p.Wait_Exit(10000));
}

// Typing into an airport box never drops its list over the box below or over
// GET AIRPORT, so the clicks aimed at them land there and pick nothing.
// Leaving a box, or Enter in it, shows the airport typed as its whole item;
// Enter on a box that shows one whole gets the charts.
TEST_F(EventLoop, ClicksAimedBelowATypedAirportBoxLandWhereAimed) {
    HWND form3 = Start_To_Done();
    ASSERT_NE(form3, nullptr);
    TarmaqProcess& p = *program;
    ASSERT_TRUE(Activate("Choosing an airport"));
    ASSERT_TRUE(Wait_Until([&] { return GetForegroundWindow() == form3; }, 3000));
    HWND combo1 = GetDlgItem(form3, Form3::kCombo1), combo2 = GetDlgItem(form3, Form3::kCombo2);
    const auto middle_of = [](HWND h) {
        RECT r;
        GetWindowRect(h, &r);
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    };
    const auto edit_of = [](HWND combo) { return FindWindowExA(combo, nullptr, "Edit", nullptr); };
    const auto dropped = [](HWND combo) { return SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0) != 0; };

    ASSERT_TRUE(Click_At(middle_of(edit_of(combo1))));
    Pump_For(300);
    ASSERT_TRUE(Xdotool("type --delay 60 tarmaq"));
    ASSERT_TRUE(Wait_Until([&] { return Text_Of(combo1) == "tarmaq"; }, 3000)) << Text_Of(combo1);
    Pump_For(300);
    EXPECT_FALSE(dropped(combo1)) << "typing dropped the list";
    // Aimed at the destination box: it takes the focus, the departure shows
    // the airport typed, whole.
    ASSERT_TRUE(Click_At(middle_of(edit_of(combo2))));
    EXPECT_TRUE(Wait_Until([&] { return Text_Of(combo1) == Departure_Item(); }, 3000)) << Text_Of(combo1);
    EXPECT_EQ(Text_Of(combo2), kComboPrompt);
    ASSERT_TRUE(Xdotool("type --delay 60 tqds"));
    ASSERT_TRUE(Wait_Until([&] { return Text_Of(combo2) == "tqds"; }, 3000)) << Text_Of(combo2);
    Pump_For(300);
    EXPECT_FALSE(dropped(combo2)) << "typing dropped the list";
    // Enter shows the choice; the charts wait for the next Enter or the button.
    ASSERT_TRUE(Xdotool("key Return"));
    EXPECT_TRUE(Wait_Until([&] { return Text_Of(combo2) == Destination_Item(); }, 3000)) << Text_Of(combo2);
    Pump_For(700);
    EXPECT_EQ(Find_Top_Window(p.Pid(), Chart_Caption()), nullptr);
    EXPECT_EQ(Text_Of(combo1), Departure_Item());
    // Aimed at GET AIRPORT: the charts of the two airports shown.
    ASSERT_TRUE(Click_At(middle_of(GetDlgItem(form3, Form3::kCommand3))));
    HWND chart = p.Wait_Window(Chart_Caption(), 15000);
    ASSERT_NE(chart, nullptr) << "GET AIRPORT did not open the chart; the boxes show " << Text_Of(combo1) << " | "
                              << Text_Of(combo2);
    Menu(chart, ChartMenuId::dst_airpt_chrt);
    EXPECT_TRUE(Wait_Until([&] { return Text_Of(chart) == std::string(ChartSimAirports::kDestinationIcao) + " Chart"; },
                           10000))
        << Text_Of(chart);
    PostMessageA(chart, WM_CLOSE, 0, 0);
    EXPECT_TRUE(p.Wait_Exit(10000));
}

}  // namespace
}  // namespace tarmaq::wintest
