// The simulator link against an in-process interface module: the open and its
// version handshake, queuing, the exchange, every result code, and a peer that
// spoils the reply area.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "simlink/ipc_client.h"
#include "simlink/ipc_protocol.h"
#include "testing/fake_link_transport.h"

namespace tarmaq {
namespace {

using testing::FakeLinkTransport;

struct Link {
    FakeLinkTransport fake;
    LinkState link;
    LinkResult result = LinkResult::Ok;

    Link() {
        fake.Server.Set_Aircraft({47.4490, -122.3093, 164.0, 1013.25});
        Link_Initialize(link, fake);
    }
    ~Link() { Link_Close(link); }
    bool Open(uint32_t version = 6) { return Link_Open(link, version, result); }
    bool Read(uint32_t offset, uint32_t size, void* dest) { return Link_Read(link, offset, size, dest, result); }
    bool Write(uint32_t offset, uint32_t size, const void* src) { return Link_Write(link, offset, size, src, result); }
    bool Process() { return Link_Process(link, result); }
    size_t Queued() const { return static_cast<size_t>(link.NextFree - link.ViewBase); }
};

// Nothing the link made is left behind.
void Expect_Closed_And_Released(const Link& l) {
    EXPECT_FALSE(Link_Is_Open(l.link));
    EXPECT_EQ(l.link.NextFree, nullptr);
    EXPECT_EQ(l.link.MappingAtom, 0);
    EXPECT_EQ(l.link.MappingHandle, 0u);
    EXPECT_EQ(l.fake.Live_Atoms(), 0);
    EXPECT_EQ(l.fake.Live_Mappings(), 0);
    EXPECT_EQ(l.fake.Live_Views(), 0);
}

TEST(SimLink, OpenFindsTheModuleNamesTheAreaAndChecksVersionsInOneExchange) {
    Link l;
    l.fake.ProcessId = 0x1A4;
    ASSERT_TRUE(l.Open(6));
    EXPECT_EQ(l.result, LinkResult::Ok);
    EXPECT_TRUE(Link_Is_Open(l.link));
    EXPECT_EQ(l.fake.Classes_Looked_For, (std::vector<std::string>{"UIPCMAIN", "FS98MAIN"}));
    EXPECT_EQ(l.fake.Last_Mapping_Name, "FSASMLIB:IPC:1A4:1");
    EXPECT_EQ(l.link.ServerWindow, FakeLinkTransport::kWindow);
    EXPECT_EQ(l.link.IpcMessage, FakeLinkTransport::kMessage);
    // The atom travels sign-extended, as it is stored.
    EXPECT_EQ(l.link.MappingAtom, static_cast<int32_t>(0xFFFFC000));
    EXPECT_EQ(l.fake.Last_Wparam, static_cast<uintptr_t>(static_cast<intptr_t>(-0x4000)));
    EXPECT_EQ(l.fake.Last_Timeout, 2000u);
    EXPECT_EQ(l.fake.Sends, 1);
    EXPECT_EQ(l.fake.Sleeps, std::vector<uint32_t>{100});
    EXPECT_EQ(l.link.ModuleVersion, 0x30000000u);
    EXPECT_EQ(l.link.SimVersion, 6u);  // the marker is dropped
    EXPECT_EQ(l.fake.Server.Client_Version_Writes(), 1);
    EXPECT_EQ(l.fake.Server.Client_Version_Word(), 0);
    EXPECT_EQ(l.Queued(), 0u);
}

TEST(SimLink, MappingNameIsUpperCaseHexWithoutLeadingZeros) {
    EXPECT_EQ(Ipc_Mapping_Name(0), "FSASMLIB:IPC:0:1");
    EXPECT_EQ(Ipc_Mapping_Name(0x1a4), "FSASMLIB:IPC:1A4:1");
    EXPECT_EQ(Ipc_Mapping_Name(0xFFFFFFFF), "FSASMLIB:IPC:FFFFFFFF:1");
    EXPECT_LE(Ipc_Mapping_Name(0xFFFFFFFF).size(), 23u);
}

struct OpenCase {
    const char* name;
    std::function<void(FakeLinkTransport&)> setup;
    uint32_t requested;
    bool ok;
    LinkResult result;
    int sends;
};

TEST(SimLink, OpenOutcomes) {
    const OpenCase cases[] = {
        {"found as UIPCMAIN", [](auto& f) { f.WindowClass = "UIPCMAIN"; }, 6, true, LinkResult::Ok, 1},
        {"any version accepted", [](auto& f) { f.Server.SimVersion = 7; }, 0, true, LinkResult::Ok, 1},
        {"other simulator", [](auto& f) { f.Server.SimVersion = 7; }, 6, false, LinkResult::WrongSimVersion, 1},
        {"no window", [](auto& f) { f.WindowClass = ""; }, 6, false, LinkResult::NoServerWindow, 0},
        {"no message", [](auto& f) { f.RegisterFails = true; }, 6, false, LinkResult::RegisterMessageFailed, 0},
        {"no atom", [](auto& f) { f.AtomFails = true; }, 6, false, LinkResult::AtomFailed, 0},
        {"no mapping", [](auto& f) { f.MappingFails = true; }, 6, false, LinkResult::CreateMappingFailed, 0},
        {"name taken", [](auto& f) { f.Create_Foreign_Mapping("FSASMLIB:IPC:1A4:1"); }, 6, false,
         LinkResult::CreateMappingFailed, 0},
        {"no view", [](auto& f) { f.MapFails = true; }, 6, false, LinkResult::MapViewFailed, 0},
        {"no marker, FS98MAIN", [](auto& f) { f.Server.Fault = IpcServerFault::NoMarker; }, 0, false,
         LinkResult::NoVersionAnswerFs98, 1},
        {"no marker, UIPCMAIN",
         [](auto& f) {
             f.WindowClass = "UIPCMAIN";
             f.Server.Fault = IpcServerFault::NoMarker;
         },
         0, false, LinkResult::NoVersionAnswerUipc, 1},
        {"module too old", [](auto& f) { f.Server.ModuleVersion = 0x19980004; }, 0, false,
         LinkResult::NoVersionAnswerFs98, 1},
        {"module negative", [](auto& f) { f.Server.ModuleVersion = 0x80000000; }, 0, false,
         LinkResult::NoVersionAnswerFs98, 1},
        {"module silent: five passes", [](auto& f) { f.Server.ModuleVersion = 0; }, 0, false,
         LinkResult::NoVersionAnswerFs98, 5},
        {"bad reply", [](auto& f) { f.Server.Fault = IpcServerFault::BadReply; }, 6, false, LinkResult::BadReply, 1},
        {"garbage records", [](auto& f) { f.Server.Fault = IpcServerFault::GarbageTypes; }, 6, false,
         LinkResult::MalformedReply, 1},
        {"never answers", [](auto& f) { f.SendsTimingOut = -1; }, 6, false, LinkResult::SendFailed, 10},
        {"fails without an error code",
         [](auto& f) {
             f.SendsTimingOut = -1;
             f.TimeoutError = 0;
         },
         6, false, LinkResult::SendFailedNoError, 10},
        {"answers at the tenth send", [](auto& f) { f.SendsTimingOut = 9; }, 6, true, LinkResult::Ok, 10},
    };
    for (const OpenCase& c : cases) {
        SCOPED_TRACE(c.name);
        Link l;
        c.setup(l.fake);
        EXPECT_EQ(l.Open(c.requested), c.ok);
        EXPECT_EQ(l.result, c.result);
        EXPECT_EQ(l.fake.Sends, c.sends);
        if (!c.ok) Expect_Closed_And_Released(l);
    }
}

TEST(SimLink, NoWindowCreatesNothing) {
    Link l;
    l.fake.WindowClass = "";
    EXPECT_FALSE(l.Open());
    EXPECT_EQ(l.result, LinkResult::NoServerWindow);
    EXPECT_EQ(l.fake.Atoms_Added, 0);
    EXPECT_EQ(l.fake.Mappings_Created, 0);
    EXPECT_EQ(l.fake.Views_Mapped, 0);
}

TEST(SimLink, WithoutTransportTheLinkNeverOpens) {
    LinkState link;
    LinkResult result = LinkResult::Ok;
    EXPECT_FALSE(Link_Open(link, 6, result));
    EXPECT_EQ(result, LinkResult::NoServerWindow);
    Link_Close(link);
}

TEST(SimLink, VersionHandshakeStopsAtTheFirstPassThatAnswersBoth) {
    Link l;
    l.fake.Server.ModuleVersion = 0;
    int served = 0;
    l.fake.After_Serve = [&](uint8_t*, size_t) {
        if (++served == 3) l.fake.Server.ModuleVersion = 0x19980005;
    };
    ASSERT_TRUE(l.Open());
    // The answer of the third exchange arrives with the fourth.
    EXPECT_EQ(l.fake.Sends, 4);
    EXPECT_EQ(l.fake.Sleeps, std::vector<uint32_t>(4, 100));
    EXPECT_EQ(l.fake.Server.Client_Version_Writes(), 4);
}

TEST(SimLink, TimedOutSendsAreTriedTenTimesWithPausesBetween) {
    Link l;
    ASSERT_TRUE(l.Open());
    l.fake.Sleeps.clear();
    l.fake.SendsTimingOut = -1;
    int32_t lat = 0;
    ASSERT_TRUE(l.Read(kOffsetLatitude + 4, 4, &lat));
    EXPECT_FALSE(l.Process());
    EXPECT_EQ(l.result, LinkResult::SendFailed);
    EXPECT_EQ(l.fake.Sends, 11);
    EXPECT_EQ(l.fake.Sleeps, std::vector<uint32_t>(9, 100));
    EXPECT_EQ(lat, 0);
    // The queue is empty and the link still open.
    EXPECT_TRUE(Link_Is_Open(l.link));
    EXPECT_FALSE(l.Process());
    EXPECT_EQ(l.result, LinkResult::NothingQueued);
}

TEST(SimLink, SecondOpenWhileOpenLeavesTheLinkAsItWas) {
    Link l;
    ASSERT_TRUE(l.Open());
    const LinkState before = l.link;
    EXPECT_FALSE(l.Open());
    EXPECT_EQ(l.result, LinkResult::AlreadyOpen);
    EXPECT_EQ(l.link.ViewBase, before.ViewBase);
    EXPECT_EQ(l.link.MappingAtom, before.MappingAtom);
    EXPECT_EQ(l.link.MappingHandle, before.MappingHandle);
    EXPECT_EQ(l.link.ServerWindow, before.ServerWindow);
    EXPECT_EQ(l.fake.Sends, 1);
    EXPECT_EQ(l.fake.Live_Atoms(), 1);
    int32_t lat = 0;
    ASSERT_TRUE(l.Read(kOffsetLatitude + 4, 4, &lat));
    ASSERT_TRUE(l.Process());
    EXPECT_EQ(lat, 5273033);  // 47.4490 degrees × 10001750 / 90, whole part
}

TEST(SimLink, EveryOperationNeedsAnOpenLink) {
    Link l;
    uint32_t v = 0;
    EXPECT_FALSE(l.Read(0x3304, 4, &v));
    EXPECT_EQ(l.result, LinkResult::NotOpen);
    l.result = LinkResult::Ok;
    EXPECT_FALSE(l.Write(0x330A, 2, &v));
    EXPECT_EQ(l.result, LinkResult::NotOpen);
    l.result = LinkResult::Ok;
    EXPECT_FALSE(l.Process());
    EXPECT_EQ(l.result, LinkResult::NotOpen);
    EXPECT_EQ(l.fake.Sends, 0);
}

TEST(SimLink, ARoundOfReadsAndAWriteTravelsInOneExchange) {
    Link l;
    ASSERT_TRUE(l.Open());
    const uint8_t note[8] = {'T', 'a', 'r', 'm', 'a', 'q', '!', 0};
    int32_t lat = 0, lon = 0, heading = 0;
    uint16_t pressure = 0;
    ASSERT_TRUE(l.Write(0x66C0, sizeof note, note));
    ASSERT_TRUE(l.Read(kOffsetLatitude + 4, 4, &lat));
    ASSERT_TRUE(l.Read(kOffsetLongitude + 4, 4, &lon));
    ASSERT_TRUE(l.Read(kOffsetHeading, 4, &heading));
    ASSERT_TRUE(l.Read(kOffsetPressure, 2, &pressure));
    EXPECT_EQ(l.Queued(), 12u + 8 + 3 * 20 + 18);
    ASSERT_TRUE(l.Process());
    EXPECT_EQ(l.result, LinkResult::Ok);
    EXPECT_EQ(l.fake.Sends, 2);
    EXPECT_NEAR(lat * 90.0 / 10001750, 47.4490, 1e-5);
    EXPECT_NEAR(lon * 360.0 / 4294967296.0, -122.3093, 1e-6);
    EXPECT_NEAR(heading * 360.0 / 4294967296.0, 164.0, 1e-6);
    EXPECT_EQ(pressure, 16212);
    EXPECT_EQ(std::memcmp(&l.fake.Server.Space()[0x66C0], note, sizeof note), 0);

    // A written value reads back in the next exchange.
    uint8_t back[8] = {};
    ASSERT_TRUE(l.Read(0x66C0, 8, back));
    ASSERT_TRUE(l.Process());
    EXPECT_EQ(std::memcmp(back, note, sizeof note), 0);
}

TEST(SimLink, ReadOfSizeZeroQueuesOnlyItsHeader) {
    Link l;
    ASSERT_TRUE(l.Open());
    uint32_t untouched = 0xA5A5A5A5, version = 0;
    ASSERT_TRUE(l.Read(0x3304, 0, &untouched));
    EXPECT_EQ(l.Queued(), 16u);
    ASSERT_TRUE(l.Read(0x3304, 4, &version));
    ASSERT_TRUE(l.Process());
    EXPECT_EQ(untouched, 0xA5A5A5A5u);
    EXPECT_EQ(version, 0x30000000u);
}

TEST(SimLink, ReadIntoNullIsSteppedOverAndTheWalkGoesOn) {
    Link l;
    ASSERT_TRUE(l.Open());
    uint32_t module = 0, sim = 0;
    ASSERT_TRUE(l.Read(0x3304, 4, &module));
    ASSERT_TRUE(l.Read(0x3304, 4, nullptr));
    ASSERT_TRUE(l.Read(0x3308, 4, &sim));
    ASSERT_TRUE(l.Process());
    EXPECT_EQ(module, 0x30000000u);
    EXPECT_EQ(sim, 0xFADE0006u);
}

TEST(SimLink, WriteWithoutSourceIsRefused) {
    Link l;
    ASSERT_TRUE(l.Open());
    EXPECT_FALSE(l.Write(0x66C0, 4, nullptr));
    EXPECT_EQ(l.result, LinkResult::NoWriteSource);
    EXPECT_EQ(l.Queued(), 0u);
    EXPECT_TRUE(l.Write(0x66C0, 0, nullptr));  // nothing to copy
    EXPECT_EQ(l.Queued(), 12u);
}

TEST(SimLink, RequestsPastTheCapacityAreRefusedAndEarlierOnesStay) {
    Link l;
    ASSERT_TRUE(l.Open());
    uint32_t module = 0;
    ASSERT_TRUE(l.Read(0x3304, 4, &module));  // 20 bytes queued
    std::vector<uint8_t> big(kIpcAreaCapacity);
    // used + end marker + header + size may reach 32512 but not pass it.
    const uint32_t read_room = kIpcAreaCapacity - 20 - 4 - 16;
    const uint32_t write_room = kIpcAreaCapacity - 20 - 4 - 12;
    for (uint32_t size : {read_room + 1, 0xFFFFFFFFu, 0xFFFFFFF0u}) {
        EXPECT_FALSE(l.Read(0x4000, size, big.data()));
        EXPECT_EQ(l.result, LinkResult::RequestTooLarge);
    }
    for (uint32_t size : {write_room + 1, 0xFFFFFFFFu}) {
        EXPECT_FALSE(l.Write(0x4000, size, big.data()));
        EXPECT_EQ(l.result, LinkResult::RequestTooLarge);
    }
    EXPECT_EQ(l.Queued(), 20u);
    ASSERT_TRUE(l.Write(0x4000, write_room, big.data()));
    EXPECT_EQ(l.Queued() + 4, kIpcAreaCapacity);
    EXPECT_FALSE(l.Read(0x4000, 0, nullptr));
    ASSERT_TRUE(l.Process());
    EXPECT_EQ(module, 0x30000000u);

    ASSERT_TRUE(l.Read(0x4000, read_room + 20, big.data()));
    EXPECT_EQ(l.Queued() + 4, kIpcAreaCapacity);
    EXPECT_TRUE(l.Process());
}

TEST(SimLink, NothingQueuedSendsNothing) {
    Link l;
    ASSERT_TRUE(l.Open());
    EXPECT_FALSE(l.Process());
    EXPECT_EQ(l.result, LinkResult::NothingQueued);
    EXPECT_EQ(l.fake.Sends, 1);
}

TEST(SimLink, ReplyWordOtherThanOneLeavesEveryBufferAndEmptiesTheQueue) {
    Link l;
    ASSERT_TRUE(l.Open());
    l.fake.Server.Fault = IpcServerFault::BadReply;
    uint32_t a = 0xA5A5A5A5, b = 0x5A5A5A5A;
    ASSERT_TRUE(l.Read(0x3304, 4, &a));
    ASSERT_TRUE(l.Read(0x3308, 4, &b));
    EXPECT_FALSE(l.Process());
    EXPECT_EQ(l.result, LinkResult::BadReply);
    EXPECT_EQ(a, 0xA5A5A5A5u);
    EXPECT_EQ(b, 0x5A5A5A5Au);
    EXPECT_TRUE(Link_Is_Open(l.link));
    EXPECT_FALSE(l.Process());
    EXPECT_EQ(l.result, LinkResult::NothingQueued);
}

// Three reads of 4 bytes: records at 0, 20 and 40, the end marker at 60.
struct SpoiledCase {
    const char* name;
    std::function<void(uint8_t*)> spoil;
    bool ok;
    std::array<uint32_t, 3> expected;
};

TEST(SimLink, SpoiledReplyAreas) {
    constexpr uint32_t kUntouched = 0xEEEEEEEE;
    const uint32_t m = 0x30000000, s = 0xFADE0006;
    auto put = [](uint8_t* area, size_t at, uint32_t v) { Ipc_Put_U32(area + at, v); };
    const SpoiledCase cases[] = {
        {"as served", [](uint8_t*) {}, true, {m, s, m}},
        {"unknown type first", [&](uint8_t* a) { put(a, 0, 7); }, false, {kUntouched, kUntouched, kUntouched}},
        {"unknown type second", [&](uint8_t* a) { put(a, 20, 0x10003); }, false, {m, kUntouched, kUntouched}},
        // Only the low 16 bits name the type.
        {"high half of the type ignored", [&](uint8_t* a) { put(a, 20, 0xFFFF0001); }, true, {m, s, m}},
        {"end marker becomes a read passing the end", [&](uint8_t* a) { put(a, 60, 1); }, false, {m, s, m}},
        {"size passing the end", [&](uint8_t* a) { put(a, 28, 0xFFFFFFF0); }, false, {m, kUntouched, kUntouched}},
        {"size one past the end", [&](uint8_t* a) { put(a, 48, 4 + 4 + 1); }, false, {m, s, kUntouched}},
        // A bigger size swallows the next record: the walk lands on the third
        // in step again, but neither the first (its size differs) nor the
        // second was answered.
        {"size swallows the next record", [&](uint8_t* a) { put(a, 8, 24); }, false, {kUntouched, kUntouched, m}},
        {"read becomes a write", [&](uint8_t* a) { put(a, 20, 2); }, false, {m, kUntouched, kUntouched}},
        {"size zero", [&](uint8_t* a) { put(a, 28, 0); }, false, {m, kUntouched, kUntouched}},
        // Out of step onto a zero word read as the end marker.
        {"size zero over zeroed data",
         [&](uint8_t* a) {
             put(a, 28, 0);
             put(a, 36, 0);
         },
         false,
         {m, kUntouched, kUntouched}},
        // In step to the end marker, but the last read is not answered.
        {"last read becomes a write of its length",
         [&](uint8_t* a) {
             put(a, 40, 2);
             put(a, 48, 8);
         },
         false,
         {m, s, kUntouched}},
        {"walk ends early", [&](uint8_t* a) { put(a, 20, 0); }, false, {m, kUntouched, kUntouched}},
        {"walk ends at once", [&](uint8_t* a) { put(a, 0, 0); }, false, {kUntouched, kUntouched, kUntouched}},
    };
    for (const SpoiledCase& c : cases) {
        SCOPED_TRACE(c.name);
        Link l;
        ASSERT_TRUE(l.Open());
        std::array<uint32_t, 5> buffers;  // guards on both sides of the three read buffers
        buffers.fill(kUntouched);
        ASSERT_TRUE(l.Read(0x3304, 4, &buffers[1]));
        ASSERT_TRUE(l.Read(0x3308, 4, &buffers[2]));
        ASSERT_TRUE(l.Read(0x3304, 4, &buffers[3]));
        l.fake.After_Serve = [&](uint8_t* area, size_t) { c.spoil(area); };
        l.result = LinkResult::Ok;
        EXPECT_EQ(l.Process(), c.ok);
        EXPECT_EQ(l.result, c.ok ? LinkResult::Ok : LinkResult::MalformedReply);
        EXPECT_EQ(buffers[0], kUntouched);
        EXPECT_EQ(buffers[4], kUntouched);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(buffers[i + 1], c.expected[i]) << "buffer " << i;
    }
}

TEST(SimLink, DestinationFieldsRewrittenByThePeerAreNeverFollowed) {
    Link l;
    ASSERT_TRUE(l.Open());
    uint32_t victim = 0x11111111;
    uint32_t module = 0, sim = 0;
    ASSERT_TRUE(l.Read(0x3304, 4, &module));
    ASSERT_TRUE(l.Read(0x3304, 4, nullptr));
    ASSERT_TRUE(l.Read(0x3308, 4, &sim));
    // The peer sees tokens, not addresses: non-zero only where there is a buffer.
    EXPECT_EQ(Ipc_Get_U32(l.link.ViewBase + 12), 1u);
    EXPECT_EQ(Ipc_Get_U32(l.link.ViewBase + 20 + 12), 0u);
    EXPECT_EQ(Ipc_Get_U32(l.link.ViewBase + 40 + 12), 3u);
    const auto victim_low = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&victim));
    l.fake.After_Serve = [&](uint8_t* area, size_t) {
        Ipc_Put_U32(area + 12, victim_low);
        Ipc_Put_U32(area + 20 + 12, victim_low);
        Ipc_Put_U32(area + 40 + 12, 0);
    };
    ASSERT_TRUE(l.Process());
    EXPECT_EQ(victim, 0x11111111u);
    EXPECT_EQ(module, 0x30000000u);
    EXPECT_EQ(sim, 0xFADE0006u);
}

