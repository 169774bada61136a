// The stand-in simulator's command line.
//
//   --flight FILE        the scripted flight (default: ksea_takeoff.flight beside the program)
//   --class NAME         FS98MAIN (default) or UIPCMAIN
//   --fault MODE         silent (never answers), bad-reply, garbage (record types), no-marker
//   --fault-after N      serves N exchanges well before the fault starts (not with silent)
//   --sim-version N      the simulator version reported (default 6, FS2002)
//   --module-version X   the interface module version, hexadecimal (default 30000000)
//   --exit-after N       ends after serving N exchanges
//   --lifetime S         ends after S seconds
//   --loop               starts the flight again at its end
//   --hidden             shows no window on screen
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "simlink/ipc_server.h"

namespace tarmaq::standin {

struct StandinOptions {
    std::string FlightFile;
    std::string WindowClass = "FS98MAIN";
    IpcServerFault Fault = IpcServerFault::None;
    bool Silent = false;
    int FaultAfter = 0;
    uint16_t SimVersion = 6;
    uint32_t ModuleVersion = 0x30000000;
    int ExitAfter = 0;
    double LifetimeS = 0;
    bool Loop = false;
    bool Hidden = false;
};

// Nullopt with a message when an option is unknown or its value is wrong.
std::optional<StandinOptions> Parse_Standin_Options(const std::vector<std::string>& args, std::string& error);

}  // namespace tarmaq::standin
