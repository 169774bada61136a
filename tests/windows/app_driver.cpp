#include "app_driver.h"

#include "win32/window_base.h"

#include <cstdio>
#include <memory>

namespace tarmaq::wintest {

bool Wait_Until(const std::function<bool()>& done, DWORD timeout_ms) {
    DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start > timeout_ms) return false;
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (win32::Dialog_Navigation(msg)) continue;  // as the program's loop does
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        Sleep(10);
    }
    return true;
}

namespace {
std::string Narrow(const wchar_t* w) {
    char buffer[8192] = {};
    WideCharToMultiByte(CP_ACP, 0, w, -1, buffer, sizeof buffer - 1, nullptr, nullptr);
    return buffer;
}
}  // namespace

// The wide messages: Wine marshals text between processes as UTF-16.
std::string Text_Of(HWND hwnd) {
    wchar_t buffer[4096] = {};
    SendMessageTimeoutW(hwnd, WM_GETTEXT, 4096, reinterpret_cast<LPARAM>(buffer), SMTO_ABORTIFHUNG, 2000, nullptr);
    return Narrow(buffer);
}

std::string List_Item(HWND list, int index) {
    wchar_t buffer[4096] = {};
    if (SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0) >= 4096) return {};
    SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer));
    return Narrow(buffer);
}

std::string Combo_Item(HWND combo, int index) {
    wchar_t buffer[4096] = {};
    if (SendMessageW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0) >= 4096) return {};
    SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer));
    return Narrow(buffer);
}

namespace {
struct FindArgs {
    DWORD pid;
    const std::string* caption;
    const char* class_name;
    HWND found;
};

BOOL CALLBACK Find_Proc(HWND h, LPARAM lp) {
    auto* a = reinterpret_cast<FindArgs*>(lp);
    DWORD pid = 0;
    GetWindowThreadProcessId(h, &pid);
    if (pid != a->pid || !IsWindowVisible(h)) return TRUE;
    if (a->class_name) {
        char cls[64] = {};
        GetClassNameA(h, cls, sizeof cls);
        if (std::string(cls) != a->class_name) return TRUE;
    }
    // Not GetWindowText: for a window of this process it sends a message and
    // waits for the window's thread, which may be the one joining this one.
    wchar_t text[256] = {};
    InternalGetWindowText(h, text, 256);
    if (*a->caption == Narrow(text)) {
        a->found = h;
        return FALSE;
    }
    return TRUE;
}
}  // namespace

HWND Find_Top_Window(DWORD pid, const std::string& caption) {
    FindArgs a{pid, &caption, nullptr, nullptr};
    EnumWindows(Find_Proc, reinterpret_cast<LPARAM>(&a));
    return a.found;
}

MessageBoxAnswerer::MessageBoxAnswerer(DWORD pid) : pid_(pid ? pid : GetCurrentProcessId()) {
    thread_ = std::thread([this] { Run(); });
}

MessageBoxAnswerer::~MessageBoxAnswerer() {
    stop_ = true;
    thread_.join();
}

void MessageBoxAnswerer::Run() {
    const std::string title = "Tarmaq Message";
    while (!stop_) {
        FindArgs a{pid_, &title, "#32770", nullptr};
        EnumWindows(Find_Proc, reinterpret_cast<LPARAM>(&a));
        if (a.found) {
            // The message text is the dialog's static control 0xFFFF.
            std::string text = Text_Of(GetDlgItem(a.found, 0xFFFF));
            {
                std::lock_guard<std::mutex> lock(mutex_);
                texts_.push_back(text);
            }
            PostMessageA(a.found, WM_COMMAND, IDOK, 0);
            // Wait for it to go before looking for the next one.
            for (int i = 0; i < 300 && IsWindow(a.found) && IsWindowVisible(a.found); ++i) Sleep(10);
        }
        Sleep(20);
    }
}

