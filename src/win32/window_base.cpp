#include "win32/window_base.h"

#include <cmath>
#include <vector>

namespace tarmaq::win32 {

Window::~Window() { Destroy(); }

void Window::Destroy() {
    if (hwnd_) {
        HWND h = hwnd_;
        DestroyWindow(h);
        hwnd_ = nullptr;
    }
}

bool Window::Create_Top(const char* class_name, const std::string& caption, DWORD style, DWORD ex_style,
                        int client_width, int client_height, HMENU menu, HWND owner) {
    HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSEXA wc = {};
    wc.cbSize = sizeof wc;
    if (!GetClassInfoExA(instance, class_name, &wc)) {
        wc = {};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = Proc;
        wc.hInstance = instance;
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        wc.hIcon = LoadIconA(instance, "TARMAQ");
        wc.lpszClassName = class_name;
        if (!RegisterClassExA(&wc)) return false;
    }
    RECT r = {0, 0, client_width, client_height};
    AdjustWindowRectEx(&r, style, menu != nullptr, ex_style);
    int w = r.right - r.left, h = r.bottom - r.top;
    int x = (GetSystemMetrics(SM_CXSCREEN) - w) / 2, y = (GetSystemMetrics(SM_CYSCREEN) - h) / 2;
    hwnd_ = CreateWindowExA(ex_style, class_name, caption.c_str(), style, x < 0 ? 0 : x, y < 0 ? 0 : y, w, h,
                            owner, menu, instance, this);
    return hwnd_ != nullptr;
}

LRESULT Window::Handle_Message(UINT msg, WPARAM wp, LPARAM lp) { return DefWindowProcA(hwnd_, msg, wp, lp); }

LRESULT CALLBACK Window::Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NCCREATE) {
        auto* cs = reinterpret_cast<CREATESTRUCTA*>(lp);
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
        static_cast<Window*>(cs->lpCreateParams)->hwnd_ = hwnd;
    }
    auto* self = reinterpret_cast<Window*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (!self) return DefWindowProcA(hwnd, msg, wp, lp);
    if (msg == WM_NCDESTROY) {
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
        LRESULT r = self->Handle_Message(msg, wp, lp);
        if (self->hwnd_ == hwnd) self->hwnd_ = nullptr;
        self->On_Destroyed();
        return r;
    }
    return self->Handle_Message(msg, wp, lp);
}

HWND Window::Control(const char* kind, const std::string& text, DWORD style, int x, int y, int w, int h, int id,
                     DWORD ex_style) {
    HWND c = CreateWindowExA(ex_style, kind, text.c_str(), WS_CHILD | WS_VISIBLE | style, x, y, w, h, hwnd_,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
    if (c) SendMessageA(c, WM_SETFONT, reinterpret_cast<WPARAM>(Dialog_Font()), FALSE);
    return c;
}

std::string Window::Item_Text(int id) const { return Text_Of(Item(id)); }

void Window::Set_Item_Text(int id, const std::string& text) { SetWindowTextA(Item(id), text.c_str()); }

HFONT Dialog_Font() {
    static HFONT font = [] {
        NONCLIENTMETRICSA m = {};
        m.cbSize = sizeof m;
        if (SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof m, &m, 0)) return CreateFontIndirectA(&m.lfMessageFont);
        return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    }();
    return font;
}

HFONT Title_Font() {
    static HFONT font = CreateFontA(-24, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    return font;
}

int Twips_To_Pixels(int twips) {
    static const int dpi = [] {
        HDC dc = GetDC(nullptr);
        int d = dc ? GetDeviceCaps(dc, LOGPIXELSX) : 96;
        if (dc) ReleaseDC(nullptr, dc);
        return d > 0 ? d : 96;
    }();
    return static_cast<int>(std::lrint(twips * static_cast<double>(dpi) / 1440.0));
}

void Show_Message(HWND owner, const std::string& text, MessageIcon icon) {
    MessageBoxA(owner, text.c_str(), kMessageTitle, MB_OK | static_cast<UINT>(icon));
}

std::string Text_Of(HWND hwnd) {
    int n = GetWindowTextLengthA(hwnd);
    std::vector<char> buffer(static_cast<size_t>(n) + 1, '\0');
    GetWindowTextA(hwnd, buffer.data(), n + 1);
    return std::string(buffer.data());
}

LRESULT Grey_Box_Colours(WPARAM dc) {
    SetBkColor(reinterpret_cast<HDC>(dc), GetSysColor(COLOR_BTNFACE));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
}

bool Dialog_Navigation(MSG& msg) {
    HWND active = GetActiveWindow();
    return active && IsDialogMessageA(active, &msg);
}

void Repaint_Now(HWND hwnd) {
    InvalidateRect(hwnd, nullptr, TRUE);
    UpdateWindow(hwnd);
}

}  // namespace tarmaq::win32
