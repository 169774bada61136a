// The chart window's secondary windows as real windows: options, key
// assignments with the key capture, about. Driven through their controls by
// messages and, for the keyboard, by injected input.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "app/app_state.h"
#include "app/settings_file.h"
#include "io/file_io.h"
#include "app_driver.h"
#include "testing/temp_folder.h"
#include "win32/form5_options.h"
#include "win32/form6_about.h"
#include "win32/form7_key_assignments.h"
#include "win32/form8_key_capture.h"
#include "win32/win32_key_state.h"
#include "win32/window_base.h"

namespace tarmaq {
namespace {

using win32::Form5;
using win32::Form6;
using win32::Form7;
using win32::Form8;
using wintest::Text_Of;
using wintest::Wait_Until;

struct FakeChartTimers : ChartTimers {
    bool on = true;
    std::vector<bool> changes;
    void Set_Chart_Timers(bool enabled) override {
        on = enabled;
        changes.push_back(enabled);
    }
};

// A click on the control itself: the button works and tells its window.
void Click(HWND button) { SendMessageA(button, BM_CLICK, 0, 0); }

void Pump_For(DWORD ms) {
    Wait_Until([] { return false; }, ms);
}

bool Checked(HWND button) { return SendMessageA(button, BM_GETCHECK, 0, 0) == BST_CHECKED; }

bool Topmost_At_Top_Left(HWND h) {
    RECT r;
    GetWindowRect(h, &r);
    return (GetWindowLongA(h, GWL_EXSTYLE) & WS_EX_TOPMOST) && r.left == 0 && r.top == 0;
}

// A control's place in its window's client area.
RECT Client_Rect_Of(HWND control) {
    RECT r;
    GetWindowRect(control, &r);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// Whether a control's text fits it in its own font; mark_width is the room
// taken by a check box's or option button's mark.
bool Text_Fits(HWND control, int mark_width, bool word_wrap) {
    RECT box;
    GetClientRect(control, &box);
    HDC dc = GetDC(control);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0)));
    std::string text = Text_Of(control);
    RECT need = {0, 0, box.right - mark_width, 0};
    DrawTextA(dc, text.c_str(), -1, &need, DT_CALCRECT | DT_NOPREFIX | (word_wrap ? DT_WORDBREAK : DT_SINGLELINE));
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    return need.right <= box.right - mark_width && need.bottom <= box.bottom;
}

int Screen_Dpi() {
    HDC dc = GetDC(nullptr);
    int dpi = GetDeviceCaps(dc, LOGPIXELSX);
    ReleaseDC(nullptr, dc);
    return dpi;
}

// The message boxes of this process open now.
int Message_Boxes_Open() { return static_cast<int>(wintest::Message_Boxes(GetCurrentProcessId()).size()); }

// Wine brings its key state in line with the X server's keymap when a window
// gains the X focus, which releases a key injected just before: after a
// window has come or gone, let the focus change land before pressing keys.
void Settle() { Pump_For(300); }

// A key pressed and released through the system's input queue, as a user
// would, held long enough for a 1 ms timer to see it down.
void Press_Key(BYTE vk, DWORD hold_ms = 120) {
    keybd_event(vk, 0, 0, 0);
    Pump_For(hold_ms);
    keybd_event(vk, 0, KEYEVENTF_KEYUP, 0);
    Pump_For(60);
}

struct SecondaryWindows : ::testing::Test {
    FakeChartTimers timers;
    wintest::MessageBoxAnswerer message_boxes{0};  // this process's
};

// ---------------------------------------------------------------- options

