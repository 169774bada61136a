// The real tarmaq.exe from GET AIRPORT to its chart window, under Wine: the
// chart drawn on the screen, the zoom buttons, clicks, the menu bar and the
// ways out of the window.
#include <windows.h>
#include <winspool.h>

#include <gtest/gtest.h>

#include <cctype>

#include "app_driver.h"
#include "chart/chart_menu.h"
#include "chart/chart_window.h"
#include "extras/extras_settings.h"
#include "io/file_io.h"
#include "keys/key_assignment.h"
#include "options/about_window.h"
#include "options/chart_print.h"
#include "options/options_window.h"
#include "testing/chart_sim_folder.h"
#include "win32/form3_selection.h"
#include "win32/form4_chart.h"
#include "win32/form7_key_assignments.h"
#include "win32/form8_key_capture.h"

namespace tarmaq::wintest {
namespace {

using testing::ChartSimAirports;
using win32::Form3;
using win32::Form4;

constexpr COLORREF kGreen = RGB(0, 192, 0);

struct ChartWindowFixture : ChartSimProgram {
    // The middle of the chart surface on the screen.
    static POINT Centre(HWND chart) {
        RECT r;
        GetClientRect(chart, &r);
        const POINT origin = Client_Origin(chart);
        return {origin.x + r.right / 2, origin.y + r.bottom / 2};
    }
    // Green runway pixels on the 30 pixels left of a point (the runway's
    // labels stand at its ends and the name right of the reference point).
    static bool Runway_Left_Of(POINT p) { return Screen_Has({p.x - 30, p.y - 2, p.x - 2, p.y + 3}, kGreen); }
};

TEST_F(ChartWindowFixture, GetAirportOpensTheChartWhichDrawsZoomsRecentresSwitchesAndCloses) {
    HWND form3 = Start_To_Done();
    ASSERT_NE(form3, nullptr);
    TarmaqProcess& p = *program;

    HWND chart = Get_Airport(form3);
    ASSERT_NE(chart, nullptr) << "no chart window";
    EXPECT_TRUE(Wait_Until([&] { return Find_Top_Window(p.Pid(), "Choosing an airport") == nullptr; }, 5000));
    EXPECT_TRUE(p.Messages().Saw(kNoSimulatorMessage));
    EXPECT_TRUE(GetWindowLongA(chart, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_FALSE(GetWindowLongA(chart, GWL_STYLE) & WS_MAXIMIZEBOX);
    EXPECT_EQ(Label(chart, Form4::kLabel1), "Altimeter: 0");
    EXPECT_EQ(Label(chart, Form4::kLabel2), "Active Runway: 9");
    EXPECT_EQ(Label(chart, Form4::kLabel3), "ZoomRate: 9x");
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(chart, Form4::kLabel4)));
    EXPECT_EQ(Label(chart, Form4::kCommand2), "+");
    EXPECT_EQ(Label(chart, Form4::kCommand3), "C");
    EXPECT_EQ(Label(chart, Form4::kCommand4), "-");

    // The first refresh tick draws level 9: the name at the reference point,
    // which is the middle of the window; no runway below level 36.
    const POINT centre = Centre(chart);
    ASSERT_TRUE(Wait_Until([&] { return Name_At(centre); }, 5000)) << "no airport name on the screen";
    EXPECT_FALSE(Runway_Left_Of(centre));
    Screenshot(chart, "form4-level9");

    Click(GetDlgItem(chart, Form4::kCommand2));
    ASSERT_TRUE(Wait_Until([&] { return Label(chart, Form4::kLabel3) == "ZoomRate: 10x"; }, 5000))
        << Label(chart, Form4::kLabel3);
    for (int i = 0; i < 26; ++i) Click(GetDlgItem(chart, Form4::kCommand2));
    ASSERT_TRUE(Wait_Until([&] { return Label(chart, Form4::kLabel3) == "ZoomRate: 36x"; }, 10000))
        << Label(chart, Form4::kLabel3);
    ASSERT_TRUE(Wait_Until([&] { return Runway_Left_Of(centre); }, 5000)) << "no runway at level 36";
    EXPECT_TRUE(Name_At(centre));
    Screenshot(chart, "form4-level36");

    // A right click changes nothing, even after the next tick; a left click
    // puts the clicked point in the middle, which moves the airport the other way.
    const POINT offset = {100, 80};
    RECT client;
    GetClientRect(chart, &client);
    const LPARAM at = MAKELPARAM(client.right / 2 + offset.x, client.bottom / 2 + offset.y);
    const POINT moved = {centre.x - offset.x, centre.y - offset.y};
    PostMessageA(chart, WM_RBUTTONDOWN, MK_RBUTTON, at);
    Sleep(1500);
    EXPECT_TRUE(Runway_Left_Of(centre));
    EXPECT_FALSE(Runway_Left_Of(moved));
    PostMessageA(chart, WM_LBUTTONDOWN, MK_LBUTTON, at);
    ASSERT_TRUE(Wait_Until([&] { return Runway_Left_Of(moved); }, 5000)) << "the left click did not recentre";
    EXPECT_FALSE(Runway_Left_Of(centre));
    EXPECT_EQ(Label(chart, Form4::kLabel3), "ZoomRate: 36x");
    // "C" brings it back.
    Click(GetDlgItem(chart, Form4::kCommand3));
    ASSERT_TRUE(Wait_Until([&] { return Runway_Left_Of(centre) && !Runway_Left_Of(moved); }, 5000));

    // Minimised, the window stops refreshing; restored, it shows its chart
    // at once, before the next tick (a second after the restore) redraws it.
    PostMessageA(chart, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    ASSERT_TRUE(Wait_Until([&] { return IsIconic(chart); }, 5000));
    Sleep(1500);
    PostMessageA(chart, WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_TRUE(Wait_Until([&] { return !IsIconic(chart) && Runway_Left_Of(centre); }, 700));
    Click(GetDlgItem(chart, Form4::kCommand2));  // the refresh runs again, so the buttons work
    ASSERT_TRUE(Wait_Until([&] { return Label(chart, Form4::kLabel3) == "ZoomRate: 37x"; }, 5000));
    Click(GetDlgItem(chart, Form4::kCommand4));
    ASSERT_TRUE(Wait_Until([&] { return Label(chart, Form4::kLabel3) == "ZoomRate: 36x"; }, 5000));

    Menu(chart, ChartMenuId::show_all_cfreq);
    ASSERT_TRUE(Wait_Until([&] { return p.Messages().Saw("ATIS Frequency: 127.85"); }, 5000));
    EXPECT_TRUE(p.Messages().Saw(std::string("Airport: ") + ChartSimAirports::kDepartureName + "\r\nICAO_ID: TQDP"));

    // Without a printer the print fails with its message, the window stays
    // and both timers run again.
    DWORD printer_name_size = 0;
    if (!GetDefaultPrinterA(nullptr, &printer_name_size) && GetLastError() != ERROR_INSUFFICIENT_BUFFER) {
        Menu(chart, ChartMenuId::print_cht1);
        ASSERT_TRUE(Wait_Until([&] { return p.Messages().Saw(kPrintFailedMessage); }, 5000));
        EXPECT_FALSE(IsIconic(chart));
        Click(GetDlgItem(chart, Form4::kCommand2));
        ASSERT_TRUE(Wait_Until([&] { return Label(chart, Form4::kLabel3) == "ZoomRate: 37x"; }, 5000));
        Click(GetDlgItem(chart, Form4::kCommand4));
        ASSERT_TRUE(Wait_Until([&] { return Label(chart, Form4::kLabel3) == "ZoomRate: 36x"; }, 5000));
    }

    // The key assignments and the about window stop the chart while they are
    // open: a click on "+" (sent, so it is handled before the label is read)
    // changes nothing then, and works again once they have closed.
    const std::pair<ChartMenuId, const char*> windows[] = {{ChartMenuId::kb_assign1, kKeyAssignmentCaption},
                                                           {ChartMenuId::tmq_abot2, kAboutCaption}};
    for (const auto& [item, caption] : windows) {
        Menu(chart, item);
        HWND w = p.Wait_Window(caption, 5000);
        ASSERT_NE(w, nullptr) << caption;
        HWND plus = GetDlgItem(chart, Form4::kCommand2);
        SendMessageA(chart, WM_COMMAND, MAKEWPARAM(Form4::kCommand2, BN_CLICKED), reinterpret_cast<LPARAM>(plus));
        EXPECT_EQ(Label(chart, Form4::kLabel3), "ZoomRate: 36x") << caption;
        PostMessageA(w, WM_CLOSE, 0, 0);
        ASSERT_TRUE(Wait_Until([&] { return !IsWindow(w); }, 3000)) << caption;
        SendMessageA(chart, WM_COMMAND, MAKEWPARAM(Form4::kCommand2, BN_CLICKED), reinterpret_cast<LPARAM>(plus));
        EXPECT_EQ(Label(chart, Form4::kLabel3), "ZoomRate: 37x") << caption;
        Click(GetDlgItem(chart, Form4::kCommand4));
        ASSERT_TRUE(Wait_Until([&] { return Label(chart, Form4::kLabel3) == "ZoomRate: 36x"; }, 5000));
    }

    Menu(chart, ChartMenuId::dst_airpt_chrt);
    ASSERT_TRUE(Wait_Until([&] { return Text_Of(chart) == "TQDS Chart"; }, 5000)) << Text_Of(chart);
    EXPECT_EQ(Label(chart, Form4::kLabel2), "Active Runway: ");
    EXPECT_EQ(Label(chart, Form4::kLabel3), "ZoomRate: 36x");
    EXPECT_TRUE(Wait_Until([&] { return !Runway_Left_Of(centre); }, 3000));

    // Back to the airport lists: the chart window goes, a new selection window
    // loads the database again.
    Menu(chart, ChartMenuId::load_airpts_lst);
    HWND again = p.Wait_Window("Choosing an airport", 15000);
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(IsWindow(chart));
    ASSERT_TRUE(Wait_Until([&] { return Selection_Status(again) == "Done"; }, 15000)) << Selection_Status(again);

    // A second chart window opens on the departure at level 9 again; closing
    // it ends the program.
    HWND second = Get_Airport(again);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(Label(second, Form4::kLabel3), "ZoomRate: 9x");
    PostMessageA(second, WM_CLOSE, 0, 0);
    EXPECT_TRUE(p.Wait_Exit(10000));
}

// The black (text) pixels of a part of the screen, read in one copy.
std::vector<bool> Black_Pixels(const RECT& r) {
    const int w = r.right - r.left, h = r.bottom - r.top;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, w, h);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
    SelectObject(memory, old);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    std::vector<uint32_t> bits(static_cast<size_t>(w) * h);
    GetDIBits(memory, bitmap, 0, h, bits.data(), &info, DIB_RGB_COLORS);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    std::vector<bool> black;
    for (uint32_t b : bits) black.push_back((b & 0xFFFFFF) == 0);
    return black;
}

// Extras, Declutter Labels, on the real window at level 36: the airport's
// name, written over runway 27's end label, moves off it at once (well
// before the next refresh tick, which is paused), the choice is kept in
// tmq_extras.cfg, and switched off the chart is as it was.
TEST_F(ChartWindowFixture, DeclutterLabelsChangesTheChartAtOnce) {
    HWND form3 = Start_To_Done();
    ASSERT_NE(form3, nullptr);
    HWND chart = Get_Airport(form3);
    ASSERT_NE(chart, nullptr) << "no chart window";
    for (int i = 0; i < 27; ++i) Click(GetDlgItem(chart, Form4::kCommand2));
    ASSERT_TRUE(Wait_Until([&] { return Label(chart, Form4::kLabel3) == "ZoomRate: 36x"; }, 10000));
    const POINT centre = Centre(chart);
    ASSERT_TRUE(Wait_Until([&] { return Runway_Left_Of(centre) && Name_At(centre); }, 5000));
    // Pause the refresh so that only the item redraws the chart.
    Menu(chart, ChartMenuId::p_r_refresh);
    ASSERT_TRUE(Wait_Until([&] { return IsWindowVisible(GetDlgItem(chart, Form4::kLabel4)); }, 3000));
    const RECT around{centre.x - 160, centre.y - 40, centre.x + 160, centre.y + 40};
    const std::vector<bool> plain = Black_Pixels(around);

    Menu(chart, ChartMenuId::ex_declutter);
    EXPECT_TRUE(Wait_Until([&] { return Black_Pixels(around) != plain; }, 3000)) << "the chart did not change";
    const std::vector<bool> decluttered = Black_Pixels(around);
    Screenshot(chart, "form4-decluttered");
    std::optional<std::vector<uint8_t>> kept = Read_Whole_File(Join_Path(app, kExtrasFileName));
    ASSERT_TRUE(kept.has_value());
    EXPECT_NE(std::string(kept->begin(), kept->end()).find("DeclutterLabels=1"), std::string::npos);

    Menu(chart, ChartMenuId::ex_declutter);
    EXPECT_TRUE(Wait_Until([&] { return Black_Pixels(around) == plain; }, 3000)) << "the plain chart did not come back";
    kept = Read_Whole_File(Join_Path(app, kExtrasFileName));
    ASSERT_TRUE(kept.has_value());
    EXPECT_NE(std::string(kept->begin(), kept->end()).find("DeclutterLabels=0"), std::string::npos);
    EXPECT_NE(decluttered, plain);
    PostMessageA(chart, WM_CLOSE, 0, 0);
    EXPECT_TRUE(program->Wait_Exit(10000));
}

}  // namespace
}  // namespace tarmaq::wintest

namespace tarmaq::wintest {
namespace {

// A typed ICAO code or a part of a name picks the airport even when no item
// was chosen from the list.
TEST_F(ChartSimProgram, TypedTextInTheListsFindsTheAirports) {
    using testing::ChartSimAirports;
    HWND form3 = Start_To_Done();
    ASSERT_NE(form3, nullptr);
    std::string dest_part = std::string(ChartSimAirports::kDestinationName).substr(0, 5);
    for (auto& c : dest_part) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::pair<int, std::string> typed[] = {{win32::Form3::kCombo1, "tqdp"},
                                                 {win32::Form3::kCombo2, "  " + dest_part}};
    for (const auto& [combo, text] : typed) {
        HWND c = GetDlgItem(form3, combo);
        EXPECT_EQ(SendMessageA(c, CB_GETCURSEL, 0, 0), CB_ERR);
        std::wstring w(text.begin(), text.end());
        SendMessageW(c, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(w.c_str()));
    }
    Click(GetDlgItem(form3, win32::Form3::kCommand3));
    HWND chart = program->Wait_Window(std::string(ChartSimAirports::kDepartureIcao) + " Chart", 15000);
    ASSERT_NE(chart, nullptr) << "the typed departure did not open its chart";
    Menu(chart, ChartMenuId::dst_airpt_chrt);
    EXPECT_TRUE(Wait_Until([&] { return Text_Of(chart) == std::string(ChartSimAirports::kDestinationIcao) + " Chart"; },
                           10000))
        << Text_Of(chart);
    PostMessageA(chart, WM_CLOSE, 0, 0);
    EXPECT_TRUE(program->Wait_Exit(10000));
}

}  // namespace
}  // namespace tarmaq::wintest

namespace tarmaq::wintest {
namespace {

struct ChartFaults : ChartSimProgram {
    static POINT Centre(HWND chart) {
        RECT r;
        GetClientRect(chart, &r);
        const POINT origin = Client_Origin(chart);
        return {origin.x + r.right / 2, origin.y + r.bottom / 2};
    }
    static void Press_Plus(HWND chart) {
        HWND plus = GetDlgItem(chart, Form4::kCommand2);
        SendMessageA(chart, WM_COMMAND, MAKEWPARAM(Form4::kCommand2, BN_CLICKED), reinterpret_cast<LPARAM>(plus));
    }
    static bool Paused_Label_Shows(HWND chart) {
        HWND label = GetDlgItem(chart, Form4::kLabel4);
        return IsWindowVisible(label) && Text_Of(label) == kPausedRefreshingText;
    }
};

// The first picture is drawn as the chart window shows: paused before the
// first refresh tick, the window still shows the chart, not white.
TEST_F(ChartFaults, AChartPausedBeforeItsFirstTickShowsItsPicture) {
    HWND form3 = Start_To_Done();
    ASSERT_NE(form3, nullptr);
    HWND chart = Get_Airport(form3);
    ASSERT_NE(chart, nullptr);
    Menu(chart, ChartMenuId::p_r_refresh);
    ASSERT_TRUE(Wait_Until([&] { return Paused_Label_Shows(chart); }, 3000));
    Sleep(2500);  // two ticks' time: paused, none draws
    EXPECT_TRUE(Name_At(Centre(chart))) << "the paused chart is white";
    Screenshot(chart, "form4-paused-at-once");
    PostMessageA(chart, WM_CLOSE, 0, 0);
    EXPECT_TRUE(program->Wait_Exit(10000));
}

// While a window opened from the chart is open, its menu commands do nothing:
// Pause/Resume does not start the refresh behind it, the frequencies box does
// not come, and during a key capture no Enter meant for such a box reaches
// the capture. Whenever the refresh starts again other than by
// Pause/Resume, the pause label goes.
TEST_F(ChartFaults, TheMenusWaitForTheWindowsOverTheChartAndThePauseLabelTellsTheTruth) {
    HWND form3 = Start_To_Done();
    ASSERT_NE(form3, nullptr);
    TarmaqProcess& p = *program;
    HWND chart = Get_Airport(form3);
    ASSERT_NE(chart, nullptr);
    ASSERT_TRUE(Wait_Until([&] { return Name_At(Centre(chart)); }, 5000));

    // Paused, then Options opens and closes: the refresh runs and the label is gone.
    Menu(chart, ChartMenuId::p_r_refresh);
    ASSERT_TRUE(Wait_Until([&] { return Paused_Label_Shows(chart); }, 3000));
    Menu(chart, ChartMenuId::pref1);
    HWND options = p.Wait_Window(kOptionsCaption, 5000);
    ASSERT_NE(options, nullptr);
    // Under Options: Pause/Resume and the other commands do nothing.
    const size_t boxes_before = p.Messages().Texts().size();
    for (ChartMenuId item : {ChartMenuId::p_r_refresh, ChartMenuId::show_all_cfreq, ChartMenuId::dst_airpt_chrt})
        Menu(chart, item);
    Sleep(1500);
    Press_Plus(chart);
    EXPECT_EQ(Label(chart, Form4::kLabel3), "ZoomRate: 9x");
    EXPECT_EQ(Text_Of(chart), std::string(testing::ChartSimAirports::kDepartureIcao) + " Chart");
    EXPECT_EQ(p.Messages().Texts().size(), boxes_before);
    PostMessageA(options, WM_CLOSE, 0, 0);
    ASSERT_TRUE(Wait_Until([&] { return !IsWindow(options); }, 3000));
    EXPECT_TRUE(Wait_Until([&] { return !Paused_Label_Shows(chart); }, 2000)) << "the label says paused";
    Press_Plus(chart);
    EXPECT_EQ(Label(chart, Form4::kLabel3), "ZoomRate: 10x");
    // Paused, minimised and restored: the same.
    Menu(chart, ChartMenuId::p_r_refresh);
    ASSERT_TRUE(Wait_Until([&] { return Paused_Label_Shows(chart); }, 3000));
    PostMessageA(chart, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    ASSERT_TRUE(Wait_Until([&] { return IsIconic(chart); }, 5000));
    PostMessageA(chart, WM_SYSCOMMAND, SC_RESTORE, 0);
    ASSERT_TRUE(Wait_Until([&] { return !IsIconic(chart); }, 5000));
    EXPECT_TRUE(Wait_Until([&] { return !Paused_Label_Shows(chart); }, 2000)) << "the label says paused";

    // A key capture: the frequencies box does not come over it, so no Enter
    // that answers one is captured.
    Menu(chart, ChartMenuId::kb_assign1);
    HWND list = p.Wait_Window(kKeyAssignmentCaption, 5000);
    ASSERT_NE(list, nullptr);
    HWND items = GetDlgItem(list, win32::Form7::kList1);
    SendMessageA(items, LB_SETCURSEL, 2, 0);
    PostMessageA(list, WM_COMMAND, MAKEWPARAM(win32::Form7::kList1, LBN_DBLCLK), reinterpret_cast<LPARAM>(items));
    HWND capture = p.Wait_Window(kKeyCaptureCaption, 5000);
    ASSERT_NE(capture, nullptr);
    p.Messages().Hold(true);
    Menu(chart, ChartMenuId::show_all_cfreq);
    Sleep(1500);
    const std::vector<HWND> boxes = Message_Boxes(p.Pid());
    EXPECT_TRUE(boxes.empty()) << "the frequencies box came over the key capture";
    if (!boxes.empty()) {
        // As a user answers it: Enter on the box.
        Xdotool("search --name '^" + std::string(kMessageTitle) + "$' windowactivate --sync key Return");
        Wait_Until([&] { return Message_Boxes(p.Pid()).empty(); }, 3000);
    }
    p.Messages().Hold(false);
    Sleep(300);
    EXPECT_EQ(Text_Of(GetDlgItem(capture, win32::Form8::kText1)), "");
    PostMessageA(capture, WM_CLOSE, 0, 0);
    ASSERT_TRUE(Wait_Until([&] { return !IsWindow(capture); }, 3000));
    PostMessageA(list, WM_CLOSE, 0, 0);
    ASSERT_TRUE(Wait_Until([&] { return !IsWindow(list); }, 3000));
    PostMessageA(chart, WM_CLOSE, 0, 0);
    EXPECT_TRUE(p.Wait_Exit(10000));
}

// A print holds the chart's menus until it ends: under the failed print's
// message no menu command acts, and the chart runs again once it is answered.
TEST_F(ChartFaults, APrintHoldsTheMenusUntilItEnds) {
    DWORD printer_name_size = 0;
    if (GetDefaultPrinterA(nullptr, &printer_name_size) || GetLastError() == ERROR_INSUFFICIENT_BUFFER)
        GTEST_SKIP() << "a printer is there: the print would not stop at its failure message";
    HWND form3 = Start_To_Done();
    ASSERT_NE(form3, nullptr);
    TarmaqProcess& p = *program;
    HWND chart = Get_Airport(form3);
    ASSERT_NE(chart, nullptr);
    const size_t boxes_before = p.Messages().Texts().size();
    p.Messages().Hold(true);
    Menu(chart, ChartMenuId::print_cht1);
    ASSERT_TRUE(Wait_Until([&] { return p.Messages().Saw(kPrintFailedMessage); }, 5000));
    for (ChartMenuId item : {ChartMenuId::show_all_cfreq, ChartMenuId::p_r_refresh, ChartMenuId::dst_airpt_chrt})
        Menu(chart, item);
    Sleep(1500);
    EXPECT_EQ(Message_Boxes(p.Pid()).size(), 1u);
    EXPECT_FALSE(Paused_Label_Shows(chart));
    EXPECT_EQ(Text_Of(chart), std::string(testing::ChartSimAirports::kDepartureIcao) + " Chart");
    p.Messages().Hold(false);
    ASSERT_TRUE(Wait_Until([&] { return Message_Boxes(p.Pid()).empty(); }, 5000));
    Sleep(300);
    EXPECT_EQ(p.Messages().Texts().size(), boxes_before + 1) << ::testing::PrintToString(p.Messages().Texts());
    Press_Plus(chart);
    EXPECT_EQ(Label(chart, Form4::kLabel3), "ZoomRate: 10x");
    PostMessageA(chart, WM_CLOSE, 0, 0);
    EXPECT_TRUE(p.Wait_Exit(10000));
}

}  // namespace
}  // namespace tarmaq::wintest
