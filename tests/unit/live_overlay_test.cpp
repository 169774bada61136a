#include "simlink/live_overlay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "chart/chart_window.h"
#include "simlink/ipc_protocol.h"
#include "simlink/simulator_link.h"
#include "testing/chart_fixtures.h"
#include "testing/fake_chart_screen.h"
#include "testing/fake_message_loop.h"
#include "testing/fake_link_transport.h"

namespace tarmaq {
namespace {

using testing::FakeChartScreen;
using testing::FakeLinkTransport;

TEST(LiveOverlayValues, RawWordsBecomeDegrees) {
    EXPECT_DOUBLE_EQ(Plane_Latitude_From_Raw(10001750), 90);
    EXPECT_DOUBLE_EQ(Plane_Latitude_From_Raw(-10001750), -90);
    EXPECT_DOUBLE_EQ(Plane_Latitude_From_Raw(0), 0);
    EXPECT_DOUBLE_EQ(Plane_Longitude_From_Raw(0x40000000), 90);
    EXPECT_DOUBLE_EQ(Plane_Longitude_From_Raw(static_cast<int32_t>(0xC0000000u)), -90);
    const struct {
        uint32_t raw;
        int16_t degrees;
    } headings[] = {
        {0x80000000u, -180},  // read as a signed number
        {0x7FFFFFFFu, 180},   // 179.99999992 rounded
        {0, 0},
        {0x20000000u, 45},
        {268435456u, 22},     // exactly 22.5: halves go to the even degree
        {805306368u, 68},     // exactly 67.5
        {0xF0000000u, -22},   // 337.5 arrives as -22.5, then to the even degree
    };
    for (const auto& h : headings) EXPECT_EQ(Plane_Heading_From_Raw(static_cast<int32_t>(h.raw)), h.degrees) << h.raw;
}

TEST(LiveOverlayValues, TheAltimeterInEitherUnitWithItsLabel) {
    EXPECT_EQ(Altimeter_From_Raw(16212, 0), 1013.0);  // 1013.25 mb
    EXPECT_EQ(Altimeter_From_Raw(16212, 1), 29.92);
    EXPECT_EQ(Altimeter_From_Raw(16200, 0), 1012.0);  // 1012.5: half to even
    EXPECT_EQ(Altimeter_From_Raw(16216, 0), 1014.0);  // 1013.5
    EXPECT_EQ(Altimeter_From_Raw(0, 1), 0.0);
    EXPECT_EQ(Altimeter_From_Raw(16212, 2), std::nullopt);
    EXPECT_EQ(Altimeter_Label(*Altimeter_From_Raw(16212, 1), '.'), "Altimeter: 29.92");
    EXPECT_EQ(Altimeter_Label(*Altimeter_From_Raw(16212, 0), '.'), "Altimeter: 1013");
    EXPECT_EQ(Altimeter_Label(29.92, ','), "Altimeter: 29,92");
    EXPECT_EQ(Altimeter_Label(30.0, '.'), "Altimeter: 30");  // no trailing zeros
    EXPECT_EQ(Altimeter_Label(29.9, '.'), "Altimeter: 29.9");
    EXPECT_EQ(Altimeter_Label(0, '.'), "Altimeter: 0");
}

constexpr double kAirportLat = 47.45, kAirportLon = -122.31;
// Only the whole part of the latitude is read: one unit is 9e-6 degrees.
constexpr double kLatitudeUnit = 90.0 / 10001750;
const AircraftSample kAircraft{47.46, -122.30, 90, 1013.25};

// The chart window over a fake screen, its link over the in-process
// interface module, and Refresh_Tick as its Chart_Refresher tick.
struct LiveFixture : ::testing::Test {
    AppState app;
    std::vector<std::string> log;
    FakeChartScreen screen{log};
    FakeLinkTransport transport;
    SimulatorLink link{transport};
    ChartWindow window{app, screen, link};