struct OptionsControl {
    int Id;
    const char* Text;
    int X, Y;  // in pixels at 96 dpi, client coordinates
};
const OptionsControl kOptionsControls[] = {
    {Form5::kFrame1, "Options", 8, 8},
    {Form5::kCheck1 + 0, "Display Taxiways IDs", 16, 32},
    {Form5::kCheck1 + 1, "Display Taxiways", 16, 56},
    {Form5::kCheck1 + 2, "Display ILS", 176, 32},
    {Form5::kCheck1 + 3, "Display Airspace", 176, 56},
    {Form5::kCheck1 + 4, "Display Gates\\Parkings", 16, 80},
    {Form5::kCheck1 + 5, "Follow Aircraft", 176, 80},
    {Form5::kCheck1 + 6, "Display ILS Frequency", 16, 104},
    {Form5::kCheck1 + 7, "Display Runways IDs", 176, 104},
    {Form5::kCheck1 + 8, "Display Runways Headings", 16, 128},
    {Form5::kCheck1 + 9, "Display Airport's Name", 176, 128},
    {Form5::kFrame2, "Altimeter Setting Units", 8, 168},
    {Form5::kOption1, "Millibars", 16, 192},
    {Form5::kOption2, "Inches of Mercury", 176, 192},
    {Form5::kCommand1, "Ok", 224, 240},
};

TEST_F(SecondaryWindows, OptionsWindowShowsItsLayoutAndSwitchesTheDisplayOptions) {
    DisplayOptions options;
    options.ShowParking = 0;
    options.AltimeterUnits = 0;
    Form5 form5(options, timers);
    form5.pref1_Click();
    HWND h = form5.Handle();
    ASSERT_NE(h, nullptr) << "no display?";
    EXPECT_EQ(FindWindowA(nullptr, "Options"), h);
    EXPECT_EQ(Text_Of(h), "Options");
    EXPECT_EQ(timers.changes, std::vector<bool>{false});
    EXPECT_TRUE(IsWindowVisible(h));
    EXPECT_TRUE(Topmost_At_Top_Left(h));

    const bool dpi96 = Screen_Dpi() == 96;
    for (const OptionsControl& c : kOptionsControls) {
        HWND control = GetDlgItem(h, c.Id);
        ASSERT_NE(control, nullptr) << c.Text;
        EXPECT_EQ(Text_Of(control), c.Text);
        if (dpi96) {
            RECT r = Client_Rect_Of(control);
            EXPECT_EQ(r.left, c.X) << c.Text;
            EXPECT_EQ(r.top, c.Y) << c.Text;
        }
        bool mark = (c.Id > Form5::kFrame1 && c.Id < Form5::kFrame2) || c.Id == Form5::kOption1 ||
                    c.Id == Form5::kOption2;
        if (mark) {
            EXPECT_TRUE(Text_Fits(control, GetSystemMetrics(SM_CXMENUCHECK) + 4, false)) << c.Text;
            // Inside its frame, clear of the frame's edge.
            RECT frame = Client_Rect_Of(GetDlgItem(h, c.Id < Form5::kFrame2 ? Form5::kFrame1 : Form5::kFrame2));
            RECT r = Client_Rect_Of(control);
            EXPECT_TRUE(r.left > frame.left && r.right < frame.right - 1 && r.top > frame.top &&
                        r.bottom < frame.bottom - 1)
                << c.Text;
        }
    }
    if (dpi96) {
        RECT client;
        GetClientRect(h, &client);
        EXPECT_EQ(client.right, 321);   // 4815 twips
        EXPECT_EQ(client.bottom, 273);  // 4095 twips
    }

    // Loaded from the values: every box on but Gates\Parkings, millibars.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(Checked(GetDlgItem(h, Form5::kCheck1 + i)), i != 4) << i;
    EXPECT_TRUE(Checked(GetDlgItem(h, Form5::kOption1)));
    EXPECT_FALSE(Checked(GetDlgItem(h, Form5::kOption2)));

    Click(GetDlgItem(h, Form5::kCheck1 + 1));
    EXPECT_EQ(options.ShowTaxiways, 0);
    Click(GetDlgItem(h, Form5::kCheck1 + 4));
    EXPECT_EQ(options.ShowParking, -1);
    Click(GetDlgItem(h, Form5::kCheck1 + 5));
    EXPECT_EQ(options.FollowAircraft, 0);
    Click(GetDlgItem(h, Form5::kOption2));
    EXPECT_EQ(options.AltimeterUnits, 1);
    EXPECT_FALSE(Checked(GetDlgItem(h, Form5::kOption1)));
    EXPECT_TRUE(Checked(GetDlgItem(h, Form5::kOption2)));
    DisplayOptions expected;
    expected.ShowTaxiways = 0;
    expected.FollowAircraft = 0;
    EXPECT_EQ(options, expected);
    EXPECT_EQ(timers.changes, std::vector<bool>{false});

    Click(GetDlgItem(h, Form5::kCommand1));
    EXPECT_FALSE(IsWindow(h));
    EXPECT_EQ(timers.changes, (std::vector<bool>{false, true}));

    // Opened again it shows the values as they are now; the close box also
    // starts the chart again.
    form5.pref1_Click();
    h = form5.Handle();
    EXPECT_FALSE(Checked(GetDlgItem(h, Form5::kCheck1 + 1)));
    EXPECT_TRUE(Checked(GetDlgItem(h, Form5::kCheck1 + 4)));
    EXPECT_TRUE(Checked(GetDlgItem(h, Form5::kOption2)));
    EXPECT_FALSE(timers.on);
    SendMessageA(h, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(h));
    EXPECT_EQ(timers.changes, (std::vector<bool>{false, true, false, true}));
    EXPECT_TRUE(message_boxes.Texts().empty());
}

