// Writing and reading all_fs_airports.dat for a world-sized database, each
// beside the time to merely write or read the same number of bytes.
#include <benchmark/benchmark.h>

#include <cstring>

#include "database/database_files.h"
#include "database/run_pieces.h"
#include "io/file_io.h"
#include "testing/synthetic_database.h"
#include "testing/temp_folder.h"
#include "plain_read.h"

namespace {

using namespace tarmaq;

constexpr int32_t kAirports = 24000;

struct WorldDb {
    std::vector<AirportRecord> Db = testing::Synthetic_Airport_Db({.AirportCount = kAirports, .LargeAirportCount = 300, .Seed = 1});
    std::vector<uint8_t> Bytes = Encode_Airport_Db(Db, kAirports);
    testing::TempFolder Folder;
    std::string DbPath = Folder.File(kDatabaseFileName);
    std::string RawPath = Folder.File("raw.bin");
};

WorldDb& World() {
    static WorldDb world;
    return world;
}

void Set_Bytes(benchmark::State& state) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(World().Bytes.size()));
    state.counters["MB"] = static_cast<double>(World().Bytes.size()) / 1e6;
}

void BM_WriteAirportDb(benchmark::State& state) {
    WorldDb& w = World();
    for (auto _ : state) {
        if (!Write_Airport_Db(w.DbPath, w.Db, kAirports)) state.SkipWithError("write failed");
    }
    Set_Bytes(state);
}
BENCHMARK(BM_WriteAirportDb)->Unit(benchmark::kMillisecond);

void BM_WriteRawBytes(benchmark::State& state) {
    WorldDb& w = World();
    std::vector<uint8_t> raw(w.Bytes.size(), 0x5A);
    for (auto _ : state) {
        if (!Write_Whole_File(w.RawPath, raw)) state.SkipWithError("write failed");
    }
    Set_Bytes(state);
}
BENCHMARK(BM_WriteRawBytes)->Unit(benchmark::kMillisecond);

void BM_ReadAirportDb(benchmark::State& state) {
    WorldDb& w = World();
    Write_Airport_Db(w.DbPath, w.Db, kAirports);
    AirportDb db;
    for (auto _ : state) {
        int32_t count = kAirports;
        if (Read_Airport_Db(w.DbPath, count, db) != DbReadResult::Ok) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(&db);
    }
    Set_Bytes(state);
}
BENCHMARK(BM_ReadAirportDb)->Unit(benchmark::kMillisecond);

void BM_ReadRawBytes(benchmark::State& state) {
    WorldDb& w = World();
    Write_Airport_Db(w.DbPath, w.Db, kAirports);
    bench::PlainReader reader;
    for (auto _ : state) {
        if (reader.Whole(w.DbPath) < 0) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(reader.Buffer());
    }
    Set_Bytes(state);
}
BENCHMARK(BM_ReadRawBytes)->Unit(benchmark::kMillisecond);

// The same work without the file: the record codec alone, beside a plain copy.
void BM_EncodeAirportDb(benchmark::State& state) {
    WorldDb& w = World();
    for (auto _ : state) {
        std::vector<uint8_t> bytes = Encode_Airport_Db(w.Db, kAirports);
        benchmark::DoNotOptimize(bytes.data());
    }
    Set_Bytes(state);
}
BENCHMARK(BM_EncodeAirportDb)->Unit(benchmark::kMillisecond);

void BM_DecodeAirportDb(benchmark::State& state) {
    WorldDb& w = World();
    std::vector<AirportRecord> db;
    for (auto _ : state) {
        int32_t count = kAirports;
        if (Decode_Airport_Db(w.Bytes, count, db) != DbReadResult::Ok) state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(db.data());
    }
    Set_Bytes(state);
}
BENCHMARK(BM_DecodeAirportDb)->Unit(benchmark::kMillisecond);

// The normal start's check of the image, which builds no record: in one walk
// (pieces 1), and in as many stretches side by side as a normal start takes
// (pieces 0).
void BM_IndexAirportDb(benchmark::State& state) {
    WorldDb& w = World();
    const unsigned pieces = state.range(0) > 0 ? static_cast<unsigned>(state.range(0))
                                               : Pieces_For(w.Bytes.size(), kIndexStretchBytes);
    std::vector<size_t> starts;
    for (auto _ : state) {
        int32_t count = kAirports;
        if (Index_Airport_Db(w.Bytes.data(), w.Bytes.size(), count, starts, pieces) != DbReadResult::Ok)
            state.SkipWithError("index failed");
        benchmark::DoNotOptimize(starts.data());
    }
    state.counters["pieces"] = pieces;
    Set_Bytes(state);
}
BENCHMARK(BM_IndexAirportDb)->ArgName("pieces")->Arg(1)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_CopyDbBytes(benchmark::State& state) {
    WorldDb& w = World();
    for (auto _ : state) {
        std::vector<uint8_t> copy(w.Bytes.size());
        std::memcpy(copy.data(), w.Bytes.data(), copy.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    Set_Bytes(state);
}
BENCHMARK(BM_CopyDbBytes)->Unit(benchmark::kMillisecond);

}  // namespace
