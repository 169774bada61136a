// The simulator link over the real window message and shared memory, against
// the stand-in simulator running as a separate process: the open with its
// version check, reads of the aircraft, a write, and each of its fault modes.
#include <windows.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "simlink/ipc_client.h"
#include "simlink/ipc_protocol.h"
#include "standin_process.h"
#include "win32/fsuipc_transport.h"

namespace {

using tarmaq::LinkResult;
using tarmaq::wintest::Any_Module_Window;
using tarmaq::wintest::Standin;

struct Client {
    tarmaq::win32::FsuipcTransport transport;
    tarmaq::LinkState link;
    LinkResult result = LinkResult::Ok;
    Client() { tarmaq::Link_Initialize(link, transport); }
    ~Client() { tarmaq::Link_Close(link); }
    bool Open(uint32_t version = 6) { return tarmaq::Link_Open(link, version, result); }
    // One read and its exchange, as the refresh loop does it.
    bool Read(uint32_t offset, uint32_t size, void* dest) {
        return tarmaq::Link_Read(link, offset, size, dest, result) && tarmaq::Link_Process(link, result);
    }
};

TEST(SimLinkWine, OpensChecksVersionsReadsTheAircraftAndWrites) {
    Standin sim;
    ASSERT_TRUE(sim.Start(""));
    Client c;
    ASSERT_TRUE(c.Open(6)) << "result " << static_cast<int>(c.result);
    EXPECT_EQ(c.result, LinkResult::Ok);
    EXPECT_EQ(c.link.SimVersion, 6u);
    EXPECT_EQ(c.link.ModuleVersion, 0x30000000u);

    int32_t lat = 0, lon = 0, heading = 0;
    uint16_t pressure = 0;
    ASSERT_TRUE(c.Read(tarmaq::kOffsetLatitude + 4, 4, &lat));
    ASSERT_TRUE(c.Read(tarmaq::kOffsetLongitude + 4, 4, &lon));
    ASSERT_TRUE(c.Read(tarmaq::kOffsetHeading, 4, &heading));
    ASSERT_TRUE(c.Read(tarmaq::kOffsetPressure, 2, &pressure));
    EXPECT_NEAR(lat * 90.0 / 10001750, 47.4490, 1e-5);
    EXPECT_NEAR(lon * 360.0 / 4294967296.0, -122.3093, 1e-6);
    EXPECT_EQ(std::lrint(heading * 360.0 / 4294967296.0), 164);
    EXPECT_EQ(pressure, 16212);

    // A write, then the same bytes read back in the next exchange.
    const char note[8] = "Tarmaq!";
    char back[8] = {};
    ASSERT_TRUE(tarmaq::Link_Write(c.link, 0x66C0, sizeof note, note, c.result));
    ASSERT_TRUE(tarmaq::Link_Process(c.link, c.result));
    ASSERT_TRUE(c.Read(0x66C0, sizeof back, back));
    EXPECT_STREQ(back, "Tarmaq!");

    // Closing gives the atom and the shared area back.
    const std::string name = tarmaq::Ipc_Mapping_Name(GetCurrentProcessId());
    EXPECT_NE(GlobalFindAtomA(name.c_str()), 0);
    tarmaq::Link_Close(c.link);
    EXPECT_EQ(GlobalFindAtomA(name.c_str()), 0);
    HANDLE gone = OpenFileMappingA(FILE_MAP_READ, FALSE, name.c_str());
    EXPECT_EQ(gone, nullptr);
    if (gone) CloseHandle(gone);
    tarmaq::Link_Close(c.link);
}

TEST(SimLinkWine, WithoutTheSimulatorTheOpenFindsNoWindow) {
    for (int i = 0; i < 200 && Any_Module_Window(); ++i) Sleep(25);
    Client c;
    EXPECT_FALSE(c.Open());
    EXPECT_EQ(c.result, LinkResult::NoServerWindow);
    EXPECT_EQ(GlobalFindAtomA(tarmaq::Ipc_Mapping_Name(GetCurrentProcessId()).c_str()), 0);
}

TEST(SimLinkWine, FaultModesGiveTheirResults) {
    const struct {
        const char* options;
        const char* window_class;
        uint32_t requested;
        bool ok;
        LinkResult result;
    } cases[] = {
        {"--class UIPCMAIN", "UIPCMAIN", 6, true, LinkResult::Ok},
        {"--sim-version 7", "FS98MAIN", 6, false, LinkResult::WrongSimVersion},
        {"--sim-version 7", "FS98MAIN", 0, true, LinkResult::Ok},
        {"--fault bad-reply", "FS98MAIN", 6, false, LinkResult::BadReply},
        {"--fault garbage", "FS98MAIN", 6, false, LinkResult::MalformedReply},
        {"--fault no-marker", "FS98MAIN", 6, false, LinkResult::NoVersionAnswerFs98},
        {"--fault no-marker --class UIPCMAIN", "UIPCMAIN", 6, false, LinkResult::NoVersionAnswerUipc},
        {"--module-version 19980004", "FS98MAIN", 6, false, LinkResult::NoVersionAnswerFs98},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.options);
        Standin sim;
        ASSERT_TRUE(sim.Start(k.options, k.window_class));
        Client c;
        EXPECT_EQ(c.Open(k.requested), k.ok);
        EXPECT_EQ(c.result, k.result);
        EXPECT_EQ(tarmaq::Link_Is_Open(c.link), k.ok);
    }
}