std::vector<std::string> MessageBoxAnswerer::Texts() {
    std::lock_guard<std::mutex> lock(mutex_);
    return texts_;
}

bool MessageBoxAnswerer::Saw(const std::string& part) {
    for (const auto& t : Texts())
        if (t.find(part) != std::string::npos) return true;
    return false;
}

TarmaqProcess::TarmaqProcess(const std::string& exe, const std::string& app_folder) {
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    std::string command = "\"" + exe + "\"";
    if (!CreateProcessA(exe.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, app_folder.c_str(), &si,
                        &info_)) {
        info_ = {};
        return;
    }
    answerer_ = std::make_unique<MessageBoxAnswerer>(info_.dwProcessId);
}

TarmaqProcess::~TarmaqProcess() {
    if (!info_.hProcess) return;
    if (WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT) {
        TerminateProcess(info_.hProcess, 1);
        WaitForSingleObject(info_.hProcess, 5000);
    }
    answerer_.reset();
    CloseHandle(info_.hThread);
    CloseHandle(info_.hProcess);
}

HWND TarmaqProcess::Wait_Window(const std::string& caption, DWORD timeout_ms) {
    HWND found = nullptr;
    Wait_Until([&] { return (found = Find_Top_Window(info_.dwProcessId, caption)) != nullptr; }, timeout_ms);
    return found;
}

bool TarmaqProcess::Wait_Exit(DWORD timeout_ms) {
    return Wait_Until([&] { return WaitForSingleObject(info_.hProcess, 0) == WAIT_OBJECT_0; }, timeout_ms);
}

void Click(HWND button) {
    PostMessageA(GetParent(button), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
                 reinterpret_cast<LPARAM>(button));
}

void Screenshot(HWND window, const std::string& name) {
    RECT r;
    if (!GetWindowRect(window, &r)) return;
    int w = r.right - r.left, h = r.bottom - r.top;
    if (w <= 0 || h <= 0) return;
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = w;
    bi.bmiHeader.biHeight = h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 24;
    void* bits = nullptr;
    HBITMAP bmp = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(mem, bmp);
    BitBlt(mem, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
    SelectObject(mem, old);
    int stride = ((w * 3 + 3) / 4) * 4;
    BITMAPFILEHEADER fh = {};
    fh.bfType = 0x4D42;
    fh.bfOffBits = sizeof fh + sizeof bi.bmiHeader;
    fh.bfSize = fh.bfOffBits + static_cast<DWORD>(stride * h);
    std::string folder = Build_Folder() + "\\test-artifacts";
    CreateDirectoryA(folder.c_str(), nullptr);
    if (std::FILE* f = std::fopen((folder + "\\" + name + ".bmp").c_str(), "wb")) {
        std::fwrite(&fh, sizeof fh, 1, f);
        std::fwrite(&bi.bmiHeader, sizeof bi.bmiHeader, 1, f);
        std::fwrite(bits, 1, static_cast<size_t>(stride * h), f);
        std::fclose(f);
    }
    DeleteObject(bmp);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
}

std::string New_Temp_Folder(const std::string& prefix) {
    char base[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, base);
    static unsigned counter = 0;
    for (;;) {
        std::string p = std::string(base) + prefix + "-" + std::to_string(GetCurrentProcessId()) + "-" +
                        std::to_string(GetTickCount()) + "-" + std::to_string(counter++);
        if (CreateDirectoryA(p.c_str(), nullptr)) return p;
    }
}

std::string Build_Folder() {
    // The build folder is a Linux path; Wine shows the Linux root as drive Z:.
    std::string p = TARMAQ_EXE_DIR;
    if (!p.empty() && p[0] == '/') p = "Z:" + p;
    for (char& c : p)
        if (c == '/') c = '\\';
    return p;
}

std::string Tarmaq_Exe() { return Build_Folder() + "\\tarmaq.exe"; }

}  // namespace tarmaq::wintest
