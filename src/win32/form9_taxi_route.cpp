#include "win32/form9_taxi_route.h"

namespace tarmaq::win32 {

Form9::Form9(AppState& app, ChartTimers& timers) : controller_(app, *this, timers) {}

bool Form9::Create_Form() {
    if (!Create_Top("TarmaqForm9", kTaxiRouteCaption, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, 0, 300, 204, nullptr,
                    Owner_Handle()))
        return false;
    // A drop-down list's height includes its open list.
    Control("STATIC", kTaxiRouteFromLabel, SS_NOPREFIX, 12, 12, 276, 16, kLabel1);
    Control("COMBOBOX", "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_GROUP, 12, 30, 276, 200, kCombo1);
    Control("STATIC", kTaxiRouteToLabel, SS_NOPREFIX, 12, 62, 276, 16, kLabel2);
    Control("COMBOBOX", "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_GROUP, 12, 80, 276, 200, kCombo2);
    Control("STATIC", kTaxiRouteViaLabel, SS_NOPREFIX, 12, 112, 276, 16, kLabel3);
    Control("EDIT", "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_GROUP, 12, 130, 276, 22, kText1);
    Control("BUTTON", "Ok", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 120, 166, 80, 26, kCommand1);
    Control("BUTTON", "Cancel", BS_PUSHBUTTON | WS_TABSTOP, 208, 166, 80, 26, kCommand2);
    default_button_ = kCommand1;
    return true;
}

void Form9::Fill(int id, const std::vector<std::string>& items, int selected) {
    HWND list = Item(id);
    SendMessageA(list, CB_RESETCONTENT, 0, 0);
    for (const std::string& item : items) SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
    SendMessageA(list, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
}

void Form9::Set_From_Items(const std::vector<std::string>& items, int selected) { Fill(kCombo1, items, selected); }
void Form9::Set_To_Items(const std::vector<std::string>& items, int selected) { Fill(kCombo2, items, selected); }

int Form9::From_Selection() { return static_cast<int>(SendMessageA(Item(kCombo1), CB_GETCURSEL, 0, 0)); }
int Form9::To_Selection() { return static_cast<int>(SendMessageA(Item(kCombo2), CB_GETCURSEL, 0, 0)); }

LRESULT Form9::Handle_Message(UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_COMMAND) {
        const int id = LOWORD(wp), code = HIWORD(wp);
        if ((id == kCommand1 && code == BN_CLICKED) || id == IDOK) controller_.Ok_Click();
        else if (id == kCommand2 && code == BN_CLICKED) controller_.Cancel_Click();
        else return SmallForm::Handle_Message(msg, wp, lp);
        return 0;
    }
    return SmallForm::Handle_Message(msg, wp, lp);
}

}  // namespace tarmaq::win32
