#include "extras/reconnect_policy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "chart/chart_window.h"
#include "extras/bounded_transport.h"
#include "extras/extras_settings.h"
#include "io/file_io.h"
#include "simlink/live_overlay.h"
#include "simlink/simulator_link.h"
#include "testing/chart_fixtures.h"
#include "testing/fake_chart_screen.h"
#include "testing/fake_link_transport.h"
#include "testing/fake_message_loop.h"
#include "testing/temp_folder.h"

namespace tarmaq {
namespace {

using testing::FakeChartScreen;
using testing::FakeLinkTransport;
using testing::FakeMessageLoop;

const std::string kConnected = "FS2002: connected";
const std::string kNotRunning = "FS2002: not running";
const std::string kNotAnswering = "FS2002: not answering";

TEST(ReconnectPolicy, WaitsFiveSecondsThenTwiceAsLongUpToTwoMinutes) {
    ReconnectPolicy policy;
    EXPECT_TRUE(policy.May_Try(0));  // nothing has failed yet
    EXPECT_EQ(policy.Wait_Ms(), 0u);
    const uint64_t waits[] = {5000, 10000, 20000, 40000, 80000, 120000, 120000};
    uint64_t now = 1000;
    for (const uint64_t wait : waits) {
        policy.Failed(now);
        EXPECT_EQ(policy.Status(), SimLinkStatus::NotAnswering);
        EXPECT_EQ(policy.Wait_Ms(), wait);
        EXPECT_FALSE(policy.May_Try(now + wait - 1)) << wait;
        EXPECT_TRUE(policy.May_Try(now + wait)) << wait;
        now += wait;
    }
    for (int i = 0; i < 40; ++i) policy.Failed(now);  // no overflow however long it hangs
    EXPECT_EQ(policy.Wait_Ms(), kLongestRetryWaitMs);
    // The window gone, a new simulator waits no longer than the first wait
    // after the last failure.
    policy.Not_Running();
    EXPECT_EQ(policy.Status(), SimLinkStatus::NotRunning);
    EXPECT_EQ(policy.Wait_Ms(), kFirstRetryWaitMs);
    EXPECT_FALSE(policy.May_Try(now + 4999));
    EXPECT_TRUE(policy.May_Try(now + 5000));
    policy.Connected();
    EXPECT_EQ(policy.Status(), SimLinkStatus::Connected);
    EXPECT_TRUE(policy.May_Try(now));
    policy.Failed(now);
    EXPECT_EQ(policy.Wait_Ms(), kFirstRetryWaitMs);  // a new run of failures
}

TEST(ReconnectPolicy, StatusTexts) {
    EXPECT_EQ(Sim_Link_Status_Text(SimLinkStatus::Connected), kConnected);
    EXPECT_EQ(Sim_Link_Status_Text(SimLinkStatus::NotRunning), kNotRunning);
    EXPECT_EQ(Sim_Link_Status_Text(SimLinkStatus::NotAnswering), kNotAnswering);
}

// The bound shortens each send to what is left, skips the pauses once it is
// spent and refuses further sends as timed out; without one nothing changes.
TEST(BoundedTransport, SendsAndPausesShareTheBound) {
    FakeLinkTransport fake;
    uint64_t now = 0;
    fake.Waited = [&](uint32_t ms) { now += ms; };
    fake.SendsTimingOut = -1;
    BoundedTransport bounded(fake, [&] { return now; });
    uintptr_t reply = 0;
    EXPECT_FALSE(bounded.Send_Message(FakeLinkTransport::kWindow, 1, 0, 2000, reply));
    EXPECT_EQ(fake.Last_Timeout, 2000u);
    bounded.Sleep_Ms(100);
    EXPECT_EQ(now, 2100u);

    bounded.Bound(1000);
    bounded.Sleep_Ms(300);
    EXPECT_FALSE(bounded.Send_Message(FakeLinkTransport::kWindow, 1, 0, 2000, reply));
    EXPECT_EQ(fake.Last_Timeout, 700u);
    EXPECT_EQ(now, 3100u);
    const int sends = fake.Sends;
    EXPECT_FALSE(bounded.Send_Message(FakeLinkTransport::kWindow, 1, 0, 2000, reply));
    EXPECT_EQ(fake.Sends, sends);  // spent: not sent at all
    EXPECT_EQ(bounded.Last_Error(), kErrorTimeout);
    bounded.Sleep_Ms(100);
    EXPECT_EQ(fake.Sleeps.back(), 300u);
    EXPECT_EQ(now, 3100u);

    bounded.Unbound();
    EXPECT_FALSE(bounded.Send_Message(FakeLinkTransport::kWindow, 1, 0, 2000, reply));
    EXPECT_EQ(fake.Last_Timeout, 2000u);
    EXPECT_EQ(bounded.Last_Error(), FakeLinkTransport::kErrorTimeout);
}

constexpr double kAirportLat = 47.45, kAirportLon = -122.31;
const AircraftSample kAircraft{47.46, -122.30, 90, 1013.25};

// The chart window on the window thread's loop, its link over the in-process
// interface module through the bounded transport, the loop's clock for both,
// and the refresh tick of the live overlay. The time a send or a pause waits
// passes on the loop with nothing else running, as on the window thread.
struct ReconnectRig : ::testing::Test {
    FakeMessageLoop loop;
    AppState app;
    std::vector<std::string> log;
    FakeChartScreen screen{log};
    FakeLinkTransport transport;
    BoundedTransport bounded{transport, [this] { return loop.Now(); }};
    SimulatorLink link{bounded};
    ChartWindow window{app, screen, link};
    testing::TempFolder folder;
    std::vector<std::string> statuses;
    LinkKeeper keeper{transport, bounded, [this] { return app.Extras.Is_On(kExtrasReconnect); },
                      [this](const std::string& text) {
                          statuses.push_back(text);
                          log.push_back("status " + text);
                      },
                      [this] { return loop.Now(); }};
    // Each tick of Chart_Refresher: when it began and ended, whether it
    // opened a link (made an atom), and the link before and after.
    struct Tick {
        uint64_t Start, End;
        bool Tried, Before, After;
    };
    std::vector<Tick> ticks;

