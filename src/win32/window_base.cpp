#include "win32/window_base.h"

#include <cmath>
#include <vector>

#include "win32/gdi_objects.h"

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
    RECT r = {0, 0, Layout_To_Pixels(client_width), Layout_To_Pixels(client_height)};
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
    if (msg == Text_Extent_Message()) return Measure_Control_Text(hwnd, reinterpret_cast<HWND>(wp), lp);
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
    HWND c = CreateWindowExA(ex_style, kind, text.c_str(), WS_CHILD | WS_VISIBLE | style, Layout_To_Pixels(x),
                             Layout_To_Pixels(y), Layout_To_Pixels(w), Layout_To_Pixels(h), hwnd_,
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
        if (SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof m, &m, 0)) return Make_Font(m.lfMessageFont);
        return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    }();
    return font;
}

HFONT Title_Font() {
    static HFONT font = Make_Font_Of("Arial", 1800, true);
    return font;
}

int Screen_Dpi() {
    static const int dpi = [] {
        HDC dc = Take_Dc(nullptr);
        int d = dc ? GetDeviceCaps(dc, LOGPIXELSY) : 96;
        Give_Back_Dc(nullptr, dc);
        return d > 0 ? d : 96;
    }();
    return dpi;
}

int Twips_To_Pixels(int twips) {
    return static_cast<int>(std::lrint(twips * static_cast<double>(Screen_Dpi()) / 1440.0));
}

HFONT Make_Font_Of(const char* face, int hundredths_of_points, bool bold) {
    LOGFONTA f = {};
    f.lfHeight = -MulDiv(hundredths_of_points, Screen_Dpi(), 7200);
    f.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    f.lfCharSet = ANSI_CHARSET;
    f.lfPitchAndFamily = DEFAULT_PITCH | FF_SWISS;
    lstrcpynA(f.lfFaceName, face, LF_FACESIZE);
    return Make_Font(f);
}

UINT Text_Extent_Message() {
    static const UINT message = RegisterWindowMessageA("Tarmaq control text extent");
    return message;
}

LRESULT Measure_Control_Text(HWND parent, HWND control, LPARAM item) {
    if (!IsWindow(control) || GetParent(control) != parent) return 0;
    char kind[32] = {};
    GetClassNameA(control, kind, sizeof kind);
    const LONG style = GetWindowLongA(control, GWL_STYLE);
    std::string text;
    if (item > 0) {
        const LRESULT n = SendMessageA(control, LB_GETTEXTLEN, static_cast<WPARAM>(item - 1), 0);
        if (n < 0) return 0;
        std::vector<char> buffer(static_cast<size_t>(n) + 1, '\0');
        SendMessageA(control, LB_GETTEXT, static_cast<WPARAM>(item - 1), reinterpret_cast<LPARAM>(buffer.data()));
        text = buffer.data();
    } else {
        text = Text_Of(control);
    }
    RECT box;
    GetClientRect(control, &box);
    UINT format = DT_CALCRECT | DT_EXPANDTABS;
    const bool label = item == 0 && lstrcmpiA(kind, "Static") == 0;
    const LONG type = style & SS_TYPEMASK;
    if (label && (type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT)) format |= DT_WORDBREAK;
    else format |= DT_SINGLELINE;
    if (item > 0 || (label && (style & SS_NOPREFIX))) format |= DT_NOPREFIX;
    RECT need = {0, 0, box.right, 0};
    HDC dc = Take_Dc(control);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(control, WM_GETFONT, 0, 0)));
    DrawTextA(dc, text.c_str(), -1, &need, format);
    SelectObject(dc, old);
    Give_Back_Dc(control, dc);
    return MAKELRESULT(need.right, need.bottom);
}

namespace {
class MessageBoxCount final : public MessageBoxWatch {
public:
    int Open_Boxes() const override { return open; }
    unsigned long Closed_Boxes() const override { return closed; }
    int open = 0;
    unsigned long closed = 0;
};
MessageBoxCount& Message_Box_Count() {
    static MessageBoxCount count;
    return count;
}
}  // namespace

void Show_Message(HWND owner, const std::string& text, MessageIcon icon) {
    MessageBoxCount& count = Message_Box_Count();
    ++count.open;
    MessageBoxA(owner, text.c_str(), kMessageTitle, MB_OK | static_cast<UINT>(icon));
    --count.open;
    ++count.closed;
}

const MessageBoxWatch& Program_Message_Boxes() { return Message_Box_Count(); }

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
