// Cost per call of the geodesy and magnetic heading procedures that the
// airport decoder and the chart drawing call for every point, on varied
// realistic inputs; the baseline merely reads the same inputs.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "model/geodesy.h"
#include "scenery/magnetic_variation.h"

namespace {

struct Input {
    double Lat1, Lon1, Lat2, Lon2, Heading;
    int16_t Course, Distance;
};

// Airport-to-airport pairs: half near (within a few degrees, the haversine
// form), half anywhere on earth (the cosine form).
const std::vector<Input>& Inputs() {
    static const std::vector<Input> inputs = [] {
        std::mt19937 rng(2002);
        std::uniform_real_distribution<double> lat(-70, 70), lon(-180, 180), near(-3, 3), heading(-360, 360);
        std::uniform_int_distribution<int> course(0, 360), distance(0, 250);
        std::vector<Input> v(4096);
        for (size_t i = 0; i < v.size(); ++i) {
            Input& in = v[i];
            in.Lat1 = lat(rng), in.Lon1 = lon(rng);
            if (i % 2 == 0) in.Lat2 = in.Lat1 + near(rng), in.Lon2 = in.Lon1 + near(rng);
            else in.Lat2 = lat(rng), in.Lon2 = lon(rng);
            in.Heading = heading(rng);
            in.Course = static_cast<int16_t>(course(rng));
            in.Distance = static_cast<int16_t>(distance(rng));
        }
        return v;
    }();
    return inputs;
}

// Calls f once per iteration on the next input, cycling through them all.
template <class F>
void Per_Call(benchmark::State& state, F f) {
    const auto& in = Inputs();
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(f(in[i++ & 4095]));
}

const tarmaq::MagvarGrid& Varied_Grid() {
    static const tarmaq::MagvarGrid grid = [] {
        tarmaq::MagvarGrid g{};
        for (size_t k = 0; k < 65160; ++k) g[k] = static_cast<int16_t>(static_cast<int>((k * 37) % 7000) - 3500);
        return g;
    }();
    return grid;
}

void BM_ReadInputs(benchmark::State& state) {
    Per_Call(state, [](const Input& x) { return x.Lat1 + x.Lon1 + x.Lat2 + x.Lon2 + x.Heading + x.Course + x.Distance; });
}
BENCHMARK(BM_ReadInputs);

void BM_GetDistanceNm(benchmark::State& state) {
    Per_Call(state, [](const Input& x) { return tarmaq::Get_Distance_Nm(x.Lat1, x.Lon1, x.Lat2, x.Lon2); });
}
BENCHMARK(BM_GetDistanceNm);

void BM_GetTrueCourse(benchmark::State& state) {
    Per_Call(state, [](const Input& x) { return tarmaq::Get_True_Course(x.Lat1, x.Lon1, x.Lat2, x.Lon2); });
}
BENCHMARK(BM_GetTrueCourse);

void BM_PointAlongCourse(benchmark::State& state) {
    Per_Call(state, [](const Input& x) { return tarmaq::Point_Along_Course(x.Lat1, x.Lon1, x.Course, x.Distance); });
}
BENCHMARK(BM_PointAlongCourse);

void BM_GetMagHeading(benchmark::State& state) {
    const auto& grid = Varied_Grid();
    Per_Call(state, [&](const Input& x) { return tarmaq::Get_Mag_Heading(grid, x.Heading, x.Lat1, x.Lon1); });
}
BENCHMARK(BM_GetMagHeading);

}  // namespace
