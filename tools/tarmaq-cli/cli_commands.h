// The commands of tarmaq-cli. Each writes its normal output to out and its
// messages to err, and returns the process exit code.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace tarmaq::cli {

struct Options {
    std::string AppFolder = ".";
    // Whether build draws its progress line on err: only when it is a terminal.
    bool Progress = false;
    std::string Command;
    std::vector<std::string> Args;
    // chart and route
    int Zoom = 9;
    bool HasZoom = false;
    int Width = 800, Height = 600;
    bool HasCentre = false;
    double CentreLat = 0, CentreLon = 0;
    std::string SvgFile;
    // The chart's texts placed as "Declutter Labels" places them.
    bool Declutter = false;
    // route
    std::string Via;
};

// The exit codes beyond 0 (success), 1 (no or a damaged database, nothing
// found) and 2 (a bad command line or simulator folder).
inline constexpr int kExitRouteUnknownName = 2;
inline constexpr int kExitRouteNoConnection = 3;
inline constexpr int kExitWriteFailed = 4;
inline constexpr int kExitFolderBusy = 5;
inline constexpr int kExitOutOfMemory = 6;

// Parses the command line; false (with a message on err) for a bad one.
bool Parse_Options(int argc, char** argv, Options& options, std::ostream& err);
int Run(const Options& options, std::ostream& out, std::ostream& err);
extern const char* const kHelpText;

}  // namespace tarmaq::cli
