#include "app_driver.h"

#include <gtest/gtest.h>

#include "win32/window_base.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "app/message_box.h"
#include "standin_process.h"

#include "testing/chart_sim_folder.h"
#include "win32/form2_setup.h"
#include "win32/form3_selection.h"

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

namespace {
struct BoxArgs {
    DWORD pid;
    std::vector<HWND> found;
};

BOOL CALLBACK Box_Proc(HWND h, LPARAM lp) {
    auto* a = reinterpret_cast<BoxArgs*>(lp);
    DWORD pid = 0;
    GetWindowThreadProcessId(h, &pid);
    char cls[16] = {};
    wchar_t text[64] = {};
    if (pid == a->pid && IsWindowVisible(h) && GetClassNameA(h, cls, sizeof cls) && std::string(cls) == "#32770" &&
        InternalGetWindowText(h, text, 64) && Narrow(text) == kMessageTitle)
        a->found.push_back(h);
    return TRUE;
}
}  // namespace

std::vector<HWND> Message_Boxes(DWORD pid) {
    BoxArgs a{pid, {}};
    EnumWindows(Box_Proc, reinterpret_cast<LPARAM>(&a));
    // EnumWindows goes from the top down: the newest box is on top.
    return std::vector<HWND>(a.found.rbegin(), a.found.rend());
}

