// The real tarmaq.exe draws a taxi route in its chart window, under Wine:
// Extras, "Taxi Route...", the route window's lists, Ok, the route on the
// screen through zoom and refresh, a route that cannot be planned, "Clear
// Taxi Route" and the switch to the other airport.
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "app_driver.h"
#include "chart/chart_menu.h"
#include "chart/chart_window.h"
#include "extras/taxi_route_drawing.h"
#include "extras/taxi_route_window.h"
#include "testing/chart_sim_folder.h"
#include "win32/form4_chart.h"
#include "win32/form9_taxi_route.h"

namespace tarmaq::wintest {
namespace {

using win32::Form4;
using win32::Form9;

COLORREF Gdi(Colour c) { return RGB(c.Red, c.Green, c.Blue); }

// Whether the chart window's client area shows the colour anywhere in the
// rectangle (client coordinates), read back from the screen in one copy.
bool Client_Shows(HWND window, COLORREF colour, RECT r = {0, 0, 0, 0}) {
    RECT client;
    GetClientRect(window, &client);
    if (r.right == 0) r = client;
    const int w = r.right - r.left, h = r.bottom - r.top;
    if (w <= 0 || h <= 0) return false;
    const POINT origin = Client_Origin(window);
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info = {};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, w, h, screen, origin.x + r.left, origin.y + r.top, SRCCOPY);
    GdiFlush();
    bool found = false;
    const auto* pixels = static_cast<const uint32_t*>(bits);
    const uint32_t wanted = (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
    for (int i = 0; i < w * h && !found; ++i) found = (pixels[i] & 0xFFFFFF) == wanted;
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return found;
}

std::vector<std::string> Combo_Items(HWND combo) {
    std::vector<std::string> items;
    const int n = static_cast<int>(SendMessageA(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) items.push_back(Combo_Item(combo, i));
    return items;
}

struct TaxiRouteProgram : ChartSimProgram {
    HWND chart = nullptr;

    void Open_Chart_At_36() {
        HWND form3 = Start_To_Done(testing::Chart_Sim_Folder(/*with_taxiways=*/true));
        ASSERT_NE(form3, nullptr);
        chart = Get_Airport(form3);
        ASSERT_NE(chart, nullptr) << "no chart window";
        for (int i = 0; i < 27; ++i) Click(GetDlgItem(chart, Form4::kCommand2));
        ASSERT_TRUE(Wait_Until([&] { return Label(chart, Form4::kLabel3) == "ZoomRate: 36x"; }, 10000))
            << Label(chart, Form4::kLabel3);
    }
    HWND Open_Route_Window() {
        Menu(chart, ChartMenuId::ex_taxi_route);
        return program->Wait_Window(kTaxiRouteCaption, 5000);
    }
    bool Shows_Route() const { return Client_Shows(chart, Gdi(kRouteMagenta)); }
    bool Shows_Hold_Short() const { return Client_Shows(chart, Gdi(kHoldShortRed)); }
    // Black text where the line reads the route, below the window's buttons.
    bool Shows_Route_Line() const {
        const POINT at = {MulDiv(kRouteLineAt.x, Dpi(), 96), MulDiv(kRouteLineAt.y, Dpi(), 96)};
        return Client_Shows(chart, RGB(0, 0, 0), {at.x, at.y, at.x + 200, at.y + 14});
    }
    static int Dpi() {
        HDC dc = GetDC(nullptr);
        const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
        ReleaseDC(nullptr, dc);
        return dpi;
    }
};

TEST_F(TaxiRouteProgram, TheRouteWindowDrawsTheRouteOnTheChartUntilItIsClearedOrTheAirportChanges) {
    ASSERT_NO_FATAL_FAILURE(Open_Chart_At_36());
    TarmaqProcess& p = *program;
    ASSERT_TRUE(Wait_Until([&] { return Client_Shows(chart, RGB(192, 192, 192)); }, 5000)) << "no taxiways drawn";
    EXPECT_FALSE(Shows_Route());
    EXPECT_FALSE(Shows_Route_Line());

    HWND w = Open_Route_Window();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(GetWindow(w, GW_OWNER), chart);
    // No simulator: no aircraft position to start from.
    EXPECT_EQ(Combo_Items(GetDlgItem(w, Form9::kCombo1)), std::vector<std::string>{"GATE A 1"});
    EXPECT_EQ(Combo_Items(GetDlgItem(w, Form9::kCombo2)), (std::vector<std::string>{"9", "27", "GATE A 1"}));
    // The chart stops while the window is open.
    HWND plus = GetDlgItem(chart, Form4::kCommand2);
    SendMessageA(chart, WM_COMMAND, MAKEWPARAM(Form4::kCommand2, BN_CLICKED), reinterpret_cast<LPARAM>(plus));
    EXPECT_EQ(Label(chart, Form4::kLabel3), "ZoomRate: 36x");

    // A taxiway the airport lacks: said, and the window stays.
    SetWindowTextA(GetDlgItem(w, Form9::kText1), "A Q7");
    Click(GetDlgItem(w, Form9::kCommand1));
    ASSERT_TRUE(Wait_Until([&] { return p.Messages().Saw("has no taxiway or runway \"Q7\""); }, 5000));
    EXPECT_TRUE(IsWindow(w));
    EXPECT_FALSE(Shows_Route());

    SetWindowTextA(GetDlgItem(w, Form9::kText1), "A A1");
    Click(GetDlgItem(w, Form9::kCommand1));
    ASSERT_TRUE(Wait_Until([&] { return !IsWindow(w); }, 5000)) << "the route window stayed";
    ASSERT_TRUE(Wait_Until([&] { return Shows_Route(); }, 5000)) << "no route on the chart";
    EXPECT_TRUE(Shows_Hold_Short());
    EXPECT_TRUE(Shows_Route_Line());
    Screenshot(chart, "taxi-route");

    // Through a zoom step and the refresh ticks after it.
    Click(GetDlgItem(chart, Form4::kCommand2));
    ASSERT_TRUE(Wait_Until([&] { return Label(chart, Form4::kLabel3) == "ZoomRate: 37x"; }, 5000));
    Sleep(1500);
    EXPECT_TRUE(Wait_Until([&] { return Shows_Route(); }, 2000));

    Menu(chart, ChartMenuId::ex_clear_route);
    EXPECT_TRUE(Wait_Until([&] { return !Shows_Route() && !Shows_Route_Line(); }, 5000)) << "the route stayed";

    // A new route goes when the chart switches airport, and is not back with the first one.
    w = Open_Route_Window();
    ASSERT_NE(w, nullptr);
    SetWindowTextA(GetDlgItem(w, Form9::kText1), "");
    Click(GetDlgItem(w, Form9::kCommand1));
    ASSERT_TRUE(Wait_Until([&] { return Shows_Route(); }, 5000)) << "no route on the chart";
    Menu(chart, ChartMenuId::dst_airpt_chrt);
    ASSERT_TRUE(Wait_Until([&] { return Text_Of(chart) == "TQDS Chart"; }, 5000)) << Text_Of(chart);
    EXPECT_TRUE(Wait_Until([&] { return !Shows_Route(); }, 3000));
    Menu(chart, ChartMenuId::dp_airpt_chrt);
    ASSERT_TRUE(Wait_Until([&] { return Text_Of(chart) == "TQDP Chart"; }, 5000)) << Text_Of(chart);
    ASSERT_TRUE(Wait_Until([&] { return Client_Shows(chart, RGB(192, 192, 192)); }, 5000));
    EXPECT_FALSE(Shows_Route());

    PostMessageA(chart, WM_CLOSE, 0, 0);
    EXPECT_TRUE(p.Wait_Exit(10000));
}

}  // namespace
}  // namespace tarmaq::wintest
