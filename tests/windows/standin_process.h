// The stand-in simulator as a separate process for the Windows tests: started
// on a flight of the test's own, found by its window, ended with the test.
// It is this build's stand-in, of the tests' own word size, unless
// TARMAQ_STANDIN_SIM names another (the other word size's build, to show the
// link across word sizes) and TARMAQ_STANDIN_BITS the word size it must have.
#pragma once

#include <windows.h>

#include <string>

#include "testing/temp_folder.h"

namespace tarmaq::wintest {

// A path of the build machine as Windows names the same file under Wine.
std::string Windows_Path(const std::string& path);
// A Windows path of this machine as Linux names the same file under Wine.
std::string Unix_Path(const std::string& path);
// Whether a window of either of the interface module's classes exists.
bool Any_Module_Window();
// 32 or 64: the word size a process runs at.
int Process_Bits(HANDLE process);

class Standin {
public:
    // A flight that holds one position near Seattle-Tacoma.
    static constexpr const char* kStillAtSeattle =
        "0 47.4490 -122.3093 164 1013.25\n"
        "1000 47.4490 -122.3093 164 1013.25\n";

    ~Standin();
    // Starts it (hidden, for two minutes at most) on the flight with the
    // options and waits for its window of that class.
    bool Start(const std::string& options, const char* window_class = "FS98MAIN",
               const std::string& flight = kStillAtSeattle);
    // Ends it, if it still runs, and waits until its window has gone.
    void Stop();
    // Stops it dead (SIGSTOP to its Linux process under Wine, as a hung
    // simulator) or lets it go on (SIGCONT); true when the signal was sent.
    bool Hang(bool hung);
    // True when it has ended within ms; its exit code in code.
    bool Ended_Within(DWORD ms, DWORD& code);
    DWORD Pid() const { return pi_.dwProcessId; }

private:
    testing::TempFolder folder_;
    PROCESS_INFORMATION pi_ = {};
    bool hung_ = false;
};

}  // namespace tarmaq::wintest
