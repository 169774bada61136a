#include "win32/form4_chart.h"

#include <windowsx.h>

#include <vector>

#include "app/app_state.h"
#include "options/chart_print.h"
#include "simlink/live_overlay.h"
#include "win32/gdi_canvas.h"
#include "win32/gdi_objects.h"

namespace tarmaq::win32 {

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kLabelText = RGB(0, 0, 0);
constexpr COLORREF kPauseRed = RGB(192, 0, 0);

// Controls are laid out in twips.
constexpr int Px(int twips) { return Twips_To_Layout(twips); }

// 8.25-point "MS Sans Serif", the window's font, regular or bold.
HFONT Window_Font(bool bold) { return Make_Font_Of("MS Sans Serif", 825, bold); }

HFONT Chart_Font() {
    static HFONT font = Window_Font(false);
    return font;
}

HFONT Pause_Font() {
    static HFONT font = Window_Font(true);
    return font;
}

// The user's decimal separator, for the numbers the window shows.
char Decimal_Separator() {
    char text[8] = {};
    return GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, text, sizeof text) > 1 ? text[0] : '.';
}

HBRUSH White_Brush() { return static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)); }

// The chart's drawing on a device context of the window, in its font.
void Paint_On(HDC dc, HWND window, const std::function<void(Canvas&)>& paint) {
    RECT r;
    GetClientRect(window, &r);
    HGDIOBJ old_font = SelectObject(dc, Chart_Font());
    {
        GdiCanvas canvas(dc, r.right - r.left, r.bottom - r.top);
        paint(canvas);
    }
    SelectObject(dc, old_font);
}

}  // namespace

Form4::Form4(AppState& app, std::function<void()> show_selection, std::function<void()> end_program)
    : app_(app), show_selection_(std::move(show_selection)), end_program_(std::move(end_program)) {}

HMENU Form4::Build_Menu() const {
    HMENU bar = CreateMenu();
    HMENU menu = nullptr;
    for (const ChartMenuEntry& entry : kChartMenuBar) {
        if (entry.IsMenu) {
            menu = CreatePopupMenu();
            AppendMenuA(bar, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(menu), entry.Caption);
        } else if (menu) {
            const bool checked = entry.ExtrasName && app_.Extras.Is_On(entry.ExtrasName);
            AppendMenuA(menu, MF_STRING | (checked ? MF_CHECKED : MF_UNCHECKED), static_cast<UINT_PTR>(entry.Id),
                        entry.Caption);
        }
    }
    return bar;
}

void Form4::Create_Controls() {
    struct Design {
        const char* kind;
        const char* text;
        DWORD style;
        int left, top, width, height, id;
    };
    const Design controls[] = {
        {"STATIC", "Altimeter: 0", SS_LEFT | SS_NOPREFIX, 120, 120, 1695, 255, kLabel1},
        {"STATIC", "Active Runway: -None-", SS_LEFT | SS_NOPREFIX, 120, 360, 1695, 255, kLabel2},
        {"STATIC", "ZoomRate: 0x", SS_LEFT | SS_NOPREFIX, 120, 600, 1695, 255, kLabel3},
        {"STATIC", "PAUSED REFRESHING", SS_LEFT | SS_NOPREFIX, 120, 840, 2175, 255, kLabel4},
        {"BUTTON", "+", BS_PUSHBUTTON, 120, 1200, 255, 255, kCommand2},
        {"BUTTON", "C", BS_PUSHBUTTON, 120, 1560, 255, 255, kCommand3},
        {"BUTTON", "-", BS_PUSHBUTTON, 120, 1920, 255, 255, kCommand4},
    };
    for (const Design& c : controls) {
        HWND h = Control(c.kind, c.text, c.style, Px(c.left), Px(c.top), Px(c.width), Px(c.height), c.id);
        SendMessageA(h, WM_SETFONT, reinterpret_cast<WPARAM>(c.id == kLabel4 ? Pause_Font() : Chart_Font()), FALSE);
    }
    pause_label_opaque_ = true;
}

bool Form4::Show() {
    shown_ = false;
    previous_ = std::move(controller_);
    controller_ = std::make_unique<ChartWindow>(app_, static_cast<ChartWindowView&>(*this), link_);
    Attach_Live_Overlay(*controller_, app_, link_.State(), Decimal_Separator());
    controller_->Set_Menu_Handler(ChartMenuId::print_cht1, [this] { Print_Current_Chart(printing_); });
    // Below the labels and the "-" button, in the screen's pixels.
    controller_->Set_Route_Line_Place({Layout_To_Pixels(Px(120)), Layout_To_Pixels(Px(2295))});
    // Never fails: without a printer the page is not available and a print
    // gives its message.
    controller_->Set_Printer_Preparation([this] { print_page_ = Prepare_Printer(); });
    controller_->Set_Timers_Held([this] { return (timers_held_ && timers_held_()) || printing_.Running(); });
    if (setup_) setup_(*controller_);
    // Sizable with a minimise button and no maximise button.
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
    if (!Create_Top("TarmaqForm4", kDesignCaption, style, 0, kClientWidth, kClientHeight, Build_Menu()))
        return false;
    Create_Controls();
    controller_->Form_Load();
    // The load's error trap may have ended the program.
    if (!Is_Open()) return true;
    shown_ = true;
    ShowWindow(hwnd_, SW_SHOW);
    // The load drew into the hidden window, which keeps nothing.
    controller_->Form_Shown();
    UpdateWindow(hwnd_);
    return true;
}

