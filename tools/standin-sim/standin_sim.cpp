// The stand-in simulator: a top-level window of the interface module's class
// that answers the registered message by opening the client's shared area
// through the atom and serving its requests from a scripted flight. It stands
// in for the simulator in the Windows tests and the demo.
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "io/file_io.h"
#include "simlink/ipc_protocol.h"
#include "simlink/ipc_server.h"
#include "simlink/scripted_flight.h"
#include "standin_options.h"

namespace {

using tarmaq::standin::StandinOptions;

constexpr UINT_PTR kRepaintTimer = 1;
constexpr UINT_PTR kLifetimeTimer = 2;

struct Standin {
    StandinOptions options;
    tarmaq::ScriptedFlight flight;
    tarmaq::IpcServer server;
    UINT ipc_message = 0;
    ULONGLONG started = 0;
};

Standin* g_standin = nullptr;

double Flight_Time(const Standin& s) {
    double t = static_cast<double>(GetTickCount64() - s.started) / 1000.0;
    const double duration = tarmaq::Flight_Duration(s.flight);
    if (s.options.Loop && duration > 0) t = std::fmod(t, duration);
    return s.flight.Points.front().TimeS + t;
}

// One exchange: the atom names the client's shared area.
LRESULT Serve_Exchange(Standin& s, WPARAM wparam) {
    char name[64] = {};
    if (GlobalGetAtomNameA(static_cast<ATOM>(wparam & 0xFFFF), name, sizeof name) == 0) return 0;
    HANDLE mapping = OpenFileMappingA(FILE_MAP_WRITE, FALSE, name);
    if (!mapping) return 0;
    auto* view = static_cast<uint8_t*>(MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, 0));
    LRESULT reply = 0;
    if (view) {
        MEMORY_BASIC_INFORMATION info = {};
        VirtualQuery(view, &info, sizeof info);
        const size_t size = std::min<size_t>(info.RegionSize, tarmaq::kIpcAreaSize);
        s.server.Set_Aircraft(tarmaq::Flight_At(s.flight, Flight_Time(s)));
        reply = static_cast<LRESULT>(s.server.Serve(view, size));
        UnmapViewOfFile(view);
    }
    CloseHandle(mapping);
    return reply;
}

void Paint(HWND hwnd, const Standin& s) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    const tarmaq::AircraftSample a = tarmaq::Flight_At(s.flight, Flight_Time(s));
    char line[4][160];
    std::snprintf(line[0], sizeof line[0], "Window class %s, simulator version %u", s.options.WindowClass.c_str(),
                  static_cast<unsigned>(s.options.SimVersion));
    std::snprintf(line[1], sizeof line[1], "Exchanges served: %d", s.server.Exchanges());
    std::snprintf(line[2], sizeof line[2], "Flight time %.1f s", Flight_Time(s));
    std::snprintf(line[3], sizeof line[3], "Lat %.5f  Lon %.5f  Hdg %.0f  %.1f mb", a.Latitude, a.Longitude,
                  a.HeadingDeg, a.PressureMb);
    for (int i = 0; i < 4; ++i) TextOutA(dc, 10, 10 + 20 * i, line[i], static_cast<int>(std::strlen(line[i])));
    EndPaint(hwnd, &ps);
}

LRESULT CALLBACK Window_Proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    Standin& s = *g_standin;
    if (s.ipc_message != 0 && msg == s.ipc_message) {
        // A fault may wait for a link that has already worked.
        const bool faulty = s.server.Exchanges() >= s.options.FaultAfter;
        s.server.Fault = faulty ? s.options.Fault : tarmaq::IpcServerFault::None;
        const LRESULT reply = Serve_Exchange(s, wparam);
        // Gone before the client sees the reply, so that no later exchange reaches it.
        if (s.options.ExitAfter > 0 && s.server.Exchanges() >= s.options.ExitAfter) DestroyWindow(hwnd);
        return reply;
    }
    switch (msg) {
    case WM_TIMER:
        if (wparam == kLifetimeTimer) DestroyWindow(hwnd);
        else InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_PAINT:
        Paint(hwnd, s);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcA(hwnd, msg, wparam, lparam);
    }
}

std::string Beside_Program(const char* file) {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path);
    folder.resize(folder.find_last_of("\\/") + 1);
    return folder + file;
}

int Fail(const StandinOptions* options, const std::string& message) {
    std::fprintf(stderr, "tarmaq-standin-sim: %s\n", message.c_str());
    if (!options || !options->Hidden) MessageBoxA(nullptr, message.c_str(), "Tarmaq stand-in simulator", MB_ICONERROR);
    return 2;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
    std::vector<std::string> args(__argv + 1, __argv + __argc);
    std::string error;
    auto options = tarmaq::standin::Parse_Standin_Options(args, error);
    if (!options) return Fail(nullptr, error);
    if (options->FlightFile.empty()) options->FlightFile = Beside_Program("ksea_takeoff.flight");
    auto bytes = tarmaq::Read_Whole_File(options->FlightFile);
    if (!bytes) return Fail(&*options, "cannot read " + options->FlightFile);
    auto flight = tarmaq::Parse_Flight_Script(std::string(bytes->begin(), bytes->end()), error);
    if (!flight) return Fail(&*options, options->FlightFile + ": " + error);

    Standin s;
    s.options = *options;
    s.flight = *flight;
    s.server.SimVersion = options->SimVersion;
    s.server.ModuleVersion = options->ModuleVersion;
    s.started = GetTickCount64();
    g_standin = &s;

    WNDCLASSA wc = {};
    wc.lpfnWndProc = Window_Proc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = s.options.WindowClass.c_str();
    if (!RegisterClassA(&wc)) return Fail(&s.options, "cannot register the window class");
    HWND hwnd = CreateWindowExA(0, wc.lpszClassName, "Tarmaq stand-in simulator", WS_OVERLAPPEDWINDOW,
                                CW_USEDEFAULT, CW_USEDEFAULT, 420, 150, nullptr, nullptr, instance, nullptr);
    if (!hwnd) return Fail(&s.options, "cannot create the window");

    if (s.options.Silent) {
        // Never looks at its messages, so every send to it times out.
        const ULONGLONG lifetime_ms = static_cast<ULONGLONG>(s.options.LifetimeS * 1000);
        while (lifetime_ms == 0 || GetTickCount64() - s.started < lifetime_ms) Sleep(50);
        return 0;
    }
    s.ipc_message = RegisterWindowMessageA(tarmaq::kIpcMessageName);
    if (s.ipc_message == 0) return Fail(&s.options, "cannot register the message");
    if (s.options.LifetimeS > 0)
        SetTimer(hwnd, kLifetimeTimer, static_cast<UINT>(s.options.LifetimeS * 1000), nullptr);
    if (!s.options.Hidden) {
        SetTimer(hwnd, kRepaintTimer, 500, nullptr);
        ShowWindow(hwnd, show);
    }

    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return 0;
}
