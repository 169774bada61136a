#include "standin_process.h"

#include <gtest/gtest.h>

namespace tarmaq::wintest {

std::string Windows_Path(const std::string& path) {
    using ToDos = WCHAR*(CDECL*)(const char*);
    auto to_dos = reinterpret_cast<ToDos>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_dos_file_name")));
    if (!to_dos || path.empty() || path[0] != '/') return path;
    WCHAR* wide = to_dos(path.c_str());
    if (!wide) return path;
    char narrow[MAX_PATH * 2] = {};
    WideCharToMultiByte(CP_ACP, 0, wide, -1, narrow, sizeof narrow, nullptr, nullptr);
    HeapFree(GetProcessHeap(), 0, wide);
    return narrow;
}

bool Any_Module_Window() {
    return FindWindowExA(nullptr, nullptr, "FS98MAIN", nullptr) || FindWindowExA(nullptr, nullptr, "UIPCMAIN", nullptr);
}

namespace {
void Wait_No_Module_Window() {
    for (int i = 0; i < 200 && Any_Module_Window(); ++i) Sleep(25);
}
}  // namespace

Standin::~Standin() { Stop(); }

void Standin::Stop() {
    if (!pi_.hProcess) return;
    if (WaitForSingleObject(pi_.hProcess, 0) == WAIT_TIMEOUT) {
        TerminateProcess(pi_.hProcess, 1);
        WaitForSingleObject(pi_.hProcess, 10000);
    }
    CloseHandle(pi_.hThread);
    CloseHandle(pi_.hProcess);
    pi_ = {};
    // Its window goes with it; the next start must not find it.
    Wait_No_Module_Window();
}

bool Standin::Start(const std::string& options, const char* window_class, const std::string& flight) {
    Stop();
    Wait_No_Module_Window();
    if (Any_Module_Window()) return false;
    folder_.Write("test.flight", flight);
    const std::string exe = Windows_Path(TARMAQ_STANDIN_SIM_EXE);
    std::string command =
        "\"" + exe + "\" --hidden --lifetime 120 --flight \"" + folder_.File("test.flight") + "\" " + options;
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    if (!CreateProcessA(exe.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi_)) {
        ADD_FAILURE() << "cannot start " << exe << ": error " << GetLastError();
        pi_ = {};
        return false;
    }
    for (int i = 0; i < 600; ++i) {
        if (HWND w = FindWindowExA(nullptr, nullptr, window_class, nullptr)) {
            DWORD pid = 0;
            GetWindowThreadProcessId(w, &pid);
            if (pid == pi_.dwProcessId) return true;
        }
        if (WaitForSingleObject(pi_.hProcess, 25) == WAIT_OBJECT_0) break;
    }
    ADD_FAILURE() << "the stand-in's window did not appear";
    return false;
}

bool Standin::Ended_Within(DWORD ms, DWORD& code) {
    if (!pi_.hProcess || WaitForSingleObject(pi_.hProcess, ms) != WAIT_OBJECT_0) return false;
    return GetExitCodeProcess(pi_.hProcess, &code) != 0;
}

}  // namespace tarmaq::wintest
