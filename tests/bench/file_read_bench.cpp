// Baseline figures: the time to merely read or copy bytes, beside which the
// other benchmarks are judged.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

static void BM_CopyBytes(benchmark::State& state) {
    std::vector<uint8_t> src(static_cast<size_t>(state.range(0)), 7), dst(src.size());
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), src.size());
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_CopyBytes)->Arg(1 << 20)->Arg(64 << 20);