// The tab order and the keys of a dialog box: Space works the focused box,
// Enter presses Ok, Escape closes.
TEST_F(SecondaryWindows, OptionsWindowWorksFromTheKeyboard) {
    DisplayOptions options;
    Form5 form5(options, timers);
    form5.pref1_Click();
    HWND h = form5.Handle();
    ASSERT_NE(h, nullptr);
    SetForegroundWindow(h);
    ASSERT_TRUE(Wait_Until([&] { return GetFocus() == GetDlgItem(h, Form5::kCheck1); }, 2000));
    Settle();

    // Down the left column, down the right one, the selected unit, Ok.
    const int order[] = {0, 1, 4, 6, 8, 2, 3, 5, 7, 9};
    std::vector<HWND> expected;
    for (int i : order) expected.push_back(GetDlgItem(h, Form5::kCheck1 + i));
    expected.push_back(GetDlgItem(h, Form5::kOption2));
    expected.push_back(GetDlgItem(h, Form5::kCommand1));
    std::vector<HWND> tabbed{GetFocus()};
    for (size_t i = 1; i <= expected.size(); ++i) {
        Press_Key(VK_TAB, 30);
        tabbed.push_back(GetFocus());
    }
    expected.push_back(expected.front());  // and round again
    EXPECT_EQ(tabbed, expected);
    // The arrows move within the boxes; on the units they select.
    Press_Key(VK_DOWN, 30);
    EXPECT_EQ(GetFocus(), GetDlgItem(h, Form5::kCheck1 + 1));
    Press_Key(VK_UP, 30);
    EXPECT_EQ(GetFocus(), GetDlgItem(h, Form5::kCheck1));
    SetFocus(GetDlgItem(h, Form5::kOption2));
    Press_Key(VK_LEFT, 30);
    EXPECT_EQ(GetFocus(), GetDlgItem(h, Form5::kOption1));
    EXPECT_EQ(options.AltimeterUnits, 0);
    Press_Key(VK_RIGHT, 30);
    EXPECT_EQ(options.AltimeterUnits, 1);
    SetFocus(GetDlgItem(h, Form5::kCheck1));

    Press_Key(VK_SPACE, 30);
    EXPECT_EQ(options.ShowTaxiwayIds, 0);
    Press_Key(VK_RETURN, 30);
    EXPECT_FALSE(IsWindow(h));
    EXPECT_EQ(timers.changes, (std::vector<bool>{false, true}));

    form5.pref1_Click();
    h = form5.Handle();
    SetForegroundWindow(h);
    Settle();
    Press_Key(VK_ESCAPE, 30);
    EXPECT_FALSE(IsWindow(h));
    EXPECT_EQ(timers.changes, (std::vector<bool>{false, true, false, true}));
}

// ---------------------------------------------------------------- key assignments

