// Helpers of the Windows tests: a message pump like the program's own and the
// texts of windows.
#pragma once

#include <windows.h>

#include <string>

#include "win32/small_form.h"

namespace tarmaq::wintest {

inline std::string Window_Text(HWND h) {
    char buffer[512] = {};
    GetWindowTextA(h, buffer, sizeof buffer);
    return buffer;
}

// Runs the queued messages once, as the program's loop does (keyboard
// navigation of the small forms included).
inline void Pump_Once() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (tarmaq::win32::Dialog_Navigation(msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

// Pumps messages until done() or the time runs out; returns done().
template <class F>
bool Pump_Until(F done, DWORD timeout_ms) {
    DWORD start = GetTickCount();
    while (!done() && GetTickCount() - start < timeout_ms) {
        Pump_Once();
        Sleep(5);
    }
    Pump_Once();
    return done();
}

inline void Pump_For(DWORD ms) {
    Pump_Until([] { return false; }, ms);
}

}  // namespace tarmaq::wintest
