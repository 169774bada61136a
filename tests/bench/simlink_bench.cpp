// The simulator link's own cost: queuing a round of reads and dispatching the
// replies, against the in-process module (so the system's message and the other
// process are not in the figure). Beside it, the time to merely copy the bytes
// the round puts in the shared area.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "simlink/ipc_client.h"
#include "simlink/ipc_protocol.h"
#include "testing/fake_link_transport.h"

namespace {

using namespace tarmaq;

struct OpenLink {
    testing::FakeLinkTransport fake;
    LinkState link;
    LinkResult result = LinkResult::Ok;
    OpenLink() {
        fake.Server.Set_Aircraft({47.4490, -122.3093, 164, 1013.25});
        Link_Initialize(link, fake);
        if (!Link_Open(link, 6, result)) std::abort();
    }
    ~OpenLink() { Link_Close(link); }
};

size_t Round_Bytes(int64_t reads) { return static_cast<size_t>(reads) * (kIpcReadHeaderSize + 4) + kIpcEndMarkerSize; }

// N reads of 4 bytes, then one exchange.
void BM_LinkRound(benchmark::State& state) {
    OpenLink l;
    std::vector<int32_t> values(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        for (size_t i = 0; i < values.size(); ++i)
            Link_Read(l.link, kOffsetLatitude + 4 * static_cast<uint32_t>(i % 8), 4, &values[i], l.result);
        if (!Link_Process(l.link, l.result)) std::abort();
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Round_Bytes(state.range(0))));
}
BENCHMARK(BM_LinkRound)->Arg(1)->Arg(4)->Arg(64)->Arg(1625);

// The refresh loop's way: four reads, each with its own exchange.
void BM_LinkRefreshTick(benchmark::State& state) {
    OpenLink l;
    int32_t lat = 0, lon = 0, heading = 0;
    uint16_t pressure = 0;
    for (auto _ : state) {
        bool ok = Link_Read(l.link, kOffsetLatitude + 4, 4, &lat, l.result) && Link_Process(l.link, l.result) &&
                  Link_Read(l.link, kOffsetLongitude + 4, 4, &lon, l.result) && Link_Process(l.link, l.result) &&
                  Link_Read(l.link, kOffsetHeading, 4, &heading, l.result) && Link_Process(l.link, l.result) &&
                  Link_Read(l.link, kOffsetPressure, 2, &pressure, l.result) && Link_Process(l.link, l.result);
        if (!ok) std::abort();
        benchmark::DoNotOptimize(lat + lon + heading + pressure);
    }
}
BENCHMARK(BM_LinkRefreshTick);

// Baseline: copying the bytes of the same round once.
void BM_CopyRoundBytes(benchmark::State& state) {
    std::vector<uint8_t> src(Round_Bytes(state.range(0)), 7), dst(src.size());
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), src.size());
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * src.size()));
}
BENCHMARK(BM_CopyRoundBytes)->Arg(1)->Arg(4)->Arg(64)->Arg(1625);

}  // namespace