// What the capture and the polling rely on, for a key injected by this
// process: held, it reads 0x8001 once and then 0x8000; released, 0; a tap
// released before the first look reads 0x0001, which counts as no press. The
// pressed-since bit lives in the Wine server, so it may be left over from an
// earlier test program: the first look clears it.
TEST(KeyState, AnInjectedKeyReadsPressedOnceThenHeldThenUp) {
    win32::Win32KeyState keys;
    const int vk = 'Q';
    keys.Get_Async_Key_State(vk);
    keybd_event(vk, 0, 0, 0);
    Sleep(20);
    const uint16_t first = static_cast<uint16_t>(keys.Get_Async_Key_State(vk));
    const uint16_t second = static_cast<uint16_t>(keys.Get_Async_Key_State(vk));
    keybd_event(vk, 0, KEYEVENTF_KEYUP, 0);
    Sleep(100);
    const uint16_t released = static_cast<uint16_t>(keys.Get_Async_Key_State(vk));
    keybd_event(vk, 0, 0, 0);
    keybd_event(vk, 0, KEYEVENTF_KEYUP, 0);
    Sleep(100);
    const uint16_t tap = static_cast<uint16_t>(keys.Get_Async_Key_State(vk));
    std::printf("GetAsyncKeyState of an injected key: down %#06x, again %#06x, released %#06x, tap %#06x\n", first,
                second, released, tap);
    EXPECT_EQ(first, 0x8001);
    EXPECT_EQ(second, 0x8000);
    EXPECT_EQ(released, 0);
    EXPECT_EQ(tap, 0x0001);
    EXPECT_FALSE(Key_Pressed(static_cast<int16_t>(tap)));
}

const char* const kFirstRunList[5] = {
    "Show Destination Airport   Assigned Key: 2",
    "Show Departure Airport   Assigned Key: 1",
    "Zoom in   Assigned Key: [PLUS]",
    "Zoom out   Assigned Key: [SUBSTRACT]",
    "Pause/Resume Current Chart's Refreshing   Assigned Key: A",
};

struct KeyWindows : SecondaryWindows {
    testing::TempFolder dir;
    AppState app;
    win32::Win32KeyState keys;
    Form7 form7{app, timers};
    Form8 form8{keys, form7};  // destroyed before the window it belongs to

