#include "win32/form8_key_capture.h"

#include "app/window_placement.h"

namespace tarmaq::win32 {

Form8::Form8(KeyState& keys, Form7& form7) : form7_(form7), controller_(*this, keys, form7.Controller()) {
    form7.Attach_Capture(*this);
}

bool Form8::Create_Form() {
    if (!Create_Top("TarmaqForm8", kKeyCaptureCaption, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, 0, 480, 160,
                    nullptr, form7_.Handle()))
        return false;
    Control("STATIC", kKeyCaptureLabel, SS_NOPREFIX, 12, 10, 456, 32, kLabel2);
    Control("STATIC", "", SS_NOPREFIX, 12, 44, 456, 32, kLabel3);
    Control("STATIC", kKeyCaptureKeyLabel, SS_NOPREFIX, 12, 87, 64, 18, kLabel1);
    // The focus starts here, on the read-only key box, so keys pressed for
    // the capture do not work the buttons.
    Control("EDIT", "", ES_READONLY | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 80, 84, 388, 22, kText1);
    Control("BUTTON", "Ok", BS_DEFPUSHBUTTON | WS_TABSTOP, 216, 122, 80, 26, kCommand1);
    Control("BUTTON", "Try Again", BS_PUSHBUTTON | WS_TABSTOP, 302, 122, 80, 26, kCommand2);
    Control("BUTTON", "Cancel", BS_PUSHBUTTON | WS_TABSTOP, 388, 122, 80, 26, kCommand3);
    default_button_ = kCommand1;
    return true;
}

void Form8::Place_Clear_Of_List() {
    RECT list, own, work;
    if (!form7_.Is_Open() || !GetWindowRect(form7_.Handle(), &list) || !GetWindowRect(hwnd_, &own) ||
        !SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0)) {
        Place_Topmost_Top_Left_Form();
        return;
    }
    const ScreenPoint p = Place_Clear_Of({list.left, list.top, list.right, list.bottom}, own.right - own.left,
                                         own.bottom - own.top, {work.left, work.top, work.right, work.bottom});
    SetWindowPos(hwnd_, HWND_TOPMOST, p.X, p.Y, 0, 0, SWP_NOSIZE);
}

void Form8::Close_Window() {
    // Form7 is enabled again right after; doing it before the window goes lets
    // the activation return to Form7 instead of to another program.
    if (form7_.Is_Open()) EnableWindow(form7_.Handle(), TRUE);
    Close_Form();
}

void Form8::Enable_Get_New_Key(bool enabled) {
    if (enabled && hwnd_) timer_on_ = SetTimer(hwnd_, kGetNewKey, kGetNewKeyInterval, nullptr) != 0;
    if (!enabled) {
        if (hwnd_) KillTimer(hwnd_, kGetNewKey);
        timer_on_ = false;
    }
}

LRESULT Form8::Handle_Message(UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_TIMER && wp == kGetNewKey) {
        controller_.Get_New_Key_Tick();
        return 0;
    }
    if (msg == WM_COMMAND) {
        const int id = LOWORD(wp), code = HIWORD(wp);
        if ((id == kCommand1 || id == IDOK) && code == BN_CLICKED) controller_.Command1_Click();
        else if (id == kCommand2 && code == BN_CLICKED) {
            controller_.Command2_Click();
            // Back to the key box, so that Enter then confirms the next key.
            if (GetActiveWindow() == hwnd_) Focus_Control(kText1);
        }
        else if (id == kCommand3 && code == BN_CLICKED) controller_.Command3_Click();
        else return SmallForm::Handle_Message(msg, wp, lp);
        return 0;
    }
    return SmallForm::Handle_Message(msg, wp, lp);
}

}  // namespace tarmaq::win32