TEST(SimLinkWine, ASimulatorThatNeverAnswersIsTriedTenTimes) {
    Standin sim;
    ASSERT_TRUE(sim.Start("--fault silent"));
    Client c;
    const DWORD start = GetTickCount();
    EXPECT_FALSE(c.Open());
    const DWORD elapsed = GetTickCount() - start;
    EXPECT_EQ(c.result, LinkResult::SendFailed);
    EXPECT_FALSE(tarmaq::Link_Is_Open(c.link));
    // Ten sends of 2000 ms with nine pauses of 100 ms between them.
    EXPECT_GE(elapsed, 20500u);
    EXPECT_LT(elapsed, 30000u);
}

TEST(SimLinkWine, ASimulatorThatEndsLeavesTheLinkFailingItsNextExchange) {
    Standin sim;
    ASSERT_TRUE(sim.Start("--exit-after 3"));
    Client c;
    ASSERT_TRUE(c.Open());  // exchange 1
    int32_t lat = 0;
    EXPECT_TRUE(c.Read(tarmaq::kOffsetLatitude + 4, 4, &lat));  // 2
    EXPECT_TRUE(c.Read(tarmaq::kOffsetLatitude + 4, 4, &lat));  // 3, its last
    DWORD code = 1;
    ASSERT_TRUE(sim.Ended_Within(10000, code));
    EXPECT_EQ(code, 0u);
    lat = 0;
    const DWORD start = GetTickCount();
    EXPECT_FALSE(c.Read(tarmaq::kOffsetLatitude + 4, 4, &lat));
    EXPECT_EQ(c.result, LinkResult::SendFailed);
    EXPECT_EQ(lat, 0);
    EXPECT_LT(GetTickCount() - start, 5000u);
    // A failed exchange leaves the link open; closing it is the caller's part.
    EXPECT_TRUE(tarmaq::Link_Is_Open(c.link));
}

TEST(SimLinkWine, AFaultCanWaitForALinkThatWorked) {
    Standin sim;
    ASSERT_TRUE(sim.Start("--fault bad-reply --fault-after 2"));
    Client c;
    ASSERT_TRUE(c.Open());  // exchange 1
    int32_t lat = 0;
    EXPECT_TRUE(c.Read(tarmaq::kOffsetLatitude + 4, 4, &lat));  // 2
    EXPECT_NE(lat, 0);
    lat = 0;
    EXPECT_FALSE(c.Read(tarmaq::kOffsetLatitude + 4, 4, &lat));
    EXPECT_EQ(c.result, LinkResult::BadReply);
    EXPECT_EQ(lat, 0);
}

}  // namespace
