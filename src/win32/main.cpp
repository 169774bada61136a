// tarmaq.exe: the splash window first; its timer hands over to the start-up
// decision and the windows that follow.
#include <windows.h>
#include <commctrl.h>

#include "win32/ansi_paths.h"
#include "win32/tarmaq_app.h"
#include "win32/win32_file_layer.h"
#include "win32/window_base.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_WIN95_CLASSES | ICC_PROGRESS_CLASS | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&icc);
    tarmaq::win32::Use_System_Ansi_Code_Page();
    tarmaq::win32::Use_Win32_File_Layer();

    static tarmaq::win32::TarmaqApp app;
    if (!app.Start()) return 1;

    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        if (tarmaq::win32::Dialog_Navigation(msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return static_cast<int>(msg.wParam);
}