bool Form4::Printing::Print_Chart() {
    const ChartWindow* chart = form_.controller_.get();
    if (!chart) return false;
    AppState& app = form_.app_;
    return win32::Print_Chart(chart->View(), app.ChartAirport, app.ChartAirspaces, app.Display, app.MagvarGrid,
                              std::string(kPrintTitle) + " - " + app.ChartAirport.Icao + " Chart", {}, nullptr,
                              chart->Route(), chart->Extras_On(ChartMenuId::ex_declutter));
}

void Form4::Printing::Minimise_Window() { ShowWindow(form_.hwnd_, SW_MINIMIZE); }

void Form4::Printing::Message_Box(const std::string& text, MessageIcon icon) { Show_Message(form_.hwnd_, text, icon); }

void Form4::Set_Chart_Timers(bool enabled) {
    if (controller_) ChartTimerGate(*controller_, timers_held_).Set_Chart_Timers(enabled);
}

// A window that is gone draws nothing: a null window's device context is the
// whole screen's.
void Form4::Clear() {
    if (!Is_Open()) return;
    HDC dc = Take_Dc(hwnd_);
    RECT r;
    GetClientRect(hwnd_, &r);
    FillRect(dc, &r, White_Brush());
    Give_Back_Dc(hwnd_, dc);
}

bool Form4::Draw(const std::function<void(Canvas&)>& paint) {
    if (!Is_Open() || !IsWindowVisible(hwnd_) || IsIconic(hwnd_)) return false;
    HDC dc = Take_Dc(hwnd_);
    Paint_On(dc, hwnd_, paint);
    Give_Back_Dc(hwnd_, dc);
    return true;
}

SurfaceSize Form4::Surface_Size() {
    RECT r;
    GetClientRect(hwnd_, &r);
    return {r.right - r.left, r.bottom - r.top};
}

void Form4::Set_Label(ChartLabel label, const std::string& text) {
    const int id = label == ChartLabel::Altimeter ? kLabel1 : label == ChartLabel::ActiveRunway ? kLabel2 : kLabel3;
    HWND h = Item(id);
    SetWindowTextA(h, text.c_str());
    Repaint_Now(h);
}

// An empty transparent label shows nothing at all: it is hidden so the chart
// is drawn where it stands.
void Form4::Set_Pause_Label(const std::string& text, bool opaque) {
    HWND h = Item(kLabel4);
    pause_label_opaque_ = opaque;
    SetWindowTextA(h, text.c_str());
    ShowWindow(h, !opaque && text.empty() ? SW_HIDE : SW_SHOW);
    Repaint_Now(h);
}

void Form4::Set_Caption(const std::string& text) { SetWindowTextA(hwnd_, text.c_str()); }