    KeyWindows() {
        app.AppFolder = dir.Path();
        app.Settings = Default_Settings("C:\\FS2002", 1);
    }
    std::string Settings_Path() const { return Join_Path(app.AppFolder, kSettingsFileName); }
    HWND List() { return GetDlgItem(form7.Handle(), Form7::kList1); }
    std::vector<std::string> List_Items() {
        std::vector<std::string> items;
        int n = static_cast<int>(SendMessageA(List(), LB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) items.push_back(wintest::List_Item(List(), i));
        return items;
    }
    // Double-clicks an item of the list: selection, then the notification.
    void Double_Click_Item(int index) {
        SendMessageA(List(), LB_SETCURSEL, index, 0);
        SendMessageA(form7.Handle(), WM_COMMAND, MAKEWPARAM(Form7::kList1, LBN_DBLCLK),
                     reinterpret_cast<LPARAM>(List()));
    }
    HWND Capture_Item(int id) { return GetDlgItem(form8.Handle(), id); }
    std::string Key_Text() { return Text_Of(Capture_Item(Form8::kText1)); }
    bool Form7_Usable() {
        HWND h = form7.Handle();
        return IsWindowEnabled(h) && IsWindowEnabled(List()) && IsWindowEnabled(GetDlgItem(h, Form7::kCommand1)) &&
               IsWindowEnabled(GetDlgItem(h, Form7::kCommand2));
    }
    // Presses a key and waits for the capture to show its name.
    bool Capture_Key(BYTE vk, const std::string& name) {
        Settle();
        keybd_event(vk, 0, 0, 0);
        bool seen = Wait_Until([&] { return Key_Text() == name; }, 2000);
        keybd_event(vk, 0, KEYEVENTF_KEYUP, 0);
        Pump_For(60);
        return seen;
    }
};

TEST_F(KeyWindows, ListAndCaptureChangeAKeyAndOkWritesTheSettingsFile) {
    ASSERT_TRUE(Write_Config_File(Settings_Path(), app.Settings, /*create=*/true));
    form7.kb_assign1_Click();
    HWND h7 = form7.Handle();
    ASSERT_NE(h7, nullptr) << "no display?";
    EXPECT_EQ(FindWindowA(nullptr, "Keyboard assigments"), h7);
    EXPECT_EQ(Text_Of(GetDlgItem(h7, Form7::kLabel1)),
              "Select and double click the event, in the following list, if you want to change it's current key "
              "assigment.");
    EXPECT_TRUE(Text_Fits(GetDlgItem(h7, Form7::kLabel1), 0, true));
    EXPECT_EQ(Text_Of(GetDlgItem(h7, Form7::kFrame1)), "Events and assigments list");
    EXPECT_EQ(Text_Of(GetDlgItem(h7, Form7::kCommand1)), "Ok");
    EXPECT_EQ(Text_Of(GetDlgItem(h7, Form7::kCommand2)), "Cancel");
    EXPECT_EQ(List_Items(), std::vector<std::string>(std::begin(kFirstRunList), std::end(kFirstRunList)));
    RECT list_box;
    GetClientRect(List(), &list_box);
    EXPECT_GE(list_box.bottom, 5 * SendMessageA(List(), LB_GETITEMHEIGHT, 0, 0));  // no scrolling
    EXPECT_TRUE(Topmost_At_Top_Left(h7));
    EXPECT_EQ(timers.changes, std::vector<bool>{false});
    EXPECT_TRUE(Wait_Until([&] { return GetFocus() == List(); }, 2000));

    Double_Click_Item(2);  // zoom in
    HWND h8 = form8.Handle();
    ASSERT_NE(h8, nullptr);
    EXPECT_EQ(FindWindowA(nullptr, "Change key assigment"), h8);
    EXPECT_EQ(GetWindow(h8, GW_OWNER), h7);
    // Topmost at the top-left corner, at its designed size, as Form7.
    EXPECT_TRUE(Topmost_At_Top_Left(h8));
    RECT client8;
    GetClientRect(h8, &client8);
    EXPECT_EQ(client8.right, win32::Layout_To_Pixels(Form8::kClientWidth));
    EXPECT_EQ(client8.bottom, win32::Layout_To_Pixels(Form8::kClientHeight));
    for (int id = Form8::kLabel2; id <= Form8::kCommand3; ++id) {
        RECT r = Client_Rect_Of(Capture_Item(id));
        EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= client8.right && r.bottom <= client8.bottom) << id;
    }
    EXPECT_FALSE(IsWindowEnabled(h7));
    EXPECT_FALSE(IsWindowEnabled(List()));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(h7, Form7::kCommand1)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(h7, Form7::kCommand2)));
    EXPECT_EQ(Text_Of(Capture_Item(Form8::kLabel2)),
              "Press the new key that you want to assign to the current selected event.");
    EXPECT_TRUE(Text_Fits(Capture_Item(Form8::kLabel2), 0, true));
    EXPECT_EQ(Text_Of(Capture_Item(Form8::kLabel1)), "New Key:");
    EXPECT_EQ(Key_Text(), "");
    EXPECT_EQ(Text_Of(Capture_Item(Form8::kCommand1)), "Ok");
    EXPECT_EQ(Text_Of(Capture_Item(Form8::kCommand2)), "Try Again");
    EXPECT_EQ(Text_Of(Capture_Item(Form8::kCommand3)), "Cancel");
    EXPECT_TRUE(form8.Get_New_Key_Enabled());
    EXPECT_TRUE(Wait_Until([&] { return GetFocus() == Capture_Item(Form8::kText1); }, 2000));

    // Ok with nothing captured does nothing; the list takes no clicks now.
    Click(Capture_Item(Form8::kCommand1));
    Click(GetDlgItem(h7, Form7::kCommand1));
    EXPECT_TRUE(IsWindow(h8));
    EXPECT_TRUE(IsWindow(h7));

    // A later key replaces the capture; Try Again clears it.
    ASSERT_TRUE(Capture_Key('K', "K"));
    EXPECT_EQ(form8.Controller().Captured_Key(), 'K');
    ASSERT_TRUE(Capture_Key('L', "L"));
    EXPECT_EQ(form8.Controller().Captured_Key(), 'L');
    Click(Capture_Item(Form8::kCommand2));
    EXPECT_EQ(Key_Text(), "");
    EXPECT_EQ(form8.Controller().Captured_Key(), 0);
    ASSERT_TRUE(Capture_Key(VK_F6, "[F6]"));

    Click(Capture_Item(Form8::kCommand1));
    EXPECT_FALSE(IsWindow(h8));
    EXPECT_TRUE(Form7_Usable());
    EXPECT_EQ(List_Items()[2], "Zoom in   Assigned Key: [F6]");
    EXPECT_EQ(app.PendingSettings.ZoomInKey, VK_F6);
    EXPECT_EQ(app.Settings.ZoomInKey, 107);
    EXPECT_FALSE(timers.on);
    EXPECT_TRUE(Wait_Until([&] { return GetActiveWindow() == h7; }, 2000));

    Click(GetDlgItem(h7, Form7::kCommand1));
    EXPECT_FALSE(IsWindow(h7));
    EXPECT_EQ(timers.changes, (std::vector<bool>{false, true}));
    EXPECT_EQ(app.Settings.ZoomInKey, VK_F6);
    SettingsRecord read;
    ASSERT_EQ(Read_Config_File(Settings_Path(), read), SettingsReadResult::Ok);
    EXPECT_EQ(read, app.Settings);
    EXPECT_TRUE(message_boxes.Texts().empty());
}

