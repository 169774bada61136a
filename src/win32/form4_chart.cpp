#include "win32/form4_chart.h"

#include "app/app_state.h"

namespace tarmaq::win32 {

bool Form4::Show() {
    if (!Create_Top("TarmaqForm4", app_.DepartureAirport.Icao + " Chart", WS_OVERLAPPEDWINDOW, WS_EX_TOPMOST, 800,
                    600))
        return false;
    ShowWindow(hwnd_, SW_SHOW);
    return true;
}

LRESULT Form4::Handle_Message(UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_CLOSE) {
        Destroy();
        PostQuitMessage(0);
        return 0;
    }
    return Window::Handle_Message(msg, wp, lp);
}

}  // namespace tarmaq::win32