void Form4::Set_Menu_Check(ChartMenuId item, bool checked) {
    if (!Is_Open()) return;
    CheckMenuItem(GetMenu(hwnd_), static_cast<UINT>(item), MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

// Every control, shown or not: the pause label comes and goes, and the
// texts' places should not move with it.
std::vector<ChartArea> Form4::Covered_Areas() {
    std::vector<ChartArea> areas;
    if (!Is_Open()) return areas;
    for (int id : {kLabel1, kLabel2, kLabel3, kLabel4, kCommand2, kCommand3, kCommand4}) {
        HWND h = Item(id);
        RECT r;
        if (!h || !GetWindowRect(h, &r)) continue;
        MapWindowPoints(nullptr, hwnd_, reinterpret_cast<POINT*>(&r), 2);
        areas.push_back({r.left, r.top, r.right, r.bottom});
    }
    return areas;
}

// Above the simulator without taking its keyboard: activating the chart here,
// once a second, would take the focus from the window the pilot works in.
void Form4::Set_Topmost() {
    if (!Is_Open()) return;
    // A topmost chart with no visible window above it is where the call would
    // put it; asking again each second would only give the window manager a
    // restacking to do.
    HWND above = GetWindow(hwnd_, GW_HWNDPREV);
    while (above && !IsWindowVisible(above)) above = GetWindow(above, GW_HWNDPREV);
    if (!above && (GetWindowLongA(hwnd_, GWL_EXSTYLE) & WS_EX_TOPMOST)) return;
    SetWindowPos(hwnd_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void Form4::Message_Box(const std::string& text, MessageIcon icon) { Show_Message(hwnd_, text, icon); }

void Form4::Set_Timer(ChartTimer timer, bool enabled, unsigned interval_ms) {
    const UINT_PTR id = timer == ChartTimer::Chart_Refresher ? kChartRefresherTimer : kKeyPressCheckerTimer;
    if (enabled) SetTimer(hwnd_, id, interval_ms, nullptr);
    else KillTimer(hwnd_, id);
}

void Form4::Unload_Window() {
    shown_ = false;
    Destroy();
}

void Form4::Show_Selection_Window() { show_selection_(); }

void Form4::End_Program() { end_program_(); }

LRESULT Form4::Label_Colours(HWND label, HDC dc) {
    const bool pause = label == Item(kLabel4);
    SetTextColor(dc, pause ? kPauseRed : kLabelText);
    if (pause && !pause_label_opaque_) {
        SetBkMode(dc, TRANSPARENT);
        return reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
    }
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
}

UINT Refresh_Ticks_Message() {
    static const UINT message = RegisterWindowMessageA("Tarmaq chart refresh ticks");
    return message;
}

LRESULT Form4::Run_Refresh_Ticks(unsigned count) {
    unsigned run = 0;
    for (; run < count && run < 0xFFFF; ++run) {
        ChartWindow* c = controller_.get();
        // As the timer would: only while it runs and the window is there.
        if (!c || !Is_Open() || !c->Timer_Enabled(ChartTimer::Chart_Refresher)) break;
        c->Chart_Refresher_Timer();
    }
    return MAKELONG(run, static_cast<WORD>(Gdi_Objects_Held()));
}

namespace {
struct OwnedWindows {
    HWND Owner;
    std::vector<HWND> Found;
};

BOOL CALLBACK Collect_Owned(HWND h, LPARAM lp) {
    auto* owned = reinterpret_cast<OwnedWindows*>(lp);
    if (GetWindow(h, GW_OWNER) == owned->Owner && IsWindowVisible(h)) owned->Found.push_back(h);
    return TRUE;
}
}  // namespace

void Form4::Raise_Owned_Windows(HWND owner) {
    OwnedWindows owned{owner, {}};
    EnumThreadWindows(GetCurrentThreadId(), Collect_Owned, reinterpret_cast<LPARAM>(&owned));
    for (HWND h : owned.Found) {
        SetWindowPos(h, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        Raise_Owned_Windows(h);
    }
}

LRESULT Form4::Handle_Message(UINT msg, WPARAM wp, LPARAM lp) {
    ChartWindow* c = controller_.get();
    if (msg == Refresh_Ticks_Message()) return Run_Refresh_Ticks(static_cast<unsigned>(wp));
    switch (msg) {
    case WM_ERASEBKGND: {
        RECT r;
        GetClientRect(hwnd_, &r);
        FillRect(reinterpret_cast<HDC>(wp), &r, White_Brush());
        return 1;
    }
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = Begin_Paint(hwnd_, ps);
        if (c) Paint_On(dc, hwnd_, [c](Canvas& canvas) { c->Paint(canvas); });
        End_Paint(hwnd_, ps);
        return 0;
    }
    case WM_CTLCOLORSTATIC:
        return Label_Colours(reinterpret_cast<HWND>(lp), reinterpret_cast<HDC>(wp));
    case WM_TIMER:
        if (!c) return 0;
        if (wp == kChartRefresherTimer) c->Chart_Refresher_Timer();
        else if (wp == kKeyPressCheckerTimer) c->KeyPress_Checker_Timer();
        return 0;
    case WM_SIZE:
        if (c && shown_)
            c->Form_Resize(wp == SIZE_MINIMIZED   ? ChartWindowState::Minimised
                           : wp == SIZE_MAXIMIZED ? ChartWindowState::Maximised
                                                  : ChartWindowState::Normal);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        if (c)
            c->Form_MouseDown(msg == WM_LBUTTONDOWN   ? MouseButton::Left
                              : msg == WM_RBUTTONDOWN ? MouseButton::Right
                                                      : MouseButton::Middle,
                              GET_X_LPARAM(lp), GET_Y_LPARAM(lp));
        return 0;
    case WM_COMMAND: {
        if (!c) return 0;
        const int id = LOWORD(wp);
        if (HIWORD(wp) == BN_CLICKED && lp != 0) {
            if (id == kCommand2) c->Command2_Click();
            else if (id == kCommand3) c->Command3_Click();
            else if (id == kCommand4) c->Command4_Click();
        } else if (lp == 0 && id >= static_cast<int>(kFirstChartMenuId) &&
                   id <= static_cast<int>(kLastChartMenuId)) {
            c->Menu_Click(static_cast<ChartMenuId>(id));
        }
        return 0;
    }
    case WM_CLOSE:
        if (c) c->Form_Close();
        else Destroy();
        return 0;
    case WM_DESTROY:
        shown_ = false;
        if (c) c->Form_Unload();
        return 0;
    case WM_ACTIVATE:
        // Activated by a click, the chart is raised; the system keeps the
        // windows it owns above it, but not always those they own in turn
        // (a disabled key list under its capture window fell behind it).
        if (LOWORD(wp) != WA_INACTIVE) Raise_Owned_Windows(hwnd_);
        break;
    }
    return Window::Handle_Message(msg, wp, lp);
}

}  // namespace tarmaq::win32
