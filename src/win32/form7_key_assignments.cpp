#include "win32/form7_key_assignments.h"

#include "win32/form8_key_capture.h"

namespace tarmaq::win32 {

Form7::Form7(AppState& app, ChartTimers& timers, SettingsSaver save)
    : controller_(app, *this, timers, std::move(save)) {}

bool Form7::Create_Form() {
    if (!Create_Top("TarmaqForm7", kKeyAssignmentCaption, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, 0, 480, 226,
                    nullptr, Owner_Handle()))
        return false;
    Control("STATIC", kKeyAssignmentLabel, SS_NOPREFIX, 12, 10, 456, 32, kLabel1);
    Control("BUTTON", kKeyAssignmentFrame, BS_GROUPBOX, 12, 48, 456, 130, kFrame1);
    Control("LISTBOX", "", LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP, 24, 68, 432, 98,
            kList1);
    Control("BUTTON", "Ok", BS_DEFPUSHBUTTON | WS_TABSTOP, 300, 188, 80, 26, kCommand1);
    Control("BUTTON", "Cancel", BS_PUSHBUTTON | WS_TABSTOP, 388, 188, 80, 26, kCommand2);
    default_button_ = kCommand1;
    return true;
}

// In the list, Enter opens the capture for the selected command, as a double
// click does, so no button is the default there.
int Form7::Default_Button() const { return GetFocus() == Item(kList1) ? 0 : default_button_; }

void Form7::List1_Activated() {
    controller_.List1_DblClick(static_cast<int>(SendMessageA(Item(kList1), LB_GETCURSEL, 0, 0)));
}

void Form7::Set_List_Items(const std::vector<std::string>& items) {
    HWND list = Item(kList1);
    SendMessageA(list, LB_RESETCONTENT, 0, 0);
    for (const std::string& item : items) SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
}

void Form7::Set_Controls_Enabled(bool enabled) { Set_Form_Enabled(enabled, {kList1, kCommand1, kCommand2}); }

void Form7::Show_Capture_Window() {
    if (form8_) form8_->Open();
}

LRESULT Form7::Handle_Message(UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_COMMAND) {
        const int id = LOWORD(wp), code = HIWORD(wp);
        if (id == kList1 && code == LBN_DBLCLK) List1_Activated();
        else if (id == IDOK) List1_Activated();  // Enter in the list
        else if (id == kCommand1 && code == BN_CLICKED) controller_.Command1_Click();
        else if (id == kCommand2 && code == BN_CLICKED) controller_.Command2_Click();
        else return SmallForm::Handle_Message(msg, wp, lp);
        return 0;
    }
    return SmallForm::Handle_Message(msg, wp, lp);
}

}  // namespace tarmaq::win32