TEST_F(KeyWindows, CancelAndTheCloseBoxesKeepTheKeysAndStartTheChartAgain) {
    form7.kb_assign1_Click();
    HWND h7 = form7.Handle();
    ASSERT_NE(h7, nullptr);
    // Form8 by Cancel, by Escape and by its close box: the list is usable
    // again and nothing changed.
    for (int way = 0; way < 3; ++way) {
        Double_Click_Item(4);
        HWND h8 = form8.Handle();
        ASSERT_TRUE(IsWindow(h8));
        ASSERT_TRUE(Capture_Key('P', "P")) << way;
        if (way == 0) Click(Capture_Item(Form8::kCommand3));
        if (way == 1) Press_Key(VK_ESCAPE, 30);
        if (way == 2) SendMessageA(h8, WM_CLOSE, 0, 0);
        EXPECT_FALSE(IsWindow(h8)) << way;
        EXPECT_FALSE(form8.Get_New_Key_Enabled());
        EXPECT_TRUE(Form7_Usable()) << way;
        EXPECT_EQ(app.PendingSettings, app.Settings);
        EXPECT_EQ(List_Items()[4], kFirstRunList[4]);
    }
    EXPECT_EQ(timers.changes, std::vector<bool>{false});

    Double_Click_Item(0);
    ASSERT_TRUE(Capture_Key('D', "D"));
    Click(Capture_Item(Form8::kCommand1));
    EXPECT_EQ(List_Items()[0], "Show Destination Airport   Assigned Key: D");
    Click(GetDlgItem(h7, Form7::kCommand2));
    EXPECT_FALSE(IsWindow(h7));
    EXPECT_EQ(timers.changes, (std::vector<bool>{false, true}));
    EXPECT_EQ(app.Settings, Default_Settings("C:\\FS2002", 1));

    // Reopened, it starts again from the live keys; its close box starts the
    // chart again. No settings file: Ok would not create one.
    form7.kb_assign1_Click();
    h7 = form7.Handle();
    EXPECT_EQ(List_Items()[0], kFirstRunList[0]);
    SendMessageA(h7, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(h7));
    EXPECT_EQ(timers.changes, (std::vector<bool>{false, true, false, true}));
    EXPECT_FALSE(File_Exists(Settings_Path()));
    EXPECT_TRUE(message_boxes.Texts().empty());
}