TEST(SimLink, CloseReleasesEverythingAndIsSafeTwiceOrBeforeAnyOpen) {
    {
        Link never_opened;
        Link_Close(never_opened.link);
        Link_Close(never_opened.link);
        Expect_Closed_And_Released(never_opened);
    }
    Link l;
    ASSERT_TRUE(l.Open());
    EXPECT_EQ(l.fake.Live_Atoms(), 1);
    EXPECT_EQ(l.fake.Live_Mappings(), 1);
    EXPECT_EQ(l.fake.Live_Views(), 1);
    uint32_t v = 0;
    ASSERT_TRUE(l.Read(0x3304, 4, &v));
    Link_Close(l.link);
    Expect_Closed_And_Released(l);
    EXPECT_EQ(l.link.ServerWindow, 0u);
    EXPECT_EQ(l.link.IpcMessage, 0u);
    EXPECT_TRUE(l.link.QueuedReads.empty());
    Link_Close(l.link);
    Expect_Closed_And_Released(l);
    EXPECT_FALSE(l.Process());
    EXPECT_EQ(l.result, LinkResult::NotOpen);
    // It opens again, under the same name.
    Link_Initialize(l.link, l.fake);
    EXPECT_TRUE(l.Open());
    EXPECT_EQ(l.fake.Atoms_Added, 2);
}

}  // namespace
}  // namespace tarmaq
