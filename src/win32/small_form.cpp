#include "win32/small_form.h"

namespace tarmaq::win32 {

bool SmallForm::Show_Form() {
    if (Is_Open()) {
        ShowWindow(hwnd_, IsIconic(hwnd_) ? SW_RESTORE : SW_SHOW);
        SetForegroundWindow(hwnd_);
        return true;
    }
    focus_ = nullptr;
    if (!Create_Form()) return false;
    ShowWindow(hwnd_, SW_SHOW);
    return true;
}

void SmallForm::Place_Topmost_Top_Left_Form() { SetWindowPos(hwnd_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE); }

void SmallForm::Set_Form_Enabled(bool enabled, std::initializer_list<int> ids) {
    // Disabling a window takes the focus away from it: note where it was first.
    if (!enabled) Remember_Focus();
    EnableWindow(hwnd_, enabled ? TRUE : FALSE);
    for (int id : ids) Enable_Item(id, enabled);
    if (enabled && GetActiveWindow() == hwnd_) Restore_Focus();
}

void SmallForm::Close_By_User() {
    Form_Unload();
    if (Is_Open()) Destroy();
}

void SmallForm::Focus_Control(HWND target) {
    if (!target) return;
    SetFocus(target);
    const UINT target_code = static_cast<UINT>(SendMessageA(target, WM_GETDLGCODE, 0, 0));
    const bool is_push_button = target_code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON);
    const int default_id = is_push_button ? GetDlgCtrlID(target) : Default_Button();
    for (HWND c = GetWindow(hwnd_, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        const UINT code = static_cast<UINT>(SendMessageA(c, WM_GETDLGCODE, 0, 0));
        if (!(code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) continue;
        const bool is_default = GetDlgCtrlID(c) == default_id;
        if (is_default != static_cast<bool>(code & DLGC_DEFPUSHBUTTON))
            SendMessageA(c, BM_SETSTYLE, is_default ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
    }
}

HWND SmallForm::First_Tab_Stop() const {
    for (HWND c = GetWindow(hwnd_, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        if ((GetWindowLongA(c, GWL_STYLE) & WS_TABSTOP) && IsWindowVisible(c) && IsWindowEnabled(c)) return c;
    }
    return nullptr;
}

void SmallForm::Remember_Focus() {
    HWND f = GetFocus();
    if (f && IsChild(hwnd_, f)) focus_ = f;
}

void SmallForm::Restore_Focus() {
    HWND f = focus_ && IsWindow(focus_) && IsWindowEnabled(focus_) && IsWindowVisible(focus_) ? focus_
                                                                                            : First_Tab_Stop();
    if (f) SetFocus(f);
}

LRESULT SmallForm::Handle_Message(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_ACTIVATE:
        if (LOWORD(wp) == WA_INACTIVE) Remember_Focus();
        else if (!HIWORD(wp)) Restore_Focus();
        return 0;
    case WM_SETFOCUS:
        Restore_Focus();
        return 0;
    case DM_GETDEFID: {
        int id = Default_Button();
        return id ? MAKELRESULT(id, DC_HASDEFID) : 0;
    }
    case WM_NEXTDLGCTL:
        // The dialog manager's arrow keys within a group of controls.
        Focus_Control(LOWORD(lp) ? reinterpret_cast<HWND>(wp) : GetNextDlgTabItem(hwnd_, GetFocus(), wp != 0));
        return 0;
    case DM_SETDEFID:
        // Sent by the dialog manager when a push button takes the focus: it
        // becomes the one Enter presses while it has the focus.
        SendMessageA(Item(static_cast<int>(wp)), BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wp) == IDCANCEL) {
            Escape_Pressed();
            return 0;
        }
        break;
    case WM_CLOSE:
        Close_By_User();
        return 0;
    case WM_DESTROY:
        Form_Unload();
        return 0;
    }
    return Window::Handle_Message(msg, wp, lp);
}

}  // namespace tarmaq::win32
