// A taxi network made from arbitrary bytes, damaged as the scenery may leave
// it (paths of any kind between any indices, a count beyond the list), routed
// from a gate to a runway end and to another gate, shortest and along a via
// list. The planner must not crash, and what it answers must hold together:
// a route starts where it was asked to, goes only along the network's own
// paths and measures a finite length; a failure says why.
//
// Bytes: the number of taxi points (low 5 bits), two bytes a point (feet east
// and north in steps of 40), four bytes a path (kind, from, to as signed
// bytes, name), then the via list, one name a byte.
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "extras/taxi_route.h"
#include "fuzz_seeds.h"
#include "testing/chart_fixtures.h"

namespace {

using namespace tarmaq;

constexpr double kLat0 = 47.0, kLon0 = 8.0;
const char* const kNames[] = {"A", "B", "Runway 9", "", " ", "C1"};
const char* const kViaNames[] = {"A", "B", "9", "Q", "C1", "27"};

double Lat(int north_steps) { return kLat0 + north_steps * 40.0 / (60 * 6080); }
double Lon(int east_steps) { return kLon0 + east_steps * 40.0 / (60 * 6080 * std::cos(kLat0 * 3.14159265358979 / 180)); }

AirportRecord Network_Of(const uint8_t* data, size_t size, size_t& used, std::vector<std::string>& via) {
    AirportRecord a = testing::Chart_Airport("FUZZ", "Fuzz Field", kLat0, kLon0);
    testing::Add_Runway(a, "9", Lat(0), Lon(-60), 90, "27", Lat(0), Lon(60), 270);
    a.Runways[0].WidthFt = 150;
    testing::Add_Parking(a, "GATE 1", Lat(20), Lon(0));
    testing::Add_Parking(a, "GATE 2", Lat(20), Lon(30));
    used = 0;
    if (size == 0) return a;
    const int points = data[used] & 31;
    const bool count_beyond = data[used++] & 32;
    for (int i = 0; i < points && used + 1 < size; ++i, used += 2)
        testing::Add_Taxi_Point(a, Lat(static_cast<int8_t>(data[used + 1])), Lon(static_cast<int8_t>(data[used])));
    const size_t paths_end = used + 4 * static_cast<size_t>(data[0] >> 6 ? 12 : 6);
    for (; used + 3 < size && used < paths_end; used += 4)
        testing::Add_Segment(a, data[used] % 4, static_cast<int8_t>(data[used + 1]), static_cast<int8_t>(data[used + 2]),
                             kNames[data[used + 3] % 6]);
    if (count_beyond) a.TaxiSegmentCount += 3;
    for (; used < size && via.size() < 4; ++used) via.push_back(kViaNames[data[used] % 6]);
    return a;
}

// Whether a path of the record joins the two route points (either way), or
// the gate is joined straight to its nearest point, having no link.
bool Joined(const AirportRecord& a, const RoutePoint& p, const RoutePoint& q) {
    for (int32_t i = 0; i < a.TaxiSegmentCount && i < static_cast<int32_t>(a.TaxiSegments.size()); ++i) {
        const TaxiSegment& s = a.TaxiSegments[static_cast<size_t>(i)];
        for (const auto& [x, y] : {std::pair{&p, &q}, std::pair{&q, &p}}) {
            if (x->TaxiPoint != s.FromPoint || x->TaxiPoint < 0) continue;
            if (s.Kind == 2 ? y->Parking == s.ToPoint : (s.Kind <= 1 && y->TaxiPoint == s.ToPoint)) return true;
        }
    }
    return p.Parking >= 0 || q.Parking >= 0;
}

void Check(const AirportRecord& a, const RouteResult& r, int32_t start_spot) {
    if (!r.Ok()) {
        if (r.Message.empty()) std::abort();
        return;
    }
    const TaxiRoute& route = r.Route;
    if (route.Points.empty() || route.Points[0].Parking != start_spot) std::abort();
    if (!std::isfinite(route.LengthFt) || route.LengthFt < 0) std::abort();
    for (size_t i = 0; i + 1 < route.Points.size(); ++i)
        if (!Joined(a, route.Points[i], route.Points[i + 1])) std::abort();
    for (const HoldShort& h : route.HoldShorts)
        if (h.Runway != 0 || h.Leg + 1 >= route.Points.size() || !std::isfinite(h.Latitude)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // A gate on a lane to taxiway A, a connector to the runway; and the same
    // with a path to a point that is not there.
    tarmaq::fuzz::Write_Seeds_If_Asked({
        {4, 0, 15, 0, 0, 30, 0, 0, 0, 0, 0, 1, 0, 0, 1, 2, 0, 0, 2, 3, 0, 2, 0, 0, 0},
        {0x23, 0, 15, 0, 0, 30, 0, 0, 0, 0, 0, 9, 0, 2, 0, 1, 0, 0, 2, 0, 0, 1, 4},
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    size_t used = 0;
    std::vector<std::string> via;
    const AirportRecord a = Network_Of(data, size, used, via);
    for (const std::vector<std::string>& list : {std::vector<std::string>{}, via}) {
        Check(a, Plan_Taxi_Route(a, "GATE 1", "9", list), 0);
        Check(a, Plan_Taxi_Route(a, "GATE 1", "GATE 2", list), 0);
    }
    return 0;
}
