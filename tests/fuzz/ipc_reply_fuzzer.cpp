// The reply area as the other process may leave it. The input's first byte
// gives the number of queued reads (low 3 bits) and whether a write goes first
// (bit 3); one byte per read gives its size (low 7 bits) and a null buffer (high
// bit); the rest is what the peer writes over the area after serving. The link
// must copy into nothing but the queued buffers, never more than their sizes,
// and end with Ok or MalformedReply (NothingQueued when nothing was). The same bytes are then served as a
// request area, which must not crash the server either.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "fuzz_seeds.h"
#include "simlink/ipc_client.h"
#include "simlink/ipc_protocol.h"
#include "testing/fake_link_transport.h"

namespace {

using namespace tarmaq;

constexpr size_t kGuard = 16;
constexpr uint8_t kGuardByte = 0xCC;

struct Fixture {
    testing::FakeLinkTransport fake;
    LinkState link;
    const uint8_t* spoil = nullptr;
    size_t spoil_size = 0;
    std::vector<uint8_t> served;  // the area as served, for the seeds

    Fixture() {
        fake.Server.Set_Aircraft({47.4490, -122.3093, 164, 1013.25});
        Link_Initialize(link, fake);
        LinkResult result;
        if (!Link_Open(link, 6, result)) std::abort();
        fake.After_Serve = [this](uint8_t* area, size_t size) {
            served.assign(area, area + size);
            if (spoil_size != 0) std::memcpy(area, spoil, std::min(spoil_size, size));
        };
    }
};

Fixture& The_Fixture() {
    static Fixture f;
    return f;
}

// Queues the reads the input asks for; returns the bytes the input spends.
size_t Queue(Fixture& f, const uint8_t* data, size_t size, std::vector<std::vector<uint8_t>>& buffers) {
    LinkResult result;
    const unsigned reads = data[0] & 7;
    if (data[0] & 8) {
        const uint32_t word = 0x12345678;
        if (!Link_Write(f.link, 0x66C0, 4, &word, result)) std::abort();
    }
    size_t used = 1;
    for (unsigned i = 0; i < reads && used < size; ++i, ++used) {
        const uint32_t n = data[used] & 0x7F;
        buffers.emplace_back(n + 2 * kGuard, kGuardByte);
        void* dest = (data[used] & 0x80) ? nullptr : buffers.back().data() + kGuard;
        if (!Link_Read(f.link, 0x0560 + 4 * i, n, dest, result)) std::abort();
    }
    return used;
}

std::vector<uint8_t> Seed(uint8_t head, std::vector<uint8_t> sizes, void (*spoil)(std::vector<uint8_t>&)) {
    Fixture& f = The_Fixture();
    std::vector<uint8_t> input{head};
    input.insert(input.end(), sizes.begin(), sizes.end());
    std::vector<std::vector<uint8_t>> buffers;
    Queue(f, input.data(), input.size(), buffers);
    const size_t queued = static_cast<size_t>(f.link.NextFree - f.link.ViewBase) + kIpcEndMarkerSize;
    f.spoil_size = 0;
    LinkResult result;
    Link_Process(f.link, result);
    std::vector<uint8_t> area(f.served.begin(), f.served.begin() + static_cast<long>(queued));
    spoil(area);
    input.insert(input.end(), area.begin(), area.end());
    return input;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Write_Seeds_If_Asked({
        // The four reads of a refresh, as served.
        Seed(4, {4, 4, 4, 2}, [](std::vector<uint8_t>&) {}),
        // A write first, a null buffer, and a read of size 0.
        Seed(8 | 3, {0x84, 0, 8}, [](std::vector<uint8_t>&) {}),
        // An unknown record type in the middle.
        Seed(3, {4, 4, 4}, [](std::vector<uint8_t>& a) { Ipc_Put_U32(&a[20], 0x7A7A); }),
        // A size that passes the end.
        Seed(2, {4, 4}, [](std::vector<uint8_t>& a) { Ipc_Put_U32(&a[28], 0xFFFFFFF0); }),
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    Fixture& f = The_Fixture();
    std::vector<std::vector<uint8_t>> buffers;
    const size_t used = Queue(f, data, size, buffers);
    f.spoil = data + used;
    f.spoil_size = size - used;
    const bool empty = f.link.NextFree == f.link.ViewBase;
    LinkResult result = LinkResult::Ok;
    const bool ok = Link_Process(f.link, result);
    if (ok != (result == LinkResult::Ok)) std::abort();
    if (!ok && result != (empty ? LinkResult::NothingQueued : LinkResult::MalformedReply)) std::abort();
    if (f.link.NextFree != f.link.ViewBase || !f.link.QueuedReads.empty()) std::abort();
    for (const auto& b : buffers)
        for (size_t i = 0; i < kGuard; ++i)
            if (b[i] != kGuardByte || b[b.size() - 1 - i] != kGuardByte) std::abort();

    std::vector<uint8_t> request(f.spoil, f.spoil + f.spoil_size);
    f.fake.Server.Serve(request.data(), request.size());
    return 0;
}