    ReconnectRig() {
        app.DepartureAirport = testing::Chart_Airport("KSEA", "Seattle Tacoma Intl", kAirportLat, kAirportLon);
        transport.Server.Set_Aircraft(kAircraft);
        transport.Waited = [this](uint32_t ms) { loop.Block_For(ms); };
        screen.Loop = &loop;
        app.AppFolder = folder.Path();
        app.Extras.Set(kExtrasReconnect, true);
        Attach_Link_Keeper(window, keeper);
        Attach_Live_Overlay(window, app, link.State());
        loop.On_Tick("Chart_Refresher", [this] {
            const uint64_t start = loop.Now();
            const int atoms = transport.Atoms_Added;
            const bool before = window.Sim_Connected();
            window.Chart_Refresher_Timer();
            ticks.push_back({start, loop.Now(), transport.Atoms_Added != atoms, before, window.Sim_Connected()});
        });
        loop.On_Tick("KeyPress_Checker", [this] { window.KeyPress_Checker_Timer(); });
    }
    bool Plane_Drawn() const {
        return std::count(screen.LastTexts.begin(), screen.LastTexts.end(), "Your Plane") == 1;
    }
    std::string Status() const { return statuses.empty() ? "" : statuses.back(); }
    std::string Altimeter() const { return screen.Labels[static_cast<int>(ChartLabel::Altimeter)]; }
    uint64_t Longest_Tick() const {
        uint64_t longest = 0;
        for (const Tick& t : ticks) longest = std::max(longest, t.End - t.Start);
        return longest;
    }
    // Runs the loop until the link is open, at most ms; true when it opened.
    bool Until_Connected(uint64_t ms) {
        for (uint64_t end = loop.Now() + ms; loop.Now() < end && !window.Sim_Connected();) loop.Run_For(100);
        return window.Sim_Connected();
    }
    // The ticks that tried an open since tick first, with the end of the
    // failure before each: the waits between them.
    std::vector<uint64_t> Waits_Between_Tries(size_t first) const {
        std::vector<uint64_t> waits;
        std::optional<uint64_t> failed;
        for (size_t i = first; i < ticks.size(); ++i) {
            const Tick& t = ticks[i];
            if (t.Tried && failed) waits.push_back(t.Start - *failed);
            if ((t.Before && !t.After) || (t.Tried && !t.After)) failed = t.End;
        }
        return waits;
    }
};

TEST_F(ReconnectRig, AChartStartedBeforeTheSimulatorOnlyLooksUntilItComes) {
    transport.WindowClass.clear();
    window.Form_Load();
    EXPECT_EQ(loop.Boxes(), std::vector<std::string>{});  // no message at the load
    EXPECT_EQ(Status(), kNotRunning);
    EXPECT_FALSE(window.Sim_Connected());
    loop.Run_For(3500);
    // The load and each of the three ticks looked for both windows and did
    // nothing else.
    ASSERT_EQ(ticks.size(), 3u);
    EXPECT_EQ(transport.Classes_Looked_For.size(), 2u * 4);
    EXPECT_EQ(transport.Classes_Looked_For[0], "UIPCMAIN");
    EXPECT_EQ(transport.Classes_Looked_For[1], "FS98MAIN");
    EXPECT_EQ(transport.Atoms_Added, 0);
    EXPECT_EQ(transport.Mappings_Created, 0);
    EXPECT_EQ(transport.Sends, 0);
    EXPECT_TRUE(transport.Sleeps.empty());
    EXPECT_EQ(Longest_Tick(), 0u);
    EXPECT_EQ(Status(), kNotRunning);
    EXPECT_FALSE(Plane_Drawn());
    EXPECT_EQ(Altimeter(), "");

    // The simulator starts: the next tick opens the link, and the aircraft,
    // the altimeter and following come back in that same tick.
    transport.WindowClass = "UIPCMAIN";
    ASSERT_TRUE(Until_Connected(1100));
    EXPECT_TRUE(ticks.back().Tried);
    EXPECT_EQ(Status(), kConnected);
    EXPECT_EQ(Altimeter(), "Altimeter: 29.92");
    EXPECT_TRUE(Plane_Drawn());
    EXPECT_NEAR((window.View().ViewLeft + window.View().ViewRight) / 2, app.PlaneLon, 1e-9);
    EXPECT_EQ(statuses, (std::vector<std::string>{kNotRunning, kConnected}));
    EXPECT_EQ(loop.Boxes(), std::vector<std::string>{});
}

TEST_F(ReconnectRig, ASimulatorThatQuitsAndRestartsIsOpenedAgainFiveSecondsAfterTheFailure) {
    window.Form_Load();
    ASSERT_TRUE(window.Sim_Connected());
    EXPECT_EQ(Status(), kConnected);
    loop.Run_For(1500);
    ASSERT_TRUE(Plane_Drawn());
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        // It quits: the exchange fails without a message, the window is gone.
        const size_t first = ticks.size();
        transport.WindowClass.clear();
        loop.Run_For(1000);
        ASSERT_FALSE(window.Sim_Connected());
        EXPECT_EQ(Status(), kNotRunning);
        EXPECT_EQ(transport.Live_Atoms() + transport.Live_Mappings() + transport.Live_Views(), 0);
        // Restarted two seconds later: it is seen, but opened only when its
        // five seconds are over.
        loop.Run_For(2000);
        transport.WindowClass = "FS98MAIN";
        loop.Run_For(1000);
        EXPECT_EQ(Status(), kNotAnswering);
        ASSERT_TRUE(Until_Connected(5000));
        const std::vector<uint64_t> waits = Waits_Between_Tries(first);
        ASSERT_EQ(waits.size(), 1u);
        EXPECT_GE(waits[0], kFirstRetryWaitMs);
        EXPECT_LE(waits[0], kFirstRetryWaitMs + 1000);
        EXPECT_EQ(Status(), kConnected);
        EXPECT_EQ(Altimeter(), "Altimeter: 29.92");
        loop.Run_For(1000);
        EXPECT_TRUE(Plane_Drawn());
    }
    EXPECT_LE(Longest_Tick(), kSimTryBudgetMs);
    EXPECT_EQ(loop.Boxes(), std::vector<std::string>{});
}

// Every send to a hung simulator times out. No tick holds the window longer
// than the bound; the opens come 5, 10, 20, 40, 80 and then every 120 s after
// each failure; when it answers again, the next open connects.
TEST_F(ReconnectRig, AHungSimulatorHoldsNoTickLongerThanASecondAndIsTriedLessAndLessOften) {
    window.Form_Load();
    ASSERT_TRUE(window.Sim_Connected());
    transport.SendsTimingOut = -1;
    loop.Run_For(520000);
    EXPECT_FALSE(window.Sim_Connected());
    EXPECT_LE(Longest_Tick(), kSimTryBudgetMs);
    EXPECT_GE(Longest_Tick(), kSimTryBudgetMs - 100);  // it did wait, for the bound
    EXPECT_EQ(Status(), kNotAnswering);
    EXPECT_EQ(loop.Boxes(), std::vector<std::string>{});
    EXPECT_EQ(transport.Live_Atoms() + transport.Live_Mappings() + transport.Live_Views(), 0);
    const std::vector<uint64_t> expected = {5000, 10000, 20000, 40000, 80000, 120000, 120000};
    const std::vector<uint64_t> waits = Waits_Between_Tries(0);
    ASSERT_EQ(waits.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_GE(waits[i], expected[i]) << i;
        EXPECT_LE(waits[i], expected[i] + 1000) << i;
    }
    // It answers again.
    transport.SendsTimingOut = 0;
    ASSERT_TRUE(Until_Connected(kLongestRetryWaitMs + 2000));
    EXPECT_EQ(Status(), kConnected);
    EXPECT_EQ(loop.Boxes(), std::vector<std::string>{});
}

// A simulator that comes back with wrong answers: its opens fail, each
// without a message and with the waits growing, until it answers well.
struct BadAnswer {
    const char* name;
    IpcServerFault fault;
};
void PrintTo(const BadAnswer& b, std::ostream* os) { *os << b.name; }
struct BadAnswerRig : ReconnectRig, ::testing::WithParamInterface<BadAnswer> {};

TEST_P(BadAnswerRig, ShowsNoMessageSaysItIsNotAnsweringAndWaitsLonger) {
    window.Form_Load();
    ASSERT_TRUE(window.Sim_Connected());
    transport.WindowClass.clear();
    loop.Run_For(1000);
    ASSERT_FALSE(window.Sim_Connected());
    transport.WindowClass = "FS98MAIN";
    transport.Server.Fault = GetParam().fault;
    loop.Run_For(40000);
    EXPECT_FALSE(window.Sim_Connected());
    EXPECT_EQ(Status(), kNotAnswering);
    EXPECT_EQ(Waits_Between_Tries(0).size(), 3u);  // after 5, 10 and 20 s
    EXPECT_EQ(loop.Boxes(), std::vector<std::string>{});
    EXPECT_EQ(transport.Live_Atoms() + transport.Live_Mappings() + transport.Live_Views(), 0);
    EXPECT_LE(Longest_Tick(), kSimTryBudgetMs);
    transport.Server.Fault = IpcServerFault::None;
    EXPECT_TRUE(Until_Connected(kLongestRetryWaitMs));
    EXPECT_EQ(Status(), kConnected);
    EXPECT_EQ(loop.Boxes(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(ReconnectRig, BadAnswerRig,
                         ::testing::Values(BadAnswer{"BadReply", IpcServerFault::BadReply},
                                           BadAnswer{"GarbageTypes", IpcServerFault::GarbageTypes},
                                           BadAnswer{"NoVersionMarker", IpcServerFault::NoMarker}),
                         [](const ::testing::TestParamInfo<BadAnswer>& info) { return std::string(info.param.name); });

// Spoiled exchanges of an open link: closed without a message.
TEST_F(ReconnectRig, ASpoiledExchangeClosesTheLinkWithoutAMessage) {
    window.Form_Load();
    ASSERT_TRUE(window.Sim_Connected());
    transport.Server.Fault = IpcServerFault::GarbageTypes;
    loop.Run_For(1000);
    EXPECT_FALSE(window.Sim_Connected());
    EXPECT_EQ(Status(), kNotAnswering);
    EXPECT_EQ(loop.Boxes(), std::vector<std::string>{});
}

// With the item off the window does exactly what it does without a keeper:
// the load's message, the link never looked for again, no status label.
TEST_F(ReconnectRig, OffTheWindowBehavesAsWithoutAKeeper) {
    app.Extras.Set(kExtrasReconnect, false);
    const auto run = [](ChartWindow& chart, FakeLinkTransport& t, FakeMessageLoop& l) {
        t.WindowClass.clear();
        chart.Form_Load();
        l.Run_For(2000);
        t.WindowClass = "FS98MAIN";
        l.Run_For(3000);
    };
    run(window, transport, loop);
    EXPECT_FALSE(window.Sim_Connected());
    EXPECT_TRUE(statuses.empty());

    FakeMessageLoop plain_loop;
    AppState plain_app;
    plain_app.DepartureAirport = app.DepartureAirport;
    std::vector<std::string> plain_log;
    FakeChartScreen plain_screen{plain_log};
    plain_screen.Loop = &plain_loop;
    FakeLinkTransport plain_transport;
    plain_transport.Server.Set_Aircraft(kAircraft);
    SimulatorLink plain_link{plain_transport};
    ChartWindow plain{plain_app, plain_screen, plain_link};
    Attach_Live_Overlay(plain, plain_app, plain_link.State());
    plain_loop.On_Tick("Chart_Refresher", [&] { plain.Chart_Refresher_Timer(); });
    plain_loop.On_Tick("KeyPress_Checker", [&] { plain.KeyPress_Checker_Timer(); });
    run(plain, plain_transport, plain_loop);
    EXPECT_EQ(log, plain_log);
    EXPECT_EQ(loop.Boxes(), std::vector<std::string>{kNoSimulatorMessage});
    EXPECT_EQ(loop.Boxes(), plain_loop.Boxes());
    // Looked for only by the load's open.
    EXPECT_EQ(transport.Classes_Looked_For, (std::vector<std::string>{"UIPCMAIN", "FS98MAIN"}));
    EXPECT_EQ(transport.Classes_Looked_For, plain_transport.Classes_Looked_For);
}

// Off, a hung simulator holds the tick for the link's own waits and the
// failure is told.
TEST_F(ReconnectRig, OffAHungSimulatorHoldsTheTickForTheLinksOwnWaits) {
    app.Extras.Set(kExtrasReconnect, false);
    window.Form_Load();
    ASSERT_TRUE(window.Sim_Connected());
    transport.SendsTimingOut = -1;
    loop.Answer_After_Ms = 100;
    loop.Run_For(1000);
    EXPECT_FALSE(window.Sim_Connected());
    // Ten sends of 2 s with nine pauses between them, then the message.
    EXPECT_EQ(Longest_Tick(), 10u * 2000 + 9 * 100 + 100);
    EXPECT_EQ(loop.Boxes(), std::vector<std::string>{kReceiveFailedMessage});
}

std::string File_Text(const std::string& path) {
    const auto bytes = Read_Whole_File(path);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("(none)");
}

// The Extras item switches reconnecting on and off while the chart runs; the
// label comes and goes with it, and the choice is kept in the file.
TEST_F(ReconnectRig, TheMenuItemSwitchesReconnectingAndItsLabel) {
    app.Extras.Set(kExtrasReconnect, false);
    transport.WindowClass.clear();
    window.Form_Load();
    EXPECT_EQ(loop.Boxes(), std::vector<std::string>{kNoSimulatorMessage});
    EXPECT_FALSE(screen.MenuChecks[ChartMenuId::ex_reconnect_fs]);
    loop.Run_For(2000);
    EXPECT_TRUE(statuses.empty());

    window.Menu_Click(ChartMenuId::ex_reconnect_fs);
    EXPECT_TRUE(screen.MenuChecks[ChartMenuId::ex_reconnect_fs]);
    EXPECT_EQ(File_Text(folder.File(kExtrasFileName)), "ReconnectToFS2002=1\r\n");
    EXPECT_EQ(statuses, std::vector<std::string>{kNotRunning});
    transport.WindowClass = "FS98MAIN";
    ASSERT_TRUE(Until_Connected(1100));
    EXPECT_EQ(Status(), kConnected);

    // Off again: the label goes, and a failure is told and final as before.
    window.Menu_Click(ChartMenuId::ex_reconnect_fs);
    EXPECT_FALSE(screen.MenuChecks[ChartMenuId::ex_reconnect_fs]);
    EXPECT_EQ(File_Text(folder.File(kExtrasFileName)), "ReconnectToFS2002=0\r\n");
    EXPECT_EQ(statuses, (std::vector<std::string>{kNotRunning, kConnected, ""}));
    transport.Server.Fault = IpcServerFault::BadReply;
    loop.Run_For(10000);
    EXPECT_FALSE(window.Sim_Connected());
    EXPECT_EQ(loop.Boxes(), (std::vector<std::string>{kNoSimulatorMessage, kReceiveFailedMessage}));
    transport.Server.Fault = IpcServerFault::None;
    loop.Run_For(10000);
    EXPECT_FALSE(window.Sim_Connected());

    // On with the link closed and the simulator there: told at once, opened
    // at the next tick.
    window.Menu_Click(ChartMenuId::ex_reconnect_fs);
    EXPECT_EQ(Status(), kNotAnswering);
    ASSERT_TRUE(Until_Connected(1100));
    EXPECT_EQ(Status(), kConnected);
}

}  // namespace
}  // namespace tarmaq
