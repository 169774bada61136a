// Every window of the real tarmaq.exe, control by control: no text is wider
// or taller than its control. The test runs in the build's own prefix (96
// DPI) and again in a prefix of its own whose screen has 144 DPI
// (high_dpi.cmake), where the fonts grow with the DPI and the layout must
// grow with them.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "app_driver.h"
#include "chart/chart_menu.h"
#include "keys/key_assignment.h"
#include "options/about_window.h"
#include "options/options_window.h"
#include "testing/chart_sim_folder.h"
#include "win32/form4_chart.h"
#include "win32/form7_key_assignments.h"
#include "win32/form8_key_capture.h"
#include "win32/window_base.h"

namespace tarmaq::wintest {
namespace {

using win32::Form4;
using win32::Form7;
using win32::Form8;

struct Size {
    int Width, Height;
};

// The text's size as the program lays it out in the control's own font.
Size Needed(HWND window, HWND control, int item = 0) {
    const DWORD_PTR r = SendMessageA(window, win32::Text_Extent_Message(), reinterpret_cast<WPARAM>(control), item);
    return {LOWORD(r), HIWORD(r)};
}

// The room a control gives its text: its client area less what the control
// draws beside the text (a button's frame, a check box's mark, a combo box's
// drop button).
Size Room(HWND control, const std::string& kind, LONG style) {
    RECT r;
    GetClientRect(control, &r);
    const int edge_x = GetSystemMetrics(SM_CXEDGE), edge_y = GetSystemMetrics(SM_CYEDGE);
    if (kind == "Button") {
        const LONG type = style & BS_TYPEMASK;
        if (type == BS_GROUPBOX) return {r.right - 2 * win32::Layout_To_Pixels(8), r.bottom};
        if (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON)
            return {r.right - 2 * (edge_x + 2), r.bottom - 2 * edge_y};
        return {r.right - GetSystemMetrics(SM_CXMENUCHECK) - win32::Layout_To_Pixels(4), r.bottom};
    }
    if (kind == "ComboBox") return {r.right - GetSystemMetrics(SM_CXVSCROLL) - 2 * edge_x, r.bottom - 2 * edge_y};
    return {r.right, r.bottom};
}

std::string Class_Of(HWND h) {
    char name[64] = {};
    GetClassNameA(h, name, sizeof name);
    return name;
}

// Checks every visible control of a window; returns how many texts it measured.
int Expect_Texts_Fit(HWND window, const std::string& what) {
    int measured = 0;
    for (HWND c = GetWindow(window, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        if (!IsWindowVisible(c)) continue;
        const std::string kind = Class_Of(c);
        const LONG style = GetWindowLongA(c, GWL_STYLE);
        const std::string text = Text_Of(c);
        if (!text.empty()) {
            const Size need = Needed(window, c), room = Room(c, kind, style);
            EXPECT_GT(need.Height, 0) << what << ": " << text;
            EXPECT_LE(need.Width, room.Width) << what << ": \"" << text << "\" is wider than its " << kind;
            EXPECT_LE(need.Height, room.Height) << what << ": \"" << text << "\" is taller than its " << kind;
            ++measured;
        }
        if (kind == "ListBox") {
            RECT r;
            GetClientRect(c, &r);
            const int items = static_cast<int>(SendMessageA(c, LB_GETCOUNT, 0, 0));
            const int item_height = static_cast<int>(SendMessageA(c, LB_GETITEMHEIGHT, 0, 0));
            for (int i = 0; i < items; ++i) {
                const Size need = Needed(window, c, i + 1);
                EXPECT_LE(need.Width, r.right) << what << ": list item " << List_Item(c, i);
                EXPECT_LE(need.Height, item_height) << what << ": list item " << List_Item(c, i);
                ++measured;
            }
        }
    }
    return measured;
}

int Expected_Dpi() {
    const char* text = std::getenv("TARMAQ_EXPECT_DPI");
    return text ? std::atoi(text) : 0;
}

struct HighDpi : ChartSimProgram {
    // This process reads the program's windows in real pixels, as the program,
    // which is aware of the DPI, lays them out.
    HighDpi() { SetProcessDPIAware(); }
};

TEST_F(HighDpi, NoControlOfAnyWindowHasATextLargerThanItself) {
    if (Expected_Dpi() != 0) ASSERT_EQ(win32::Screen_Dpi(), Expected_Dpi());
    ASSERT_TRUE(testing::Write_Sim_Folder(sim, testing::Chart_Sim_Folder()));
    program = std::make_unique<TarmaqProcess>(Tarmaq_Exe(), app);
    ASSERT_TRUE(program->Started());
    TarmaqProcess& p = *program;

    HWND splash = p.Wait_Window("Tarmaq v2.0", 10000);
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(Expect_Texts_Fit(splash, "splash"), 1);
    HWND setup = p.Wait_Window("Settings", 15000);
    ASSERT_NE(setup, nullptr);
    EXPECT_GE(Expect_Texts_Fit(setup, "Settings"), 9);
    Screenshot(setup, "dpi-" + std::to_string(win32::Screen_Dpi()) + "-form2");
    HWND form3 = First_Run_To_Done(p, app, sim);
    ASSERT_NE(form3, nullptr);
    EXPECT_GE(Expect_Texts_Fit(form3, "Choosing an airport"), 9);
    Screenshot(form3, "dpi-" + std::to_string(win32::Screen_Dpi()) + "-form3");

    HWND chart = Get_Airport(form3);
    ASSERT_NE(chart, nullptr);
    ASSERT_TRUE(Wait_Until([&] { return Label(chart, Form4::kLabel1) == "Altimeter: 0"; }, 5000));
    EXPECT_EQ(Expect_Texts_Fit(chart, "chart"), 6);
    Menu(chart, ChartMenuId::p_r_refresh);
    ASSERT_TRUE(Wait_Until([&] { return IsWindowVisible(GetDlgItem(chart, Form4::kLabel4)); }, 5000));
    EXPECT_EQ(Expect_Texts_Fit(chart, "paused chart"), 7);
    Screenshot(chart, "dpi-" + std::to_string(win32::Screen_Dpi()) + "-form4");
    Menu(chart, ChartMenuId::p_r_refresh);

    const struct {
        ChartMenuId item;
        const char* caption;
        int texts;
    } secondary[] = {
        {ChartMenuId::pref1, kOptionsCaption, 15},
        {ChartMenuId::tmq_abot2, kAboutCaption, 4},
        {ChartMenuId::kb_assign1, kKeyAssignmentCaption, 9},
    };
    for (const auto& s : secondary) {
        SCOPED_TRACE(s.caption);
        Menu(chart, s.item);
        HWND w = p.Wait_Window(s.caption, 5000);
        ASSERT_NE(w, nullptr);
        EXPECT_GE(Expect_Texts_Fit(w, s.caption), s.texts);
        Screenshot(w, "dpi-" + std::to_string(win32::Screen_Dpi()) + "-" + s.caption);
        if (s.item == ChartMenuId::kb_assign1) {
            HWND list = GetDlgItem(w, Form7::kList1);
            SendMessageA(list, LB_SETCURSEL, 0, 0);
            PostMessageA(w, WM_COMMAND, MAKEWPARAM(Form7::kList1, LBN_DBLCLK), reinterpret_cast<LPARAM>(list));
            HWND capture = p.Wait_Window(kKeyCaptureCaption, 5000);
            ASSERT_NE(capture, nullptr);
            EXPECT_GE(Expect_Texts_Fit(capture, kKeyCaptureCaption), 5);
            Click(GetDlgItem(capture, Form8::kCommand3));
            ASSERT_TRUE(Wait_Until([&] { return Find_Top_Window(p.Pid(), kKeyCaptureCaption) == nullptr; }, 5000));
        }
        PostMessageA(w, WM_CLOSE, 0, 0);
        ASSERT_TRUE(Wait_Until([&] { return !IsWindow(w) || !IsWindowVisible(w); }, 5000));
    }
}

}  // namespace
}  // namespace tarmaq::wintest
