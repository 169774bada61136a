// Drives the real tarmaq.exe from a Windows test: starts it in an app folder,
// finds its windows and controls, answers its message boxes and takes
// screenshots.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "chart/chart_menu.h"
#include "testing/chart_sim_folder.h"

namespace tarmaq::wintest {

// Pumps this thread's messages until done() or the time runs out; returns done().
bool Wait_Until(const std::function<bool()>& done, DWORD timeout_ms);

std::string Text_Of(HWND hwnd);
std::string List_Item(HWND list, int index);
std::string Combo_Item(HWND combo, int index);
// The visible top-level window of a process with that caption, or null.
HWND Find_Top_Window(DWORD pid, const std::string& caption);

// Answers every "Tarmaq Message" box of one process (or of this process when
// pid is 0) with OK, keeping the texts in the order they appeared. A box is
// answered as soon as it is seen, or, as a user reads it, after a while; while
// held, boxes are left open.
class MessageBoxAnswerer {
public:
    explicit MessageBoxAnswerer(DWORD pid);
    ~MessageBoxAnswerer();
    std::vector<std::string> Texts();
    bool Saw(const std::string& text_part);
    void Answer_After(DWORD ms) { delay_ms_ = ms; }
    void Hold(bool hold) { hold_ = hold; }
    // The boxes open now.
    int Open_Count() const { return open_; }
    // The most boxes that were open at once.
    int Most_Open() const { return most_open_; }

private:
    void Run();
    DWORD pid_;
    std::atomic<bool> stop_{false}, hold_{false};
    std::atomic<DWORD> delay_ms_{0};
    std::atomic<int> open_{0}, most_open_{0};
    std::mutex mutex_;
    std::vector<std::string> texts_;
    std::thread thread_;
};

// The open "Tarmaq Message" boxes of a process, newest last.
std::vector<HWND> Message_Boxes(DWORD pid);

// Runs a command (a Unix shell's words) on this machine and waits for it to
// end; true when it succeeded.
bool Unix_Command(const std::string& command);
// Runs xdotool on this machine's X display with the arguments (a Unix
// shell's words) and waits for it to end; true when it succeeded.
bool Xdotool(const std::string& arguments);

class TarmaqProcess {
public:
    // Starts exe with app_folder as its current folder.
    TarmaqProcess(const std::string& exe, const std::string& app_folder);
    ~TarmaqProcess();
    bool Started() const { return info_.hProcess != nullptr; }
    DWORD Pid() const { return info_.dwProcessId; }
    // Waits for a window of the process with that caption.
    HWND Wait_Window(const std::string& caption, DWORD timeout_ms);
    bool Wait_Exit(DWORD timeout_ms);
    MessageBoxAnswerer& Messages() { return *answerer_; }
    // Stops looking for message boxes (a benchmark that measures the
    // program from outside); Messages() must not be used afterwards.
    void Stop_Answering() { answerer_.reset(); }

private:
    PROCESS_INFORMATION info_ = {};
    std::unique_ptr<MessageBoxAnswerer> answerer_;
};

// Sends a click to a button as its parent sees it.
void Click(HWND button);
// Saves a picture of a window into the test artifact folder.
void Screenshot(HWND window, const std::string& name);

// Runs a first run of the program in app through the setup window, choosing
// the simulator folder sim (a child folder of app), until the selection
// window reads "Done". Returns the selection window, or null after reporting
// a test failure.
// done_ms bounds the wait for "Done" (a real-size folder takes longer).
HWND First_Run_To_Done(TarmaqProcess& p, const std::string& app, const std::string& sim, DWORD done_ms = 60000);
// Moves the setup window's folder list into its child folder named name.
void Open_Folder_Item(HWND form2, const std::string& name);
// The selection window's status box.
std::string Selection_Status(HWND form3);

// The colour of a pixel of the screen.
COLORREF Screen_Pixel(int x, int y);
// Whether any pixel of the rectangle (screen coordinates, right and bottom
// excluded) has that colour.
bool Screen_Has(const RECT& r, COLORREF colour);
// Where a window's client area starts on the screen.
POINT Client_Origin(HWND window);

// A new empty folder under the system's temporary folder.
std::string New_Temp_Folder(const std::string& prefix);
std::string Tarmaq_Exe();
// The Windows build folder, as Windows names it.
std::string Build_Folder();

// A run of the program on the chart test folder (testing/chart_sim_folder.h):
// app is the program's folder, sim the simulator folder inside it.
struct ChartSimProgram : ::testing::Test {
    std::string app = New_Temp_Folder("tarmaq-chart");
    std::string sim = app + "\\FS2002";
    std::unique_ptr<TarmaqProcess> program;

    // Writes the simulator folder, starts the program and makes its first run
    // on the folder until the selection window reads "Done". Returns the
    // selection window, or null after reporting a test failure.
    HWND Start_To_Done(const testing::SimFolder& folder = testing::Chart_Sim_Folder());
    // Picks the folder's two airports and presses GET AIRPORT. Returns the
    // chart window, or null when it did not open.
    HWND Get_Airport(HWND form3);

    static std::string Label(HWND window, int id) { return Text_Of(GetDlgItem(window, id)); }
    // Chooses a menu item of the chart window.
    static void Menu(HWND chart, ChartMenuId item) {
        PostMessageA(chart, WM_COMMAND, MAKEWPARAM(static_cast<int>(item), 0), 0);
    }
    // The chart's airport name, black, written right of and below p.
    static bool Name_At(POINT p);
};

}  // namespace tarmaq::wintest
