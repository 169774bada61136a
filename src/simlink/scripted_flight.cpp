#include "simlink/scripted_flight.h"

#include <charconv>
#include <cmath>

namespace tarmaq {

namespace {

bool Is_Blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Reads the numbers of one line; false at anything that is not a number.
bool Read_Numbers(const std::string& line, std::vector<double>& out) {
    const char* p = line.data();
    const char* end = p + line.size();
    for (;;) {
        while (p < end && Is_Blank(*p)) ++p;
        if (p == end) return true;
        if (*p == '+' && ++p < end && *p == '-') return false;
        double v = 0;
        auto [next, ec] = std::from_chars(p, end, v);
        if (ec != std::errc() || !std::isfinite(v) || (next < end && !Is_Blank(*next))) return false;
        out.push_back(v);
        p = next;
    }
}

// b - a taken the short way round a circle of 360 degrees.
double Short_Delta(double a, double b) {
    double d = std::fmod(b - a, 360.0);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

double Wrap(double v, double low) {
    v = std::fmod(v - low, 360.0);
    if (v < 0) v += 360;
    return v + low;
}

}  // namespace

std::optional<ScriptedFlight> Parse_Flight_Script(const std::string& text, std::string& error) {
    ScriptedFlight flight;
    size_t start = 0;
    int line_number = 0;
    while (start <= text.size()) {
        size_t stop = text.find('\n', start);
        if (stop == std::string::npos) stop = text.size();
        std::string line = text.substr(start, stop - start);
        start = stop + 1;
        ++line_number;
        if (size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::vector<double> v;
        const std::string where = "line " + std::to_string(line_number) + ": ";
        if (!Read_Numbers(line, v)) {
            error = where + "not a number";
            return std::nullopt;
        }
        if (v.empty()) continue;
        if (v.size() != 5) {
            error = where + "expected time, latitude, longitude, heading and pressure";
            return std::nullopt;
        }
        if (!flight.Points.empty() && v[0] <= flight.Points.back().TimeS) {
            error = where + "time does not increase";
            return std::nullopt;
        }
        if (std::fabs(v[1]) > 90 || std::fabs(v[2]) > 180 || v[4] <= 0 || v[4] >= 4096) {
            error = where + "value out of range";
            return std::nullopt;
        }
        flight.Points.push_back({v[0], {v[1], v[2], Wrap(v[3], 0), v[4]}});
    }
    if (flight.Points.empty()) {
        error = "no samples";
        return std::nullopt;
    }
    return flight;
}

AircraftSample Flight_At(const ScriptedFlight& flight, double t) {
    const auto& pts = flight.Points;
    if (pts.empty()) return {};
    if (!(t > pts.front().TimeS)) return pts.front().Sample;
    if (t >= pts.back().TimeS) return pts.back().Sample;
    size_t i = 1;
    while (pts[i].TimeS <= t) ++i;
    const FlightPoint& a = pts[i - 1];
    const FlightPoint& b = pts[i];
    const double f = (t - a.TimeS) / (b.TimeS - a.TimeS);
    AircraftSample s;
    s.Latitude = a.Sample.Latitude + f * (b.Sample.Latitude - a.Sample.Latitude);
    s.Longitude = Wrap(a.Sample.Longitude + f * Short_Delta(a.Sample.Longitude, b.Sample.Longitude), -180);
    s.HeadingDeg = Wrap(a.Sample.HeadingDeg + f * Short_Delta(a.Sample.HeadingDeg, b.Sample.HeadingDeg), 0);
    s.PressureMb = a.Sample.PressureMb + f * (b.Sample.PressureMb - a.Sample.PressureMb);
    return s;
}

double Flight_Duration(const ScriptedFlight& flight) {
    return flight.Points.empty() ? 0 : flight.Points.back().TimeS - flight.Points.front().TimeS;
}

}  // namespace tarmaq
