// A taxi route across the benchmarks' airports (grid 40: a large real
// airport, grid 70: the largest, about 10,000 segments), from the gate in the
// south-west corner to the far end of the runway up the middle: the shortest
// way, and the way along a list of three taxiways, beside the cost of merely
// weighing every segment once (what any search over the network pays).
#include <benchmark/benchmark.h>

#include "extras/taxi_route.h"
#include "model/geodesy.h"
#include "testing/chart_fixtures.h"

namespace {

using namespace tarmaq;

constexpr double kLat = 47.45;
constexpr double kLon = -122.3;

// Rows and columns of the grid become taxiways H and V, so that a via list
// has taxiways of the whole airport's size to follow.
AirportRecord Bench_Airport(int n) {
    AirportRecord a = testing::Generated_Airport(kLat, kLon, n, n * 8, 12);
    for (TaxiSegment& s : a.TaxiSegments)
        if (s.Kind == 0) s.Label = s.ToPoint == s.FromPoint + 1 ? "H" : "V";
    return a;
}

const AirportRecord& The_Airport(int n) {
    static const AirportRecord large = Bench_Airport(40);
    static const AirportRecord largest = Bench_Airport(70);
    return n == 70 ? largest : large;
}

void BM_Taxi_Route(benchmark::State& state) {
    const AirportRecord& airport = The_Airport(static_cast<int>(state.range(0)));
    std::vector<std::string> via;
    if (state.range(1) == 1) via = {"V", "H", "V"};
    size_t points = 0;
    for (auto _ : state) {
        RouteResult r = Plan_Taxi_Route(airport, "G1", "36R", via);
        if (!r.Ok()) {
            state.SkipWithError(r.Message.c_str());
            break;
        }
        points = r.Route.Points.size();
        benchmark::DoNotOptimize(r);
    }
    state.counters["segments"] = airport.TaxiSegmentCount;
    state.counters["route_points"] = static_cast<double>(points);
}
BENCHMARK(BM_Taxi_Route)->ArgNames({"grid", "via"})->Args({40, 0})->Args({70, 0})->Args({40, 1})->Args({70, 1})
    ->Unit(benchmark::kMicrosecond);

// The reference: every segment's great-circle length, once.
void BM_Taxi_Route_Reference_Weigh_Segments(benchmark::State& state) {
    const AirportRecord& airport = The_Airport(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        double total = 0;
        for (const TaxiSegment& s : airport.TaxiSegments) {
            const TaxiPoint& a = airport.TaxiPoints[static_cast<size_t>(s.FromPoint)];
            const double lat = s.Kind == 2 ? airport.Parking[static_cast<size_t>(s.ToPoint)].Latitude
                                           : airport.TaxiPoints[static_cast<size_t>(s.ToPoint)].Latitude;
            const double lon = s.Kind == 2 ? airport.Parking[static_cast<size_t>(s.ToPoint)].Longitude
                                           : airport.TaxiPoints[static_cast<size_t>(s.ToPoint)].Longitude;
            total += Central_Angle(a.Latitude, a.Longitude, lat, lon);
        }
        benchmark::DoNotOptimize(total);
    }
    state.counters["segments"] = airport.TaxiSegmentCount;
}
BENCHMARK(BM_Taxi_Route_Reference_Weigh_Segments)->ArgName("grid")->Arg(40)->Arg(70)->Unit(benchmark::kMicrosecond);

}  // namespace
