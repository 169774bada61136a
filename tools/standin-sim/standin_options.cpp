#include "standin_options.h"

#include <charconv>

namespace tarmaq::standin {

namespace {

template <class T>
bool Number(const std::string& text, T& out, int base = 10) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out, base);
    return ec == std::errc() && p == end;
}

bool Seconds(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end && out >= 0;
}

}  // namespace

std::optional<StandinOptions> Parse_Standin_Options(const std::vector<std::string>& args, std::string& error) {
    StandinOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--loop") {
            o.Loop = true;
            continue;
        }
        if (a == "--hidden") {
            o.Hidden = true;
            continue;
        }
        if (i + 1 == args.size()) {
            error = "unknown option or missing value: " + a;
            return std::nullopt;
        }
        const std::string& v = args[++i];
        bool ok = true;
        if (a == "--flight") {
            o.FlightFile = v;
        } else if (a == "--class") {
            ok = v == "FS98MAIN" || v == "UIPCMAIN";
            o.WindowClass = v;
        } else if (a == "--fault") {
            if (v == "silent") o.Silent = true;
            else if (v == "bad-reply") o.Fault = IpcServerFault::BadReply;
            else if (v == "garbage") o.Fault = IpcServerFault::GarbageTypes;
            else if (v == "no-marker") o.Fault = IpcServerFault::NoMarker;
            else ok = false;
        } else if (a == "--sim-version") {
            ok = Number(v, o.SimVersion);
        } else if (a == "--module-version") {
            ok = Number(v, o.ModuleVersion, 16);
        } else if (a == "--exit-after") {
            ok = Number(v, o.ExitAfter) && o.ExitAfter > 0;
        } else if (a == "--fault-after") {
            ok = Number(v, o.FaultAfter) && o.FaultAfter > 0;
        } else if (a == "--lifetime") {
            ok = Seconds(v, o.LifetimeS);
        } else {
            error = "unknown option: " + a;
            return std::nullopt;
        }
        if (!ok) {
            error = "bad value for " + a + ": " + v;
            return std::nullopt;
        }
    }
    if (o.Silent && o.FaultAfter > 0) {
        error = "--fault-after needs a fault that answers: bad-reply, garbage or no-marker";
        return std::nullopt;
    }
    return o;
}

}  // namespace tarmaq::standin
