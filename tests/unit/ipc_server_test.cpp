// The interface module's side of the protocol on a plain byte area: values at
// their offsets as the simulator encodes them, writes kept, faults on request,
// and request areas it does not understand.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "io/binary_stream.h"
#include "simlink/ipc_protocol.h"
#include "simlink/ipc_server.h"

namespace tarmaq {
namespace {

// A request area as a client packs it.
struct Requests {
    ByteWriter w;
    Requests& Read(uint32_t offset, uint32_t size) {
        w.U32(1);
        w.U32(offset);
        w.U32(size);
        w.U32(0);
        w.Zeros(size);
        return *this;
    }
    Requests& Write(uint32_t offset, const std::vector<uint8_t>& data) {
        w.U32(2);
        w.U32(offset);
        w.U32(static_cast<uint32_t>(data.size()));
        w.Raw(data.data(), data.size());
        return *this;
    }
    std::vector<uint8_t> Area(size_t size = kIpcAreaSize) {
        std::vector<uint8_t> a = w.Bytes;
        a.resize(std::max(size, a.size() + 4), 0);
        return a;
    }
};

int32_t I32_At(const std::vector<uint8_t>& a, size_t at) {
    int32_t v;
    std::memcpy(&v, &a[at], 4);
    return v;
}

struct AircraftCase {
    AircraftSample sample;
    int32_t lat_high, lon_high, heading;
    uint16_t pressure;
};

TEST(IpcServer, AircraftValuesAreEncodedAsTheSimulatorDoes) {
    const AircraftCase cases[] = {
        {{90, 90, 0, 1013.25}, 10001750, 0x40000000, 0, 16212},
        {{-90, -90, 180, 1013.25}, -10001750, static_cast<int32_t>(0xC0000000), static_cast<int32_t>(0x80000000),
         16212},
        {{47.4490, -122.3093, 360, 900}, 5273033, -1459206788, 0, 14400},
        {{0, 0, 90, 0}, 0, 0, 0x40000000, 0},
    };
    for (const AircraftCase& c : cases) {
        IpcServer server;
        server.Set_Aircraft(c.sample);
        std::vector<uint8_t> area = Requests{}
                                        .Read(kOffsetLatitude + 4, 4)
                                        .Read(kOffsetLongitude + 4, 4)
                                        .Read(kOffsetHeading, 4)
                                        .Read(kOffsetPressure, 2)
                                        .Area();
        ASSERT_EQ(server.Serve(area.data(), area.size()), kIpcReplySuccess);
        EXPECT_EQ(I32_At(area, 16), c.lat_high);
        EXPECT_EQ(I32_At(area, 36), c.lon_high);
        EXPECT_EQ(I32_At(area, 56), c.heading);
        uint16_t p;
        std::memcpy(&p, &area[76], 2);
        EXPECT_EQ(p, c.pressure);
    }
}

TEST(IpcServer, FullPositionWordsCarryTheFraction) {
    IpcServer server;
    server.Set_Aircraft({47.4490, -122.3093, 0, 1013});
    std::vector<uint8_t> area = Requests{}.Read(kOffsetLatitude, 8).Read(kOffsetLongitude, 8).Area();
    ASSERT_EQ(server.Serve(area.data(), area.size()), kIpcReplySuccess);
    int64_t lat, lon;
    std::memcpy(&lat, &area[16], 8);
    std::memcpy(&lon, &area[40], 8);
    EXPECT_NEAR(static_cast<double>(lat) * 90.0 / (10001750.0 * 4294967296.0), 47.4490, 1e-9);
    EXPECT_NEAR(static_cast<double>(lon) * 360.0 / (4294967296.0 * 4294967296.0), -122.3093, 1e-9);
}

TEST(IpcServer, IdentityWordsAndTheClientVersionWrite) {
    IpcServer server;
    server.SimVersion = 7;
    std::vector<uint8_t> area =
        Requests{}.Read(kOffsetModuleVersion, 4).Read(kOffsetSimVersion, 4).Write(kOffsetClientVersion, {0x34, 0x12}).Area();
    ASSERT_EQ(server.Serve(area.data(), area.size()), kIpcReplySuccess);
    EXPECT_EQ(static_cast<uint32_t>(I32_At(area, 16)), 0x30000000u);
    EXPECT_EQ(static_cast<uint32_t>(I32_At(area, 36)), 0xFADE0007u);
    EXPECT_EQ(server.Client_Version_Writes(), 1);
    EXPECT_EQ(server.Client_Version_Word(), 0x1234);
    // The write does not spoil the version word of the next exchange.
    std::vector<uint8_t> again = Requests{}.Read(kOffsetSimVersion, 4).Area();
    ASSERT_EQ(server.Serve(again.data(), again.size()), kIpcReplySuccess);
    EXPECT_EQ(static_cast<uint32_t>(I32_At(again, 16)), 0xFADE0007u);
    EXPECT_EQ(server.Exchanges(), 2);

    server.Fault = IpcServerFault::NoMarker;
    ASSERT_EQ(server.Serve(again.data(), again.size()), kIpcReplySuccess);
    EXPECT_EQ(static_cast<uint32_t>(I32_At(again, 16)), 7u);
}

TEST(IpcServer, WritesStayAndTheSpaceEndsAtSixtyFourKilobytes) {
    IpcServer server;
    std::vector<uint8_t> area =
        Requests{}.Write(0xFFFE, {1, 2, 3, 4}).Write(0x20000, {9}).Read(0xFFFC, 8).Read(0x7FFFFFFF, 4).Area();
    // The two reads start after the writes' 16 and 13 bytes; their data are spoilt first.
    const size_t read1 = 16 + 13;
    std::memset(&area[read1 + 16], 0xFF, 8);
    std::memset(&area[read1 + 24 + 16], 0xFF, 4);
    ASSERT_EQ(server.Serve(area.data(), area.size()), kIpcReplySuccess);
    EXPECT_EQ(std::vector<uint8_t>(area.begin() + read1 + 16, area.begin() + read1 + 24),
              (std::vector<uint8_t>{0, 0, 1, 2, 0, 0, 0, 0}));
    EXPECT_EQ(I32_At(area, read1 + 24 + 16), 0);
    EXPECT_EQ(server.Space()[0xFFFF], 2);
}

TEST(IpcServer, FaultsOnRequest) {
    IpcServer server;
    server.Fault = IpcServerFault::BadReply;
    std::vector<uint8_t> area = Requests{}.Read(kOffsetModuleVersion, 4).Write(0x66C0, {5}).Area();
    EXPECT_EQ(server.Serve(area.data(), area.size()), IpcServer::kBadReplyWord);
    EXPECT_EQ(static_cast<uint32_t>(I32_At(area, 16)), 0x30000000u);  // served all the same

    server.Fault = IpcServerFault::GarbageTypes;
    area = Requests{}.Read(kOffsetModuleVersion, 4).Write(0x66C0, {5}).Area();
    EXPECT_EQ(server.Serve(area.data(), area.size()), kIpcReplySuccess);
    EXPECT_EQ(I32_At(area, 0) & 0xFFFF, IpcServer::kGarbageType);
    EXPECT_EQ(I32_At(area, 20) & 0xFFFF, IpcServer::kGarbageType);
    EXPECT_EQ(server.Space()[0x66C0], 5);
}

TEST(IpcServer, RequestAreasItDoesNotUnderstandAreRefusedWithoutOverrun) {
    struct Case {
        const char* name;
        std::vector<uint8_t> area;
    };
    Requests unknown;
    unknown.Read(kOffsetModuleVersion, 4).w.U32(9);
    Requests too_long;
    too_long.w.U32(1);
    too_long.w.U32(0x3304);
    too_long.w.U32(0xFFFFFFF0);
    too_long.w.U32(0);
    std::vector<uint8_t> no_end = Requests{}.Read(kOffsetModuleVersion, 4).w.Bytes;
    std::vector<uint8_t> header_cut = no_end;
    header_cut.insert(header_cut.end(), {1, 0, 0, 0, 0, 0});
    const Case cases[] = {
        {"unknown type", unknown.Area()},
        {"size passing the end", too_long.Area(64)},
        {"no end marker", no_end},
        {"header cut by the end", header_cut},
        {"empty", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IpcServer server;
        std::vector<uint8_t> area = c.area;
        EXPECT_EQ(server.Serve(area.data(), area.size()), IpcServer::kRefusedReplyWord);
    }
}

}  // namespace
}  // namespace tarmaq
