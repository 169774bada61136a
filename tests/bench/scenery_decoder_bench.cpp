// Decoding generated scenery files of the size of large real ones, beside the
// time to merely copy the same bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "scenery/bgl_header.h"
#include "testing/scan_fixture.h"
#include "testing/scenery_generator.h"

namespace {

using namespace tarmaq;
using namespace tarmaq::testing;

constexpr double kDepLat = 46.24, kDepLon = 6.11;

// Several hundred airports, a few hubs with thousands of taxi points.
const std::vector<uint8_t>& Airport_Bytes() {
    static const std::vector<uint8_t> bytes = Generated_Airport_File({.Airports = 600, .BigAirports = 5, .BigTaxiPoints = 5000});
    return bytes;
}
constexpr int kBoundaryEntries = 3000;
const std::vector<uint8_t>& Boundary_Bytes() {
    static const std::vector<uint8_t> bytes =
        Generated_Boundary_File({.Groups = 10, .EntriesPerGroup = kBoundaryEntries / 10, .PointsPerEntry = 24}, kDepLat, kDepLon);
    return bytes;
}

void Copy(benchmark::State& state, const std::vector<uint8_t>& src) {
    std::vector<uint8_t> dst(src.size());
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), src.size());
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * src.size()));
}

void BM_CopyAirportFile(benchmark::State& state) { Copy(state, Airport_Bytes()); }
BENCHMARK(BM_CopyAirportFile);

void BM_DecodeAirportFile(benchmark::State& state) {
    ScanFixture fixture;
    fixture.Build_Mode();
    fixture.File.Assign(Airport_Bytes());
    int64_t airports = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fixture.State.AirportDb.Release();
        fixture.State.AirportDbCount = 0;
        state.ResumeTiming();
        Read_Bgl_Header(fixture.Context());
        airports += fixture.State.AirportDbCount;
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Airport_Bytes().size()));
    state.counters["airports"] = benchmark::Counter(static_cast<double>(airports), benchmark::Counter::kIsRate);
    state.counters["file_MB"] = static_cast<double>(Airport_Bytes().size()) / 1e6;
}
BENCHMARK(BM_DecodeAirportFile)->Unit(benchmark::kMillisecond);

void BM_CopyBoundaryFile(benchmark::State& state) { Copy(state, Boundary_Bytes()); }
BENCHMARK(BM_CopyBoundaryFile);

// Decode mode around two airports, one of which every tenth box holds.
void Decode_Boundaries(benchmark::State& state, const std::vector<uint8_t>& bytes) {
    ScanFixture fixture;
    fixture.Search_Mode(kDepLat, kDepLon, 43.66, 7.21);
    fixture.File.Assign(bytes);
    for (auto _ : state) {
        state.PauseTiming();
        fixture.State.DepartureAirspaces = {};
        fixture.State.DestinationAirspaces = {};
        state.ResumeTiming();
        Read_Bgl_Header(fixture.Context());
        benchmark::DoNotOptimize(fixture.State.DepartureAirspaces.Count);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
    state.counters["entries"] = benchmark::Counter(static_cast<double>(state.iterations()) * kBoundaryEntries, benchmark::Counter::kIsRate);
    state.counters["taken"] = fixture.State.DepartureAirspaces.Count;
    state.counters["file_MB"] = static_cast<double>(bytes.size()) / 1e6;
}

void BM_DecodeBoundaryFile(benchmark::State& state) { Decode_Boundaries(state, Boundary_Bytes()); }
BENCHMARK(BM_DecodeBoundaryFile)->Unit(benchmark::kMillisecond);

void BM_ListBoundaryFile(benchmark::State& state) {
    ScanFixture fixture;
    fixture.Build_Mode();
    fixture.File.Assign(Boundary_Bytes());
    for (auto _ : state) {
        fixture.State.AirspaceFileListCount = 0;
        Read_Bgl_Header(fixture.Context());
    }
}
BENCHMARK(BM_ListBoundaryFile);

// Every group's walk runs on to the end of the section: with thousands of
// small groups the later walks must not read the whole rest again.
void BM_DecodeBoundaryFileOfSmallGroups(benchmark::State& state) {
    static const std::vector<uint8_t> bytes =
        Generated_Boundary_File({.Groups = kBoundaryEntries, .EntriesPerGroup = 1, .PointsPerEntry = 24}, kDepLat, kDepLon);
    Decode_Boundaries(state, bytes);
}
BENCHMARK(BM_DecodeBoundaryFileOfSmallGroups)->Unit(benchmark::kMillisecond);

}  // namespace
