#include "win32/form1_splash.h"

#include "win32/gdi_objects.h"
#include "win32/window_base.h"

namespace tarmaq::win32 {

namespace {
constexpr char kClassName[] = "TarmaqForm1";
constexpr char kPictureClass[] = "TarmaqSplashPicture";
// In layout pixels.
constexpr int kWidth = 420;
constexpr int kHeight = 300;

// The splash picture: a runway seen from the approach, drawn in GDI so the
// program carries no image files.
void Paint_Picture(HDC dc, const RECT& r) {
    int w = r.right - r.left, h = r.bottom - r.top;
    HBRUSH sky = Make_Solid_Brush(RGB(40, 90, 160));
    RECT top = {0, 0, w, h / 2};
    FillRect(dc, &top, sky);
    Delete_Made(sky);
    HBRUSH grass = Make_Solid_Brush(RGB(60, 130, 60));
    RECT bottom = {0, h / 2, w, h};
    FillRect(dc, &bottom, grass);
    Delete_Made(grass);
    HBRUSH asphalt = Make_Solid_Brush(RGB(70, 70, 70));
    HPEN edge = Make_Pen(PS_SOLID, 1, RGB(230, 230, 230));
    HGDIOBJ old_brush = SelectObject(dc, asphalt);
    HGDIOBJ old_pen = SelectObject(dc, edge);
    POINT runway[4] = {{w / 2 - 8, h / 2}, {w / 2 + 8, h / 2}, {w / 2 + w / 4, h}, {w / 2 - w / 4, h}};
    Polygon(dc, runway, 4);
    HPEN centre = Make_Pen(PS_DASH, 1, RGB(255, 255, 255));
    SelectObject(dc, centre);
    MoveToEx(dc, w / 2, h / 2 + 2, nullptr);
    LineTo(dc, w / 2, h);
    SelectObject(dc, old_pen);
    SelectObject(dc, old_brush);
    Delete_Made(centre);
    Delete_Made(edge);
    Delete_Made(asphalt);
}
}  // namespace

Form1::~Form1() { Close(); }

bool Form1::Show(HINSTANCE instance) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = Proc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.hIcon = LoadIconA(instance, "TARMAQ");
    wc.lpszClassName = kClassName;
    RegisterClassA(&wc);
    WNDCLASSA pc = {};
    pc.lpfnWndProc = Picture_Proc;
    pc.hInstance = instance;
    pc.lpszClassName = kPictureClass;
    RegisterClassA(&pc);

    DWORD style = WS_POPUP | WS_CAPTION | WS_BORDER;
    const auto px = [](int layout_px) { return Layout_To_Pixels(layout_px); };
    RECT r = {0, 0, px(kWidth), px(kHeight)};
    AdjustWindowRect(&r, style, FALSE);
    int ww = r.right - r.left, wh = r.bottom - r.top;
    int x = (GetSystemMetrics(SM_CXSCREEN) - ww) / 2, y = (GetSystemMetrics(SM_CYSCREEN) - wh) / 2;
    hwnd_ = CreateWindowExA(0, kClassName, "Tarmaq v2.0", style, x, y, ww, wh, nullptr, nullptr, instance, this);
    if (!hwnd_) return false;
    CreateWindowExA(0, kPictureClass, "", WS_CHILD | WS_VISIBLE, px(10), px(10), px(kWidth - 20),
                    px(kHeight - 70), hwnd_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kPicture1Id)), instance,
                    nullptr);
    HWND label = CreateWindowExA(0, "STATIC", "TARMAQ VERSION 2.0", WS_CHILD | WS_VISIBLE | SS_CENTER, px(10),
                                 px(kHeight - 50), px(kWidth - 20), px(36), hwnd_,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(kLabel1Id)), instance, nullptr);
    SendMessageA(label, WM_SETFONT, reinterpret_cast<WPARAM>(Title_Font()), TRUE);
    ShowWindow(hwnd_, SW_SHOW);
    UpdateWindow(hwnd_);
    timer1_enabled_ = SetTimer(hwnd_, kTimer1, timer1_interval_, nullptr) != 0;
    return true;
}

void Form1::Close() {
    if (hwnd_) {
        HWND h = hwnd_;
        hwnd_ = nullptr;
        SetWindowLongPtrA(h, GWLP_USERDATA, 0);
        DestroyWindow(h);
    }
}

void Form1::Timer1_Timer() {
    // The tick acts only on the start-up interval; it fires once.
    if (timer1_interval_ != kTimer1Interval || !timer1_enabled_) return;
    KillTimer(hwnd_, kTimer1);
    timer1_enabled_ = false;
    if (on_timer_) on_timer_();
}

LRESULT CALLBACK Form1::Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NCCREATE) {
        auto* cs = reinterpret_cast<CREATESTRUCTA*>(lp);
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
    }
    if (msg == Text_Extent_Message()) return Measure_Control_Text(hwnd, reinterpret_cast<HWND>(wp), lp);
    auto* self = reinterpret_cast<Form1*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (self && msg == WM_TIMER && wp == kTimer1) {
        self->Timer1_Timer();
        return 0;
    }
    if (msg == WM_CLOSE) return 0;  // the splash closes itself when its timer fires
    return DefWindowProcA(hwnd, msg, wp, lp);
}

LRESULT CALLBACK Form1::Picture_Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = Begin_Paint(hwnd, ps);
        RECT r;
        GetClientRect(hwnd, &r);
        Paint_Picture(dc, r);
        End_Paint(hwnd, ps);
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wp, lp);
}

}  // namespace tarmaq::win32