    LiveFixture() {
        app.DepartureAirport = testing::Chart_Airport("KSEA", "Seattle Tacoma Intl", kAirportLat, kAirportLon);
        Attach_Live_Overlay(window, app, link.State());
        transport.Server.Set_Aircraft(kAircraft);
    }
    void Load() {
        window.Form_Load();
        log.clear();
    }
    std::vector<std::string> Tick() {
        log.clear();
        window.Chart_Refresher_Timer();
        std::vector<std::string> taken;
        taken.swap(log);
        return taken;
    }
    bool Plane_Drawn() const {
        return std::count(screen.LastTexts.begin(), screen.LastTexts.end(), "Your Plane") == 1;
    }
    double Centre_Lon() const { return (window.View().ViewLeft + window.View().ViewRight) / 2; }
    double Centre_Lat() const { return (window.View().ViewTop + window.View().ViewBottom) / 2; }
    // Makes the interface module answer reads of offset with raw, as the
    // simulator would encode some value.
    void Answer_Raw(uint32_t offset, int32_t raw) {
        raw_[offset] = raw;
        transport.After_Serve = [this](uint8_t* area, size_t size) {
            IpcRecord r;
            for (size_t pos = 0; Ipc_Record_At(area, size, pos, r) == IpcStep::Record; pos = r.Next) {
                auto it = raw_.find(r.Offset);
                if (r.Type == kIpcRecordRead && it != raw_.end() && r.Size == 4)
                    std::memcpy(area + r.Data, &it->second, 4);
            }
        };
    }

private:
    std::map<uint32_t, int32_t> raw_;
};

const std::vector<std::string> kRecentred = {"Chart_Refresher off", "KeyPress_Checker off", "clear", "draw",
                                             "Chart_Refresher on 1000", "KeyPress_Checker on 1"};

// A failing tick: no redraw, and no tick under its message box.
const std::vector<std::string> kFailedTick = {"topmost",
                                              "Chart_Refresher off",
                                              "KeyPress_Checker off",
                                              std::string("message 48 ") + kReceiveFailedMessage,
                                              "Chart_Refresher on 1000",
                                              "KeyPress_Checker on 1"};

std::vector<std::string> Then(std::vector<std::string> first, const std::vector<std::string>& rest) {
    first.insert(first.end(), rest.begin(), rest.end());
    return first;
}

TEST_F(LiveFixture, ATickReadsFourValuesShowsTheAltimeterAndFollowsTheAircraft) {
    Load();
    ASSERT_TRUE(window.Sim_Connected());
    const int exchanges = transport.Server.Exchanges();
    EXPECT_EQ(Tick(), Then({"topmost", "label Altimeter: 29.92"}, kRecentred));
    EXPECT_EQ(transport.Server.Exchanges(), exchanges + 4);  // one exchange a value
    EXPECT_NEAR(app.PlaneLat, kAircraft.Latitude, kLatitudeUnit);
    EXPECT_NEAR(app.PlaneLon, kAircraft.Longitude, 1e-6);
    EXPECT_EQ(app.PlaneHeading, 90);
    EXPECT_DOUBLE_EQ(app.AltimeterValue, 29.92);
    EXPECT_EQ(screen.Labels[static_cast<int>(ChartLabel::Altimeter)], "Altimeter: 29.92");
    // Recentred on the aircraft, which is drawn in the middle.
    EXPECT_NEAR(Centre_Lon(), app.PlaneLon, 1e-9);
    EXPECT_NEAR(Centre_Lat(), app.PlaneLat, 1e-9);
    EXPECT_EQ(window.View().ZoomLevel, kStartZoomLevel);
    ASSERT_TRUE(Plane_Drawn());
    const auto plane = std::find_if(screen.LastCalls.begin(), screen.LastCalls.end(),
                                    [](const CanvasCall& c) { return c.Text == "Your Plane"; });
    EXPECT_EQ(plane->P1, (PixelPoint{400, 300}));

    // The unit is read at every tick; an unknown one keeps the last value.
    app.Display.AltimeterUnits = 0;
    EXPECT_EQ(Tick(), Then({"topmost", "label Altimeter: 1013"}, kRecentred));
    app.Display.AltimeterUnits = 7;
    EXPECT_EQ(Tick(), Then({"topmost", "label Altimeter: 1013"}, kRecentred));
    app.Display.AltimeterUnits = 1;
    EXPECT_EQ(Tick(), Then({"topmost", "label Altimeter: 29.92"}, kRecentred));
}

TEST_F(LiveFixture, WithoutFollowingTheViewStaysAndTheAircraftMovesOnIt) {
    Load();
    // Only -1 counts as on.
    for (const int16_t flag : {kFlagOff, int16_t{1}}) {
        app.Display.FollowAircraft = flag;
        const ChartView before = window.View();
        EXPECT_EQ(Tick(), (std::vector<std::string>{"topmost", "label Altimeter: 29.92", "clear", "draw"})) << flag;
        EXPECT_EQ(window.View(), before);
        EXPECT_TRUE(Plane_Drawn());
    }
    // An aircraft outside the view is read but not drawn.
    transport.Server.Set_Aircraft({10, 10, 0, 1000});
    Tick();
    EXPECT_NEAR(app.PlaneLat, 10, kLatitudeUnit);
    EXPECT_FALSE(Plane_Drawn());
    EXPECT_EQ(screen.Labels[static_cast<int>(ChartLabel::Altimeter)], "Altimeter: 29.53");
}

TEST_F(LiveFixture, AnAircraftOnTheViewsEdgeIsNotDrawn) {
    Load();
    // The aircraft at exactly 90 E, 0 N: raw words that convert exactly.
    Answer_Raw(kOffsetLatitude + 4, 0);
    Answer_Raw(kOffsetLongitude + 4, 0x40000000);
    app.Display.FollowAircraft = kFlagOff;
    // The view's left edge on 90 E, its middle on the equator.
    const double w2 = (window.View().ViewRight - window.View().ViewLeft) / 2;
    double centre = 90 + w2;
    for (int i = 0; i < 16 && centre - w2 != 90; ++i) centre = std::nextafter(centre, centre - w2 < 90 ? 1e9 : -1e9);
    window.Center_Airport(centre, 0);
    ASSERT_EQ(window.View().ViewLeft, 90);
    Tick();
    EXPECT_EQ(app.PlaneLon, 90);
    EXPECT_FALSE(Plane_Drawn());
    // A hair inside, it is.
    Answer_Raw(kOffsetLongitude + 4, 0x40000001);
    Tick();
    EXPECT_TRUE(Plane_Drawn());
}

TEST_F(LiveFixture, AFailedExchangeWarnsOnceClosesTheLinkAndLaterTicksOnlyRedraw) {
    Load();
    Tick();
    const double lat = app.PlaneLat, lon = app.PlaneLon;
    const ChartView followed = window.View();
    // The aircraft moves, and the third exchange of the next tick (the
    // heading) comes back spoiled.
    transport.Server.Set_Aircraft({47.47, -122.29, 180, 1000});
    int serves = 0;
    transport.After_Serve = [&](uint8_t* area, size_t) {
        if (++serves == 3) std::memcpy(area, &IpcServer::kGarbageType, 2);
    };
    EXPECT_EQ(Tick(), kFailedTick);
    EXPECT_EQ(std::string(kReceiveFailedMessage),
              "Error while receiving data from FSUIPC. Anyway this program will still display the currently "
              "airport's chart.");
    EXPECT_FALSE(window.Sim_Connected());
    EXPECT_FALSE(Link_Is_Open(link.State()));
    EXPECT_EQ(transport.Live_Atoms(), 0);
    EXPECT_EQ(transport.Live_Mappings(), 0);
    EXPECT_EQ(transport.Live_Views(), 0);
    // The two values read before the failure are new, the others kept.
    EXPECT_NE(app.PlaneLat, lat);
    EXPECT_NEAR(app.PlaneLat, 47.47, kLatitudeUnit);
    EXPECT_NEAR(app.PlaneLon, -122.29, 1e-6);
    EXPECT_NE(app.PlaneLon, lon);
    EXPECT_EQ(app.PlaneHeading, 90);
    EXPECT_DOUBLE_EQ(app.AltimeterValue, 29.92);
    EXPECT_EQ(window.View(), followed);  // no redraw in the failing tick
    EXPECT_TRUE(window.Timer_Enabled(ChartTimer::Chart_Refresher));

    // For good: later ticks ask nothing, warn no more, do not follow and
    // draw no aircraft; the label keeps its last text.
    const int exchanges = transport.Server.Exchanges();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Tick(), (std::vector<std::string>{"topmost", "clear", "draw"}));
        EXPECT_FALSE(Plane_Drawn());
    }
    EXPECT_EQ(transport.Server.Exchanges(), exchanges);
    EXPECT_EQ(window.View(), followed);
    EXPECT_EQ(screen.Labels[static_cast<int>(ChartLabel::Altimeter)], "Altimeter: 29.92");
}

