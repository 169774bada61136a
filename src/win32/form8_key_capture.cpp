#include "win32/form8_key_capture.h"

namespace tarmaq::win32 {

Form8::Form8(KeyState& keys, Form7& form7)
    : form7_(form7), controller_(*this, keys, form7.Controller(), Program_Message_Boxes()) {
    form7.Attach_Capture(*this);
}

bool Form8::Create_Form() {
    if (!Create_Top("TarmaqForm8", kKeyCaptureCaption, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, 0, kClientWidth,
                    kClientHeight, nullptr, form7_.Handle()))
        return false;
    Control("STATIC", kKeyCaptureLabel, SS_NOPREFIX, 12, 10, 336, 32, kLabel2);
    Control("STATIC", kKeyCaptureKeyLabel, SS_NOPREFIX, 12, 57, 64, 18, kLabel1);
    // The focus starts here, on the read-only key box, so keys pressed for
    // the capture do not work the buttons.
    Control("EDIT", "", ES_READONLY | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 80, 54, 268, 22, kText1);
    Control("BUTTON", "Ok", BS_DEFPUSHBUTTON | WS_TABSTOP, 96, 94, 80, 26, kCommand1);
    Control("BUTTON", "Try Again", BS_PUSHBUTTON | WS_TABSTOP, 182, 94, 80, 26, kCommand2);
    Control("BUTTON", "Cancel", BS_PUSHBUTTON | WS_TABSTOP, 268, 94, 80, 26, kCommand3);
    default_button_ = kCommand1;
    // Where its load puts it, already before it shows: moved only once shown,
    // it stayed where it was created, as the window manager placed it then.
    // Not activated here, so that showing it activates it and gives the key
    // box the focus.
    SetWindowPos(hwnd_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    return true;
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