// The list opens the capture from the keyboard too; the Enter that opened it
// is not taken as the new key, and Enter then confirms the capture.
TEST_F(KeyWindows, TheSequenceWorksFromTheKeyboard) {
    form7.kb_assign1_Click();
    HWND h7 = form7.Handle();
    ASSERT_NE(h7, nullptr);
    SetForegroundWindow(h7);
    ASSERT_TRUE(Wait_Until([&] { return GetFocus() == List(); }, 2000));
    Settle();
    Press_Key(VK_DOWN, 30);
    Press_Key(VK_DOWN, 30);
    EXPECT_EQ(SendMessageA(List(), LB_GETCURSEL, 0, 0), 1);
    Press_Key(VK_RETURN, 150);
    HWND h8 = form8.Handle();
    ASSERT_TRUE(IsWindow(h8));
    EXPECT_EQ(Key_Text(), "");
    // Tab to Try Again (the Tabs are captured too) and Enter on it: the
    // capture starts over with the focus back on the key box, and Enter
    // confirms the next key.
    ASSERT_TRUE(Capture_Key('G', "G"));
    Press_Key(VK_TAB, 30);
    Press_Key(VK_TAB, 30);
    EXPECT_EQ(GetFocus(), Capture_Item(Form8::kCommand2));
    EXPECT_EQ(Key_Text(), "[TAB]");
    Press_Key(VK_RETURN, 150);
    EXPECT_EQ(Key_Text(), "");
    EXPECT_EQ(GetFocus(), Capture_Item(Form8::kText1));
    EXPECT_TRUE(GetWindowLongA(Capture_Item(Form8::kCommand1), GWL_STYLE) & BS_DEFPUSHBUTTON);
    EXPECT_FALSE(GetWindowLongA(Capture_Item(Form8::kCommand2), GWL_STYLE) & BS_DEFPUSHBUTTON);
    ASSERT_TRUE(Capture_Key('J', "J"));
    Press_Key(VK_RETURN, 30);
    EXPECT_FALSE(IsWindow(h8));
    EXPECT_EQ(app.PendingSettings.ShowDepartureKey, 'J');
    ASSERT_TRUE(Wait_Until([&] { return GetFocus() == List(); }, 2000));
    Settle();
    Press_Key(VK_TAB, 30);
    EXPECT_EQ(GetFocus(), GetDlgItem(h7, Form7::kCommand1));
    Press_Key(VK_ESCAPE, 30);
    EXPECT_FALSE(IsWindow(h7));
    EXPECT_EQ(timers.changes, (std::vector<bool>{false, true}));
    EXPECT_EQ(app.Settings.ShowDepartureKey, 49);
}

// A message box shown while the capture is open: the Enter that answers it,
// pressed as a user does while the capture's timer runs in the box's loop,
// is not taken as the new key. A key pressed after the box has gone is.
TEST_F(KeyWindows, TheEnterThatAnswersAMessageBoxIsNotCaptured) {
    form7.kb_assign1_Click();
    ASSERT_NE(form7.Handle(), nullptr);
    Double_Click_Item(1);
    HWND h8 = form8.Handle();
    ASSERT_TRUE(IsWindow(h8));
    SetForegroundWindow(h8);
    ASSERT_TRUE(Capture_Key('K', "K"));
    message_boxes.Hold(true);
    std::thread user([] {
        // The box comes up and takes the keyboard; then Enter answers it,
        // through the X server as a user's key comes, held a moment.
        for (int i = 0; i < 300 && Message_Boxes_Open() == 0; ++i) Sleep(10);
        Sleep(400);
        wintest::Xdotool("keydown Return sleep 0.3 keyup Return");
    });
    win32::Show_Message(h8, "A message over the key capture.", MessageIcon::Information);
    user.join();
    message_boxes.Hold(false);
    Pump_For(300);
    EXPECT_EQ(Key_Text(), "K");
    EXPECT_EQ(form8.Controller().Captured_Key(), 'K');
    EXPECT_EQ(message_boxes.Texts(), std::vector<std::string>{"A message over the key capture."});
    SetForegroundWindow(h8);
    ASSERT_TRUE(Capture_Key('L', "L"));
    Click(Capture_Item(Form8::kCommand3));
}