// A reply that never answers the exchange's read leaves its temporary at zero:
// that zero must never reach the aircraft (which would jump to 0 N, 0 E).
struct UnansweredRead {
    const char* name;
    void (*spoil)(uint8_t* area);
};
void PrintTo(const UnansweredRead& r, std::ostream* os) { *os << r.name; }
struct UnansweredReadTick : LiveFixture, ::testing::WithParamInterface<UnansweredRead> {};

TEST_P(UnansweredReadTick, FailsTheTickAndKeepsTheValue) {
    Load();
    Tick();
    const double lon = app.PlaneLon;
    ASSERT_NEAR(lon, kAircraft.Longitude, 1e-6);
    // The aircraft moves; the second exchange (the longitude) is spoiled.
    transport.Server.Set_Aircraft({47.47, -122.29, 180, 1000});
    int serves = 0;
    transport.After_Serve = [&](uint8_t* area, size_t) {
        if (++serves == 2) GetParam().spoil(area);
    };
    EXPECT_EQ(Tick(), kFailedTick);
    EXPECT_FALSE(window.Sim_Connected());
    EXPECT_NEAR(app.PlaneLat, 47.47, kLatitudeUnit);
    EXPECT_EQ(app.PlaneLon, lon);
    EXPECT_EQ(app.PlaneHeading, 90);
}

