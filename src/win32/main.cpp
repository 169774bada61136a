// tarmaq.exe: the splash window first; its timer hands over to the start-up
// decision.
#include <windows.h>
#include <commctrl.h>

#include "win32/form1_splash.h"
#include "win32/small_form.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_WIN95_CLASSES | ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&icc);

    tarmaq::win32::Form1* splash = nullptr;
    tarmaq::win32::Form1 form1([&] {
        splash->Close();
        PostQuitMessage(0);
    });
    splash = &form1;
    if (!form1.Show(instance)) return 1;

    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        if (tarmaq::win32::Dialog_Navigation(msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return static_cast<int>(msg.wParam);
}