void MessageBoxAnswerer::Run() {
    struct Seen {
        HWND Box;
        DWORD Since, Answered;
    };
    std::vector<Seen> seen;
    while (!stop_) {
        const std::vector<HWND> boxes = Message_Boxes(pid_);
        open_ = static_cast<int>(boxes.size());
        if (open_ > most_open_) most_open_ = open_.load();
        std::erase_if(seen, [&](const Seen& s) { return std::find(boxes.begin(), boxes.end(), s.Box) == boxes.end(); });
        const DWORD now = GetTickCount();
        for (HWND box : boxes) {
            auto it = std::find_if(seen.begin(), seen.end(), [&](const Seen& s) { return s.Box == box; });
            if (it == seen.end()) {
                // The message text is the dialog's static control 0xFFFF.
                std::string text = Text_Of(GetDlgItem(box, 0xFFFF));
                {
                    std::lock_guard<std::mutex> lock(mutex_);
                    texts_.push_back(text);
                }
                seen.push_back({box, now, 0});
                it = seen.end() - 1;
            }
            // Answered once, and again should it still be there a second later.
            if (!hold_ && now - it->Since >= delay_ms_ && (it->Answered == 0 || now - it->Answered > 1000)) {
                PostMessageA(box, WM_COMMAND, IDOK, 0);
                it->Answered = now;
            }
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

void Open_Folder_Item(HWND form2, const std::string& name) {
    HWND dir1 = GetDlgItem(form2, win32::Form2::kDir1);
    int n = static_cast<int>(SendMessageA(dir1, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        std::string t = List_Item(dir1, i);
        t.erase(0, t.find_first_not_of(' '));
        if (t == name) {
            SendMessageA(dir1, LB_SETCURSEL, static_cast<WPARAM>(i), 0);
            PostMessageA(form2, WM_COMMAND, MAKEWPARAM(win32::Form2::kDir1, LBN_DBLCLK), reinterpret_cast<LPARAM>(dir1));
            return;
        }
    }
    std::string seen;
    for (int i = 0; i < n; ++i) seen.append("[").append(List_Item(dir1, i)).append("]");
    ADD_FAILURE() << "no folder item " << name << " among " << n << ": " << seen;
}

std::string Selection_Status(HWND form3) { return Text_Of(GetDlgItem(form3, win32::Form3::kText1)); }

HWND First_Run_To_Done(TarmaqProcess& p, const std::string& app, const std::string& sim, DWORD done_ms) {
    using win32::Form2;
    HWND form2 = p.Wait_Window("Settings", 15000);
    if (!form2) {
        ADD_FAILURE() << "no setup window";
        return nullptr;
    }
    EXPECT_EQ(Text_Of(GetDlgItem(form2, Form2::kText1)), app);
    Open_Folder_Item(form2, sim.substr(sim.find_last_of('\\') + 1));
    if (!Wait_Until([&] { return Text_Of(GetDlgItem(form2, Form2::kText1)) == sim; }, 5000)) {
        ADD_FAILURE() << "the setup window shows " << Text_Of(GetDlgItem(form2, Form2::kText1));
        return nullptr;
    }
    Screenshot(form2, "form2-setup");
    Click(GetDlgItem(form2, Form2::kCommand1));
    HWND form3 = p.Wait_Window("Choosing an airport", 15000);
    if (!form3) {
        ADD_FAILURE() << "no selection window";
        return nullptr;
    }
    if (!Wait_Until([&] { return Selection_Status(form3) == "Done"; }, done_ms)) {
        ADD_FAILURE() << "the selection window stopped at " << Selection_Status(form3);
        return nullptr;
    }
    Screenshot(form3, "form3-done");
    return form3;
}

HWND ChartSimProgram::Start_To_Done(const testing::SimFolder& folder) {
    if (!testing::Write_Sim_Folder(sim, folder)) {
        ADD_FAILURE() << "cannot write " << sim;
        return nullptr;
    }
    program = std::make_unique<TarmaqProcess>(Tarmaq_Exe(), app);
    if (!program->Started()) {
        ADD_FAILURE() << "tarmaq.exe did not start";
        return nullptr;
    }
    return First_Run_To_Done(*program, app, sim);
}

HWND ChartSimProgram::Get_Airport(HWND form3) {
    using testing::ChartSimAirports;
    using win32::Form3;
    const std::pair<int, std::string> picks[] = {
        {Form3::kCombo1, std::string(ChartSimAirports::kDepartureName) + " (" + ChartSimAirports::kDepartureIcao + ")"},
        {Form3::kCombo2,
         std::string(ChartSimAirports::kDestinationName) + " (" + ChartSimAirports::kDestinationIcao + ")"},
    };
    for (const auto& [combo, item] : picks) {
        HWND c = GetDlgItem(form3, combo);
        const int n = static_cast<int>(SendMessageA(c, CB_GETCOUNT, 0, 0));
        int index = -1;
        for (int i = 0; i < n; ++i)
            if (Combo_Item(c, i) == item) index = i;
        EXPECT_GE(index, 0) << item << " is not listed";
        SendMessageA(c, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    }
    Click(GetDlgItem(form3, Form3::kCommand3));
    return program->Wait_Window(std::string(ChartSimAirports::kDepartureIcao) + " Chart", 15000);
}

bool ChartSimProgram::Name_At(POINT p) { return Screen_Has({p.x, p.y, p.x + 60, p.y + 14}, RGB(0, 0, 0)); }

COLORREF Screen_Pixel(int x, int y) {
    HDC screen = GetDC(nullptr);
    COLORREF c = GetPixel(screen, x, y);
    ReleaseDC(nullptr, screen);
    return c;
}

bool Screen_Has(const RECT& r, COLORREF colour) {
    HDC screen = GetDC(nullptr);
    bool found = false;
    for (int y = r.top; y < r.bottom && !found; ++y)
        for (int x = r.left; x < r.right && !found; ++x) found = GetPixel(screen, x, y) == colour;
    ReleaseDC(nullptr, screen);
    return found;
}

POINT Client_Origin(HWND window) {
    POINT p = {0, 0};
    ClientToScreen(window, &p);
    return p;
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

std::string Tarmaq_Exe() {
    // A benchmark may name another build's program.
    char other[MAX_PATH] = {};
    const DWORD n = GetEnvironmentVariableA("TARMAQ_EXE", other, sizeof other);
    if (n > 0 && n < sizeof other) return Windows_Path(other);
    return Build_Folder() + "\\tarmaq.exe";
}

bool Xdotool(const std::string& arguments) { return Unix_Command("xdotool " + arguments); }

bool Unix_Command(const std::string& words) {
    // A Unix program started from Wine gives no exit code back: a shell
    // writes it into a file when the command has ended.
    static unsigned counter = 0;
    const std::string done = "/tmp/tarmaq-command-" + std::to_string(GetCurrentProcessId()) + "-" +
                             std::to_string(counter++);
    const std::string done_windows = Windows_Path(done);
    DeleteFileA(done_windows.c_str());
    std::string command = "/bin/sh -c \"" + words + " >/dev/null 2>&1; echo $? >" + done + "\"";
    // Its standard handles are not this program's: a Unix child given those
    // leaves this program's later output lost.
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    HANDLE nul = CreateFileA("NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                             OPEN_EXISTING, 0, nullptr);
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = si.hStdOutput = si.hStdError = nul;
    PROCESS_INFORMATION pi = {};
    const BOOL started =
        CreateProcessA("Z:\\bin\\sh", command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi);
    if (nul != INVALID_HANDLE_VALUE) CloseHandle(nul);
    if (!started) return false;
    if (pi.hThread) CloseHandle(pi.hThread);
    if (pi.hProcess) CloseHandle(pi.hProcess);
    std::string code;
    Wait_Until(
        [&] {
            std::FILE* f = std::fopen(done_windows.c_str(), "r");
            if (!f) return false;
            char line[16] = {};
            const bool read = std::fgets(line, sizeof line, f) != nullptr;
            std::fclose(f);
            if (read) code = line;
            return read;
        },
        10000);
    DeleteFileA(done_windows.c_str());
    return code.rfind("0", 0) == 0;
}

}  // namespace tarmaq::wintest