INSTANTIATE_TEST_SUITE_P(
    LiveFixture, UnansweredReadTick,
    ::testing::Values(UnansweredRead{"WalkEndsAtOnce", [](uint8_t* a) { Ipc_Put_U32(a, kIpcRecordEnd); }},
                      // Size 0 steps onto the zeroed data word, read as the end marker.
                      UnansweredRead{"SizeOutOfStep",
                                     [](uint8_t* a) {
                                         Ipc_Put_U32(a + 8, 0);
                                         Ipc_Put_U32(a + 16, 0);
                                     }}),
    [](const ::testing::TestParamInfo<UnansweredRead>& info) { return std::string(info.param.name); });

TEST_F(LiveFixture, ASimulatorThatStopsAnsweringFailsTheTickOnce) {
    Load();
    transport.SendsTimingOut = -1;
    EXPECT_EQ(Tick(), kFailedTick);
    // One exchange tried ten times with its pauses, then nothing more.
    const int sends = transport.Sends;
    Tick();
    EXPECT_EQ(transport.Sends, sends);
    EXPECT_FALSE(window.Sim_Connected());
}

// The chart window's timers on the window thread's loop, whose message boxes
// stay open three seconds.
struct LiveLoopFixture : LiveFixture {
    testing::FakeMessageLoop loop;
    LiveLoopFixture() {
        screen.Loop = &loop;
        loop.On_Tick("Chart_Refresher", [this] { window.Chart_Refresher_Timer(); });
        loop.On_Tick("KeyPress_Checker", [this] { window.KeyPress_Checker_Timer(); });
    }
    // The first tick fails and shows its message; when close_at is given the
    // window is closed that long after the start, while the box shows. Then
    // two more seconds go by; returns the drawings made in them.
    long Fail_Then_Wait(std::optional<unsigned> close_at = std::nullopt) {
        Load();
        transport.Server.Fault = IpcServerFault::BadReply;
        if (close_at) loop.Later(*close_at, [this] { window.Form_Close(); });
        loop.Run_For(1000);
        EXPECT_EQ(loop.Boxes(), std::vector<std::string>{kReceiveFailedMessage});
        EXPECT_EQ(loop.Ticks_In_Boxes(), std::vector<std::string>{});
        EXPECT_FALSE(window.Sim_Connected());
        log.clear();
        loop.Run_For(2000);
        EXPECT_EQ(loop.Boxes().size(), 1u);
        return std::count(log.begin(), log.end(), "draw");
    }
};

