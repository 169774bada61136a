#include "win32/form3_selection.h"

#include <commctrl.h>

#include <cctype>

#include "database/airport_search.h"

namespace tarmaq::win32 {

std::vector<std::string> Drive_List() {
    std::vector<std::string> drives;
    char buffer[512] = {};
    DWORD n = GetLogicalDriveStringsA(sizeof buffer - 1, buffer);
    for (const char* d = buffer; n > 0 && *d; d += lstrlenA(d) + 1) {
        std::string entry(1, static_cast<char>(std::tolower(static_cast<unsigned char>(d[0]))));
        entry += ':';
        char label[MAX_PATH + 1] = {};
        UINT old_mode = SetErrorMode(SEM_FAILCRITICALERRORS);
        BOOL has_label = GetVolumeInformationA(d, label, sizeof label, nullptr, nullptr, nullptr, nullptr, 0);
        SetErrorMode(old_mode);
        if (has_label && label[0]) entry += std::string(" [") + label + "]";
        drives.push_back(entry);
    }
    return drives;
}

Form3::Form3(AppState& app, std::function<void()> show_chart, std::function<void()> end_program)
    : app_(app), show_chart_(std::move(show_chart)), end_program_(std::move(end_program)) {}

bool Form3::Show() {
    unloading_ = false;
    items_.clear();
    controller_ = std::make_unique<SelectionWindow>(app_, static_cast<SelectionView&>(*this), Drive_List());
    if (!Create_Top("TarmaqForm3", "Choosing an airport", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                    0, 520, 260))
        return false;
    Control("BUTTON", "Airports lists", BS_GROUPBOX, 10, 8, 500, 130, kFrame1);
    Control("STATIC", "Departure Airport:", 0, 22, 32, 140, 18, kLabel1);
    Control("COMBOBOX", kComboPrompt, CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP | WS_GROUP, 160, 28,
            336, 300, kCombo1);
    Control("STATIC", "Destination Airport:", 0, 22, 72, 140, 18, kLabel3);
    Control("COMBOBOX", kComboPrompt, CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP, 160, 68, 336, 300,
            kCombo2);
    Control("BUTTON", "GET AIRPORT", BS_DEFPUSHBUTTON | WS_TABSTOP, 160, 102, 160, 28, kCommand3);
    Control("BUTTON", "CLOSE_PROGRAM", BS_PUSHBUTTON | WS_TABSTOP, 336, 102, 160, 28, kCommand2);
    Control("STATIC", "Scanning:", 0, 10, 152, 80, 18, kLabel2);
    Control("EDIT", "-None-", ES_READONLY | ES_AUTOHSCROLL | WS_BORDER, 90, 148, 420, 22, kText1);
    Control(PROGRESS_CLASSA, "", PBS_SMOOTH, 10, 184, 500, 22, kProgressBar1);
    SetWindowTextA(Item(kCombo1), kComboPrompt);
    SetWindowTextA(Item(kCombo2), kComboPrompt);
    ShowWindow(hwnd_, SW_SHOW);
    UpdateWindow(hwnd_);
    controller_->Form_Load();
    return true;
}

void Form3::Set_Status(const std::string& text) {
    HWND t = Item(kText1);
    SetWindowTextA(t, text.c_str());
    Repaint_Now(t);
}

void Form3::Enable_Controls(bool enabled) {
    for (int id : {kCombo1, kCombo2, kCommand3, kCommand2}) Enable_Item(id, enabled);
}

void Form3::Set_Progress(int minimum, int maximum, int value) {
    HWND p = Item(kProgressBar1);
    SendMessageA(p, PBM_SETRANGE32, static_cast<WPARAM>(minimum), static_cast<LPARAM>(maximum));
    SendMessageA(p, PBM_SETPOS, static_cast<WPARAM>(value), 0);
    Repaint_Now(p);
}

void Form3::Fill_Lists(const std::vector<std::string>& items) {
    items_ = items;
    size_t bytes = 0;
    for (const auto& s : items) bytes += s.size() + 1;
    for (int id : {kCombo1, kCombo2}) {
        HWND c = Item(id);
        // Tens of thousands of items: reserve the storage and add them without redrawing.
        SendMessageA(c, WM_SETREDRAW, FALSE, 0);
        SendMessageA(c, CB_INITSTORAGE, items.size(), bytes);
        for (const auto& s : items) SendMessageA(c, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s.c_str()));
        SendMessageA(c, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(c, nullptr, TRUE);
    }
}

void Form3::Message_Box(const std::string& text, MessageIcon icon) { Show_Message(hwnd_, text, icon); }

void Form3::Set_Timer(SelectionTimer timer, bool enabled, unsigned interval_ms) {
    UINT_PTR id = timer == SelectionTimer::Read_Sceneries_Paths ? kReadSceneriesPathsTimer : kScanBglsTimer;
    if (enabled && interval_ms > 0) SetTimer(hwnd_, id, interval_ms, nullptr);
    else KillTimer(hwnd_, id);
}

bool Form3::Selected_Item(int combo, std::string& text) {
    HWND c = Item(combo == 1 ? kCombo1 : kCombo2);
    // What the box shows decides: the combo box's own selection may be the
    // first item that merely starts with the typed text.
    const std::string shown = Text_Of(c);
    int sel = static_cast<int>(SendMessageA(c, CB_GETCURSEL, 0, 0));
    if (sel < 0 || static_cast<size_t>(sel) >= items_.size() || items_[static_cast<size_t>(sel)] != shown) {
        sel = Find_Airport_Item(items_, shown);
        if (sel < 0) {
            text = shown;
            return false;
        }
        SendMessageA(c, CB_SETCURSEL, static_cast<WPARAM>(sel), 0);
    }
    text = items_[static_cast<size_t>(sel)];
    return true;
}

std::string Form3::ComboView::Box_Text() { return Text_Of(form_.Item(id_)); }

void Form3::ComboView::Set_Box_Text(const std::string& text) { SetWindowTextA(form_.Item(id_), text.c_str()); }

bool Form3::ComboView::List_Open() { return SendMessageA(form_.Item(id_), CB_GETDROPPEDSTATE, 0, 0) != 0; }

// The list box itself, so the typed text stays as it is.
void Form3::ComboView::Show_In_List(int index) {
    COMBOBOXINFO info = {};
    info.cbSize = sizeof info;
    if (!GetComboBoxInfo(form_.Item(id_), &info) || !info.hwndList) return;
    SendMessageA(info.hwndList, LB_SETTOPINDEX, static_cast<WPARAM>(index), 0);
    SendMessageA(info.hwndList, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void Form3::ComboView::Choose_Item(int index) {
    HWND c = form_.Item(id_);
    SendMessageA(c, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    // Typing then replaces the whole choice.
    if (GetFocus() && IsChild(c, GetFocus())) SendMessageA(c, CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
}

AirportBox* Form3::Box_Of(int combo_id) {
    return combo_id == kCombo1 ? &box1_ : combo_id == kCombo2 ? &box2_ : nullptr;
}

AirportBox* Form3::Focused_Box() {
    HWND focus = GetFocus();
    for (int id : {kCombo1, kCombo2}) {
        HWND c = Item(id);
        if (focus && (focus == c || IsChild(c, focus))) return Box_Of(id);
    }
    return nullptr;
}

void Form3::Select_Text_On_Focus(int combo_id) {
    focused_combo_ = combo_id;
    // The edit control places the caret where it was clicked once the focus
    // has come: select when the mouse button is up again. A timer's message
    // comes after the click's own.
    SetTimer(hwnd_, kSelectComboTextTimer, 10, nullptr);
}

void Form3::Select_Focused_Combo_Text() {
    if (GetKeyState(GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON) < 0) return;  // still clicking
    KillTimer(hwnd_, kSelectComboTextTimer);
    HWND c = Item(focused_combo_);
    HWND focus = GetFocus();
    if (c && focus && (focus == c || IsChild(c, focus))) SendMessageA(c, CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
}

void Form3::Show_Chart_Window() { show_chart_(); }

void Form3::Unload() {
    unloading_ = true;
    Destroy();
}

void Form3::End_Program() {
    unloading_ = true;
    Destroy();
    end_program_();
}

LRESULT Form3::Handle_Message(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_TIMER:
        if (wp == kReadSceneriesPathsTimer) controller_->Read_Sceneries_Paths_Timer();
        else if (wp == kScanBglsTimer) controller_->Scan_Bgls_Timer();
        else if (wp == kSelectComboTextTimer) Select_Focused_Combo_Text();
        return 0;
    case kListOpenedMessage:
        if (AirportBox* box = Box_Of(static_cast<int>(wp))) box->List_Opened();
        return 0;
    case WM_COMMAND: {
        int id = LOWORD(wp), code = HIWORD(wp);
        AirportBox* box = Box_Of(id);
        if (id == kCommand3 && code == BN_CLICKED) controller_->Command3_Click();
        else if (id == kCommand2 && code == BN_CLICKED) controller_->Command2_Click();
        else if (box && code == CBN_EDITCHANGE) box->Text_Changed();
        else if (box && code == CBN_SETFOCUS) Select_Text_On_Focus(id);
        else if (box && code == CBN_SELENDOK)
            box->List_Chose(static_cast<int>(SendMessageA(Item(id), CB_GETCURSEL, 0, 0)));
        else if (box && (code == CBN_KILLFOCUS || code == CBN_CLOSEUP)) box->Settle();
        else if (box && code == CBN_DROPDOWN) {
            box->List_Opening();
            PostMessageA(hwnd_, kListOpenedMessage, static_cast<WPARAM>(id), 0);
        } else if (id == IDOK && IsWindowEnabled(Item(kCommand3))) {
            // Enter in a box first shows the airport its text names; Enter
            // on a box that shows one whole gets the charts.
            AirportBox* focused = Focused_Box();
            if (!focused || !focused->Settle()) controller_->Command3_Click();
        }
        return 0;
    }
    case WM_CTLCOLORSTATIC:
        if (reinterpret_cast<HWND>(lp) == Item(kText1)) return Grey_Box_Colours(wp);
        break;
    case WM_CLOSE:
        if (!unloading_) controller_->Form_Close();
        if (Is_Open()) Destroy();
        return 0;
    }
    return Window::Handle_Message(msg, wp, lp);
}

}  // namespace tarmaq::win32