// A settings file another program holds open cannot be written: the user is
// told, and the new keys still apply until the program ends.
TEST_F(KeyWindows, AFailedWriteIsReportedInAMessageBox) {
    ASSERT_TRUE(Write_Config_File(Settings_Path(), app.Settings, /*create=*/true));
    HANDLE lock = CreateFileA(Settings_Path().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    form7.kb_assign1_Click();
    HWND h7 = form7.Handle();
    ASSERT_NE(h7, nullptr);
    Double_Click_Item(3);
    ASSERT_TRUE(Capture_Key(VK_F7, "[F7]"));
    Click(Capture_Item(Form8::kCommand1));
    Click(GetDlgItem(h7, Form7::kCommand1));
    CloseHandle(lock);
    EXPECT_FALSE(IsWindow(h7));
    // The message names the file and the system's reason.
    const std::vector<std::string> said = message_boxes.Texts();
    ASSERT_EQ(said.size(), 1u);
    const std::string start = "The key assignments could not be written to " + Settings_Path() + " (",
                      end = "). They apply until the program ends.";
    EXPECT_EQ(said[0].substr(0, start.size()), start) << said[0];
    EXPECT_GT(said[0].size(), start.size() + end.size()) << said[0];
    EXPECT_EQ(said[0].substr(said[0].size() - std::min(said[0].size(), end.size())), end) << said[0];
    EXPECT_EQ(timers.changes, (std::vector<bool>{false, true}));
    EXPECT_EQ(app.Settings.ZoomOutKey, VK_F7);
    SettingsRecord read;
    ASSERT_EQ(Read_Config_File(Settings_Path(), read), SettingsReadResult::Ok);
    EXPECT_EQ(read.ZoomOutKey, 109);
}

// ---------------------------------------------------------------- about

TEST_F(SecondaryWindows, AboutWindowShowsTheCreditsAndStopsTheChartWhileOpen) {
    Form6 about(timers);
    about.tmq_abot2_Click();
    HWND h = about.Handle();
    ASSERT_NE(h, nullptr) << "no display?";
    EXPECT_EQ(Text_Of(h), "Tarmaq v2.0");
    EXPECT_TRUE(Topmost_At_Top_Left(h));
    EXPECT_EQ(timers.changes, std::vector<bool>{false});
    HWND title = GetDlgItem(h, Form6::kTitle);
    EXPECT_EQ(Text_Of(title), "TARMAQ VERSION 2.0");
    EXPECT_TRUE(Text_Fits(title, 0, false));
    EXPECT_EQ(Text_Of(GetDlgItem(h, Form6::kFrame1)), "Credits");
    EXPECT_EQ(Text_Of(GetDlgItem(h, Form6::kThanksLabel)), "Special Thanks To:");
    std::string thanks;
    for (size_t i = 0; i < std::size(kAboutThanks); ++i) {
        HWND line = GetDlgItem(h, Form6::kThanks1 + static_cast<int>(i));
        EXPECT_TRUE(Text_Fits(line, 0, true)) << Text_Of(line);
        thanks += Text_Of(line) + "\n";
    }
    for (const char* credit : {"Flight Simulator 2002", "FSUIPC", "OurAirports", "ODbL", "World Magnetic Model"}) {
        EXPECT_NE(thanks.find(credit), std::string::npos) << credit;
    }
    HWND ok = GetDlgItem(h, Form6::kCommand1);
    EXPECT_EQ(Text_Of(ok), "Ok");
    EXPECT_TRUE(GetWindowLongA(ok, GWL_STYLE) & BS_DEFPUSHBUTTON);

    Click(ok);
    EXPECT_FALSE(IsWindow(h));
    EXPECT_EQ(timers.changes, (std::vector<bool>{false, true}));

    // The close box and Escape also start the chart again.
    about.tmq_abot2_Click();
    SendMessageA(about.Handle(), WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(about.Handle()));
    about.tmq_abot2_Click();
    h = about.Handle();
    SetForegroundWindow(h);
    ASSERT_TRUE(Wait_Until([&] { return GetFocus() == GetDlgItem(h, Form6::kCommand1); }, 2000));
    Settle();
    Press_Key(VK_ESCAPE, 30);
    EXPECT_FALSE(IsWindow(h));
    EXPECT_EQ(timers.changes, (std::vector<bool>{false, true, false, true, false, true}));
    EXPECT_TRUE(message_boxes.Texts().empty());
}

}  // namespace
}  // namespace tarmaq