// The failure's message box runs the window's message loop: no tick of the
// chart window runs under it (none fails again, no key starts a command
// there), and both timers run again once it is answered.
TEST_F(LiveLoopFixture, NoTickRunsUnderTheFailureMessageAndTheTimersRunAgainAfterIt) {
    EXPECT_EQ(Fail_Then_Wait(), 2);
    EXPECT_TRUE(window.Timer_Enabled(ChartTimer::Chart_Refresher));
    EXPECT_TRUE(window.Timer_Enabled(ChartTimer::KeyPress_Checker));
}

// Closed while the failure's message shows: no timer, nothing drawn after.
TEST_F(LiveLoopFixture, AWindowClosedUnderTheFailureMessageStaysWithoutTimers) {
    EXPECT_EQ(Fail_Then_Wait(2000), 0);
    EXPECT_FALSE(window.Timer_Enabled(ChartTimer::Chart_Refresher));
    EXPECT_FALSE(window.Timer_Enabled(ChartTimer::KeyPress_Checker));
    EXPECT_FALSE(loop.Enabled("Chart_Refresher"));
    EXPECT_FALSE(loop.Enabled("KeyPress_Checker"));
}

TEST_F(LiveFixture, WithoutALinkEveryTickStillClearsAndRedrawsInPlace) {
    transport.WindowClass.clear();
    Load();
    ASSERT_FALSE(window.Sim_Connected());
    const ChartView before = window.View();
    for (int i = 0; i < 2; ++i) EXPECT_EQ(Tick(), (std::vector<std::string>{"topmost", "clear", "draw"}));
    EXPECT_EQ(window.View(), before);  // follow is on, but there is nothing to follow
    EXPECT_FALSE(Plane_Drawn());
    EXPECT_EQ(transport.Server.Exchanges(), 0);
}

TEST_F(LiveFixture, AnErrorInOneStepIsSkippedAndTheTickGoesOn) {
    Load();
    screen.TopmostFails = true;
    screen.LabelFails = true;
    EXPECT_EQ(Tick(), kRecentred);
    EXPECT_DOUBLE_EQ(app.AltimeterValue, 29.92);
    screen.TopmostFails = screen.LabelFails = false;
    // A drawing that fails inside the recentring leaves both timers running.
    screen.DrawFails = true;
    EXPECT_EQ(Tick(), (std::vector<std::string>{"topmost", "label Altimeter: 29.92", "Chart_Refresher off",
                                                "KeyPress_Checker off", "clear", "Chart_Refresher on 1000",
                                                "KeyPress_Checker on 1"}));
    // In place, the timers were never off.
    app.Display.FollowAircraft = kFlagOff;
    EXPECT_EQ(Tick(), (std::vector<std::string>{"topmost", "label Altimeter: 29.92", "clear"}));
    EXPECT_TRUE(window.Timer_Enabled(ChartTimer::KeyPress_Checker));
    // A failing message box still leaves the link closed.
    screen.DrawFails = false;
    screen.MessageFails = true;
    transport.Server.Fault = IpcServerFault::BadReply;
    Tick();
    EXPECT_FALSE(window.Sim_Connected());
    EXPECT_EQ(Tick(), (std::vector<std::string>{"topmost", "clear", "draw"}));
}

}  // namespace
}  // namespace tarmaq
