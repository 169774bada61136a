#include "standin_process.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "app_driver.h"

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

std::string Unix_Path(const std::string& path) {
    using ToUnix = char*(CDECL*)(LPCWSTR);
    auto to_unix = reinterpret_cast<ToUnix>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
    WCHAR wide[MAX_PATH * 2] = {};
    if (!to_unix || MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide, MAX_PATH * 2) == 0) return path;
    char* unix_path = to_unix(wide);
    if (!unix_path) return path;
    std::string result(unix_path);
    HeapFree(GetProcessHeap(), 0, unix_path);
    return result;
}

bool Any_Module_Window() {
    return FindWindowExA(nullptr, nullptr, "FS98MAIN", nullptr) || FindWindowExA(nullptr, nullptr, "UIPCMAIN", nullptr);
}

int Process_Bits(HANDLE process) {
    // A 32-bit process on 64-bit Windows runs under WoW64; without WoW64 a
    // process has the system's word size.
    BOOL wow = FALSE;
    if (IsWow64Process(process, &wow) && wow) return 32;
    BOOL self_wow = FALSE;
    IsWow64Process(GetCurrentProcess(), &self_wow);
    return sizeof(void*) == 8 || self_wow ? 64 : 32;
}

namespace {
void Wait_No_Module_Window() {
    for (int i = 0; i < 200 && Any_Module_Window(); ++i) Sleep(25);
}

std::string Environment(const char* name) {
    char value[MAX_PATH * 2] = {};
    const DWORD n = GetEnvironmentVariableA(name, value, sizeof value);
    return n > 0 && n < sizeof value ? std::string(value, n) : std::string();
}

// The stand-in to start and the word size it must run at.
std::string Standin_Exe() {
    const std::string chosen = Environment("TARMAQ_STANDIN_SIM");
    return Windows_Path(chosen.empty() ? TARMAQ_STANDIN_SIM_EXE : chosen);
}
int Standin_Bits() {
    const std::string bits = Environment("TARMAQ_STANDIN_BITS");
    return bits.empty() ? static_cast<int>(sizeof(void*) * 8) : std::atoi(bits.c_str());
}
}  // namespace

Standin::~Standin() { Stop(); }

bool Standin::Hang(bool hung) {
    if (!pi_.hProcess) return false;
    // Under Wine the stand-in is a Linux process whose command line is the
    // one it was started with, which names this stand-in's own folder; the
    // shell's own command line names only the script.
    const std::string folder = folder_.Path();
    const std::string token = folder.substr(folder.find_last_of("\\/") + 1);
    const std::string script = folder_.File("signal.sh");
    folder_.Write("signal.sh", std::string("found=\n"
                                           "for p in /proc/[0-9]*; do\n"
                                           "  c=$(tr '\\0' ' ' < \"$p/cmdline\" 2>/dev/null) || continue\n"
                                           "  case \"$c\" in *tarmaq-standin-sim*") +
                                   token + "*) kill -" + (hung ? "STOP" : "CONT") +
                                   " \"${p#/proc/}\" && found=1;; esac\n"
                                   "done\n"
                                   "[ -n \"$found\" ]\n");
    if (!Unix_Command("/bin/sh " + Unix_Path(script))) {
        ADD_FAILURE() << "cannot signal the stand-in's Linux process";
        return false;
    }
    hung_ = hung;
    return true;
}

void Standin::Stop() {
    if (!pi_.hProcess) return;
    // A stopped process is let go first, so it can be ended.
    if (hung_) Hang(false);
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
    const std::string exe = Standin_Exe();
    std::string command =
        "\"" + exe + "\" --hidden --lifetime 120 --flight \"" + folder_.File("test.flight") + "\" " + options;
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    if (!CreateProcessA(exe.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi_)) {
        ADD_FAILURE() << "cannot start " << exe << ": error " << GetLastError();
        pi_ = {};
        return false;
    }
    if (const int bits = Process_Bits(pi_.hProcess); bits != Standin_Bits()) {
        ADD_FAILURE() << exe << " runs at " << bits << " bits, not " << Standin_Bits();
        Stop();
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
