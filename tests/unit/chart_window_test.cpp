#include "chart/chart_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "chart/recording_canvas.h"
#include "chart/text_metric.h"
#include "keys/chart_shortcuts.h"
#include "simlink/simulator_link.h"
#include "testing/chart_fixtures.h"
#include "testing/fake_chart_screen.h"
#include "testing/fake_link_transport.h"
#include "testing/fake_message_loop.h"
#include "testing/first_run_keys.h"
#include "testing/scripted_key_state.h"
#include "testing/temp_folder.h"

namespace tarmaq {
namespace {

using testing::Add_Runway;
using testing::FakeChartScreen;

class FakeLink : public ChartLink {
public:
    std::vector<std::string>& Log;
    bool Opens = false;
    explicit FakeLink(std::vector<std::string>& log) : Log(log) {}
    void Link_Initialize() override { Log.push_back("link initialize"); }
    bool Link_Open() override {
        Log.push_back("link open");
        return Opens;
    }
    void Link_Close() override { Log.push_back("link close"); }
};

constexpr double kDepLat = 47.45, kDepLon = -122.31;
constexpr double kDestLat = 45.59, kDestLon = -122.6;

// A chart window over a fake screen and link, on a departure with two runways
// and a class C circle of radius 0, and a destination without runways.
struct ChartRig {
    AppState app;
    std::vector<std::string> log;
    FakeChartScreen screen{log};
    FakeLink link{log};
    ChartWindow window{app, screen, link};

    ChartRig() {
        app.DepartureAirport = testing::Chart_Airport("KSEA", "Seattle Tacoma Intl", kDepLat, kDepLon);
        Add_Runway(app.DepartureAirport, "16R", 47.46, -122.32, 161, "34L", 47.44, -122.32, 341, 8500);
        Add_Runway(app.DepartureAirport, "16L", 47.46, -122.31, 161, "34R", 47.44, -122.31, 341, 11900);
        app.DepartureAirport.ApproachFreq = "119.2";
        app.DestinationAirport = testing::Chart_Airport("KPDX", "Portland Intl", kDestLat, kDestLon);
        testing::Add_Airspace(app.DepartureAirspaces, kClassC,
                              {testing::Item(kCentre, kDepLat, kDepLon), testing::Item(kCircle, 0, 0, 0)});
    }
};

struct ChartWindowFixture : ::testing::Test, ChartRig {

    void Load() {
        window.Form_Load();
        log.clear();
    }
    std::vector<std::string> Take_Log() {
        std::vector<std::string> taken;
        taken.swap(log);
        return taken;
    }
    double Centre_Lon() const { return (window.View().ViewLeft + window.View().ViewRight) / 2; }
    double Centre_Lat() const { return (window.View().ViewTop + window.View().ViewBottom) / 2; }
    double Width() const { return window.View().ViewRight - window.View().ViewLeft; }
};

const std::vector<std::string> kRedrawStart = {"Chart_Refresher off", "KeyPress_Checker off", "clear"};
const std::vector<std::string> kRedrawEnd = {"draw", "Chart_Refresher on 1000", "KeyPress_Checker on 1"};

std::vector<std::string> Redraw(std::vector<std::string> middle) {
    std::vector<std::string> all = kRedrawStart;
    all.insert(all.end(), middle.begin(), middle.end());
    all.insert(all.end(), kRedrawEnd.begin(), kRedrawEnd.end());
    return all;
}

TEST_F(ChartWindowFixture, LoadRunsItsStepsInOrderWithAFailingLink) {
    app.Display.ShowParking = kFlagOff;
    window.Form_Load();
    const std::vector<std::string> expected = {
        "label Active Runway: 16L",
        "caption KSEA Chart",
        "topmost",
        "link initialize",
        "link open",
        std::string("message 48 ") + kNoSimulatorMessage,
        "link close",
        "clear",
        // Center_Airport at level 1; both timers are still off from the design
        "clear", "draw", "Chart_Refresher on 1000", "KeyPress_Checker on 1",
        "label ZoomRate: 2x", "label ZoomRate: 3x", "label ZoomRate: 4x", "label ZoomRate: 5x",
        "label ZoomRate: 6x", "label ZoomRate: 7x", "label ZoomRate: 8x", "label ZoomRate: 9x",
        "pause label '' transparent",
    };
    EXPECT_EQ(log, expected);
    EXPECT_EQ(screen.Caption, "KSEA Chart");
    EXPECT_EQ(std::string(kNoSimulatorMessage),
              "This program couldn't connect to the FS2002. Anyway this program will still display the currently "
              "airport's chart.");
    EXPECT_FALSE(window.Sim_Connected());
    EXPECT_EQ(app.ChartAirport, app.DepartureAirport);
    EXPECT_EQ(app.ChartAirspaces.Count, 1);
    EXPECT_EQ(window.View().ZoomLevel, 9);
    EXPECT_EQ(window.View().ChartWidthPx, 800);
    EXPECT_EQ(window.View().ChartHeightPx, 600);
    EXPECT_NEAR(Width(), 359.9998 * std::pow(0.8, 8), 1e-9);
    EXPECT_NEAR(Centre_Lon(), kDepLon, 1e-9);
    EXPECT_NEAR(Centre_Lat(), kDepLat, 1e-9);
    EXPECT_EQ(app.Display, DisplayOptions{});  // every flag on again, altimeter in inches
    EXPECT_TRUE(window.Timer_Enabled(ChartTimer::Chart_Refresher));
    EXPECT_TRUE(window.Timer_Enabled(ChartTimer::KeyPress_Checker));
    // The circle radius repair of the drawing reached the chart's copy only.
    EXPECT_EQ(app.ChartAirspaces.Items[0].Points[1].Radius, 1);
    EXPECT_EQ(app.DepartureAirspaces.Items[0].Points[1].Radius, 0);
}

TEST_F(ChartWindowFixture, AnOpenLinkIsKeptWithoutAMessageAndUnloadClosesIt) {
    link.Opens = true;
    window.Form_Load();
    EXPECT_TRUE(window.Sim_Connected());
    for (const std::string& entry : log) {
        EXPECT_NE(entry.rfind("message", 0), 0u) << entry;
        EXPECT_NE(entry, "link close");
    }
    log.clear();
    window.Form_Unload();
    EXPECT_FALSE(window.Sim_Connected());
    EXPECT_EQ(Take_Log(), (std::vector<std::string>{"link close", "Chart_Refresher off", "KeyPress_Checker off"}));
    window.Form_Unload();  // the destroy that follows a close finds it done
    EXPECT_TRUE(log.empty());
}

TEST(ChartWindowLink, TheSimulatorLinkOpensAtLoadAndIsReleasedAtUnload) {
    for (const bool module_running : {true, false}) {
        testing::FakeLinkTransport transport;
        if (!module_running) transport.WindowClass.clear();
        SimulatorLink link(transport);
        AppState app;
        app.DepartureAirport = testing::Chart_Airport("KSEA", "Seattle Tacoma Intl", kDepLat, kDepLon);
        std::vector<std::string> log;
        FakeChartScreen screen(log);
        ChartWindow window(app, screen, link);
        window.Form_Load();
        EXPECT_EQ(window.Sim_Connected(), module_running);
        EXPECT_EQ(Link_Is_Open(link.State()), module_running);
        const bool warned = std::find(log.begin(), log.end(), std::string("message 48 ") + kNoSimulatorMessage) !=
                            log.end();
        EXPECT_EQ(warned, !module_running);
        EXPECT_EQ(link.Open_Result(), module_running ? LinkResult::Ok : LinkResult::NoServerWindow);
        window.Form_Unload();
        EXPECT_FALSE(window.Sim_Connected());
        EXPECT_EQ(transport.Live_Atoms(), 0);
        EXPECT_EQ(transport.Live_Mappings(), 0);
        EXPECT_EQ(transport.Live_Views(), 0);
    }
}

TEST_F(ChartWindowFixture, AnErrorFromTheLinkStepOnEndsTheProgramWithTheFatalMessage) {
    const std::string fatal = std::string("message 16 ") + kChartLoadErrorMessage;
    EXPECT_EQ(std::string(kChartLoadErrorMessage),
              "Your Microsoft Windows Version doesn't support the current API used by this program. The program will "
              "shutdown.");
    screen.TopmostFails = true;
    window.Form_Load();
    EXPECT_EQ(log, (std::vector<std::string>{"label Active Runway: 16L", "caption KSEA Chart", fatal, "end program"}));

    // An error inside the drawing the load triggers: both timers were off then
    // and nothing after it runs.
    ChartRig drawing;
    bool printer_prepared = false;
    drawing.window.Set_Printer_Preparation([&] { printer_prepared = true; });
    drawing.screen.DrawFails = true;
    drawing.window.Form_Load();
    ASSERT_GE(drawing.log.size(), 2u);
    EXPECT_EQ(drawing.log[drawing.log.size() - 2], fatal);
    EXPECT_EQ(drawing.log.back(), "end program");
    EXPECT_FALSE(printer_prepared);
    EXPECT_FALSE(drawing.window.Timer_Enabled(ChartTimer::Chart_Refresher));

    // The printer's preparation is the last step, inside the trap.
    ChartRig printer;
    printer.window.Set_Printer_Preparation([&] {
        printer.log.push_back("prepare printer");
        throw std::runtime_error("no printer");
    });
    printer.window.Form_Load();
    // Chart_Refresher was running by then: it stops before the message, so no
    // tick runs behind it.
    const std::vector<std::string> tail(printer.log.end() - 6, printer.log.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"pause label '' transparent", "prepare printer", "Chart_Refresher off",
                                              "KeyPress_Checker off", fatal, "end program"}));
}

TEST_F(ChartWindowFixture, TheLoadDrawsOnceAtLevelOneAndTheFirstTickDrawsLevelNine) {
    window.Form_Load();
    // The only drawing of the load was at level 1, where the name shows.
    EXPECT_EQ(screen.LastTexts, std::vector<std::string>{"Seattle Tacoma Intl"});
    log.clear();
    window.Chart_Refresher_Timer();
    EXPECT_EQ(Take_Log(), (std::vector<std::string>{"topmost", "clear", "draw"}));
    EXPECT_EQ(window.View().ZoomLevel, 9);
    // Repainting an uncovered window draws that same picture again.
    RecordingCanvas canvas(800, 600);
    window.Paint(canvas);
    EXPECT_EQ(canvas.Texts(), std::vector<std::string>{"Seattle Tacoma Intl"});
}

TEST_F(ChartWindowFixture, PaintShowsOnlyWhatReachedTheScreenSinceTheLastClear) {
    screen.Visible = false;  // the window is still hidden while it loads
    window.Form_Load();
    RecordingCanvas hidden(800, 600);
    window.Paint(hidden);
    EXPECT_TRUE(hidden.Calls().empty());
    screen.Visible = true;
    window.Command2_Click();  // level 10: airspace circle and name
    RecordingCanvas shown(800, 600);
    window.Paint(shown);
    EXPECT_EQ(shown.Calls_Of(CallKind::Ellipse).size(), 1u);
    const ChartView at_10 = window.View();
    // Each redraw replaces the picture with the one drawn at its own view.
    for (int i = 0; i < 26; ++i) window.Command2_Click();
    EXPECT_EQ(window.View().ZoomLevel, 36);
    RecordingCanvas layout(800, 600);
    window.Paint(layout);
    EXPECT_TRUE(layout.Calls_Of(CallKind::Ellipse).empty());      // no airspace at 36
    EXPECT_EQ(layout.Calls_Of(CallKind::LineTo).size(), 2u);      // the two runways
    EXPECT_NE(window.View(), at_10);
}

TEST_F(ChartWindowFixture, ZoomButtonsRedrawEvenAtTheirLimits) {
    Load();
    window.Command2_Click();
    EXPECT_EQ(Take_Log(), Redraw({"label ZoomRate: 10x"}));
    EXPECT_EQ(screen.Labels[static_cast<int>(ChartLabel::ZoomRate)], "ZoomRate: 10x");
    while (window.View().ZoomLevel < kMaxZoomLevel) window.Command2_Click();
    log.clear();
    const ChartView at_55 = window.View();
    window.Command2_Click();
    EXPECT_EQ(Take_Log(), Redraw({}));  // cleared and redrawn, label and view untouched
    EXPECT_EQ(window.View(), at_55);
    EXPECT_EQ(screen.Labels[static_cast<int>(ChartLabel::ZoomRate)], "ZoomRate: 55x");
    while (window.View().ZoomLevel > kMinZoomLevel) window.Command4_Click();
    log.clear();
    const ChartView at_1 = window.View();
    window.Command4_Click();
    EXPECT_EQ(Take_Log(), Redraw({}));
    EXPECT_EQ(window.View(), at_1);
    EXPECT_EQ(screen.Labels[static_cast<int>(ChartLabel::ZoomRate)], "ZoomRate: 1x");
}

TEST_F(ChartWindowFixture, CommandsAreIgnoredWhileChartRefresherIsOff) {
    Load();
    window.Form_Resize(ChartWindowState::Minimised);
    EXPECT_EQ(Take_Log(), std::vector<std::string>{"Chart_Refresher off"});
    const ChartView before = window.View();
    const AirportRecord chart = app.ChartAirport;
    window.Command2_Click();
    window.Command3_Click();
    window.Command4_Click();
    window.Form_MouseDown(MouseButton::Left, 10, 10);
    window.dst_airpt_chrt_Click();
    window.dp_airpt_chrt_Click();
    window.Chart_Refresher_Timer();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(window.View(), before);
    EXPECT_EQ(app.ChartAirport, chart);
    // The key poll goes on, so the pause key still works.
    int polls = 0;
    window.Set_Key_Poll([&] { ++polls; });
    window.KeyPress_Checker_Timer();
    EXPECT_EQ(polls, 1);
    // Restored, the pixel size is measured again and the refresh runs.
    screen.Size = {640, 480};
    window.Form_Resize(ChartWindowState::Normal);
    EXPECT_EQ(Take_Log(), std::vector<std::string>{"Chart_Refresher on 1000"});
    EXPECT_EQ(window.View().ChartWidthPx, 640);
    EXPECT_EQ(window.View().ChartHeightPx, 480);
    EXPECT_EQ(window.View().ZoomLevel, 9);  // nothing is redrawn until the tick
    window.Command2_Click();
    EXPECT_EQ(window.View().ZoomLevel, 10);
}

TEST_F(ChartWindowFixture, ResizeInTheNormalStateRestartsAPausedRefresh) {
    Load();
    window.Set_Chart_Timers(false);
    log.clear();
    screen.Size = {1024, 700};
    window.Form_Resize(ChartWindowState::Normal);
    EXPECT_EQ(Take_Log(), std::vector<std::string>{"Chart_Refresher on 1000"});
    EXPECT_FALSE(window.Timer_Enabled(ChartTimer::KeyPress_Checker));
    EXPECT_EQ(window.View().ChartWidthPx, 1024);
    // Maximised by a program (the window has no button for it): like normal.
    screen.Size = {1280, 990};
    window.Form_Resize(ChartWindowState::Maximised);
    EXPECT_EQ(Take_Log(), (std::vector<std::string>{"Chart_Refresher off", "Chart_Refresher on 1000"}));
    EXPECT_EQ(window.View().ChartHeightPx, 990);
}

TEST_F(ChartWindowFixture, ALeftClickRecentresInDegreesAndOtherButtonsDoNothing) {
    Load();
    const ChartView before = window.View();
    window.Form_MouseDown(MouseButton::Right, 700, 100);
    window.Form_MouseDown(MouseButton::Middle, 700, 100);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(window.View(), before);
    window.Form_MouseDown(MouseButton::Left, 700, 150);
    EXPECT_EQ(Take_Log(), Redraw({}));
    const double w = before.ViewRight - before.ViewLeft, h = before.ViewTop - before.ViewBottom;
    EXPECT_NEAR(Centre_Lon(), before.ViewLeft + w * 700 / 800, 1e-9);
    EXPECT_NEAR(Centre_Lat(), before.ViewTop - h * 150 / 600, 1e-9);
    EXPECT_NEAR(Width(), w, 1e-9);  // same zoom
    EXPECT_EQ(window.View().ZoomLevel, 9);
    // "C" brings the airport back to the centre.
    window.Command3_Click();
    EXPECT_EQ(Take_Log(), Redraw({}));
    EXPECT_NEAR(Centre_Lon(), kDepLon, 1e-9);
    EXPECT_NEAR(Centre_Lat(), kDepLat, 1e-9);
}

TEST_F(ChartWindowFixture, ARecentringNearTheDateLineIsNotWrapped) {
    app.DepartureAirport.Longitude = 179;
    Load();
    EXPECT_GT(window.View().ViewRight, 180);
    EXPECT_NEAR(Centre_Lon(), 179, 1e-9);
}

TEST_F(ChartWindowFixture, SwitchingCopiesTheOtherAirportAtTheSameZoomAndTurnsFollowOff) {
    Load();
    for (int i = 0; i < 31; ++i) window.Command2_Click();
    ASSERT_EQ(window.View().ZoomLevel, 40);
    const double width = Width();
    app.Display.ShowIls = kFlagOff;
    screen.Size = {900, 700};
    log.clear();
    window.dst_airpt_chrt_Click();
    EXPECT_EQ(Take_Log(), (std::vector<std::string>{"Chart_Refresher off", "KeyPress_Checker off",
                                                    "label Active Runway: ", "caption KPDX Chart", "clear",
                                                    "clear", "draw", "Chart_Refresher on 1000",
                                                    "KeyPress_Checker on 1"}));
    EXPECT_EQ(app.ChartAirport, app.DestinationAirport);
    EXPECT_EQ(app.ChartAirspaces.Count, 0);
    EXPECT_EQ(app.Display.FollowAircraft, kFlagOff);
    EXPECT_EQ(app.Display.ShowIls, kFlagOff);  // the other options stay
    EXPECT_EQ(window.View().ZoomLevel, 40);
    EXPECT_NEAR(Width(), width, 1e-12);
    EXPECT_NEAR(Centre_Lon(), kDestLon, 1e-9);
    EXPECT_NEAR(Centre_Lat(), kDestLat, 1e-9);
    EXPECT_EQ(window.View().ChartWidthPx, 900);
    // Frequencies follow the chart airport.
    window.show_all_cfreq_Click();
    EXPECT_EQ(Take_Log(), std::vector<std::string>{"message 64 Airport: Portland Intl\r\nICAO_ID: KPDX\r\n"
                                                   "ATIS Frequency: \r\nClearance Frequency: \r\n"
                                                   "Ground Frequency: \r\nDeparture Frequency: \r\n"
                                                   "Approach Frequency: \r\nCenter Frequency: "});
    // Back to the departure: its original record, with the unrepaired airspaces.
    app.Display.FollowAircraft = kFlagOn;
    window.Menu_Click(ChartMenuId::dp_airpt_chrt);
    EXPECT_EQ(app.ChartAirport, app.DepartureAirport);
    EXPECT_EQ(screen.Labels[static_cast<int>(ChartLabel::ActiveRunway)], "Active Runway: 16L");
    EXPECT_EQ(screen.Caption, "KSEA Chart");
    EXPECT_EQ(app.Display.FollowAircraft, kFlagOff);
    window.Menu_Click(ChartMenuId::show_all_cfreq);
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.back().find("Approach Frequency: 119.2\r\nCenter Frequency: "), std::string::npos);
}

TEST_F(ChartWindowFixture, LoadAirportsListUnloadsClosesTheLinkAndShowsTheSelectionWindow) {
    link.Opens = true;
    Load();
    window.Menu_Click(ChartMenuId::load_airpts_lst);
    EXPECT_EQ(Take_Log(), (std::vector<std::string>{"Chart_Refresher off", "KeyPress_Checker off", "link close",
                                                    "unload window", "show Form3"}));
    EXPECT_FALSE(window.Sim_Connected());
    // The shared records stay for the selection window.
    EXPECT_EQ(app.DepartureAirport.Icao, "KSEA");
}

TEST_F(ChartWindowFixture, TheCloseBoxClosesTheLinkAndEndsTheProgram) {
    link.Opens = true;
    Load();
    window.Form_Close();
    EXPECT_EQ(Take_Log(), (std::vector<std::string>{"link close", "Chart_Refresher off", "KeyPress_Checker off",
                                                    "unload window", "end program"}));
    window.Form_Resize(ChartWindowState::Normal);  // nothing runs on a window that is gone
    EXPECT_TRUE(log.empty());
}

// The window closed while the load's message shows (the message box runs the
// window thread's loop, where the close arrives): the load draws nothing
// more, starts no timer and ends there.
TEST_F(ChartWindowFixture, ClosedWhileTheLoadsMessageShowsTheLoadDrawsNothingMore) {
    testing::FakeMessageLoop loop;
    screen.Loop = &loop;
    loop.Later(1000, [&] { window.Form_Close(); });
    window.Form_Load();
    const auto message = std::find(log.begin(), log.end(), std::string("message 48 ") + kNoSimulatorMessage);
    ASSERT_NE(message, log.end());
    EXPECT_EQ(std::vector<std::string>(message + 1, log.end()),
              (std::vector<std::string>{"link close", "unload window", "end program", "link close"}));
    EXPECT_FALSE(loop.Enabled("Chart_Refresher"));
    EXPECT_FALSE(loop.Enabled("KeyPress_Checker"));
    loop.Run_For(3000);
    window.Chart_Refresher_Timer();
    window.Clear_And_Draw();
    EXPECT_EQ(std::count(log.begin(), log.end(), "draw"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "clear"), 0);
}

// The load sets every display option back to on, then tells a window that
// shows them.
TEST_F(ChartWindowFixture, TheLoadTellsOfTheDisplayOptionsSetBack) {
    app.Display.ShowIls = kFlagOff;
    app.Display.AltimeterUnits = 0;
    std::vector<DisplayOptions> told;
    window.Set_Display_Reset([&] { told.push_back(app.Display); });
    window.Form_Load();
    EXPECT_EQ(told, std::vector<DisplayOptions>{DisplayOptions{}});
}

TEST_F(ChartWindowFixture, MenuItemsOfOtherWindowsRunTheirHandlersOrNothing) {
    Load();
    std::vector<std::string> ran;
    for (ChartMenuId item : {ChartMenuId::print_cht1, ChartMenuId::kb_assign1, ChartMenuId::pref1,
                             ChartMenuId::tmq_abot2, ChartMenuId::file_menu1})
        window.Menu_Click(item);
    EXPECT_TRUE(log.empty());
    window.Set_Menu_Handler(ChartMenuId::tmq_abot2, [&] { ran.push_back("about"); });
    window.Set_Menu_Handler(ChartMenuId::pref1, [&] { ran.push_back("options"); });
    window.Menu_Click(ChartMenuId::tmq_abot2);
    window.Menu_Click(ChartMenuId::pref1);
    window.Menu_Click(ChartMenuId::kb_assign1);
    EXPECT_EQ(ran, (std::vector<std::string>{"about", "options"}));
    // The refresh tick can be replaced too.
    int ticks = 0;
    window.Set_Refresh_Tick([&] { ++ticks; });
    window.Chart_Refresher_Timer();
    EXPECT_EQ(ticks, 1);
    EXPECT_TRUE(log.empty());
}

TEST_F(ChartWindowFixture, PauseSwitchesChartRefresherAloneWithItsRedLabel) {
    Load();
    window.Menu_Click(ChartMenuId::p_r_refresh);
    EXPECT_EQ(Take_Log(), (std::vector<std::string>{"Chart_Refresher off", "pause label 'PAUSED REFRESHING' opaque"}));
    EXPECT_TRUE(window.Timer_Enabled(ChartTimer::KeyPress_Checker));
    // Paused, neither the tick nor the chart commands do anything.
    window.Chart_Refresher_Timer();
    window.Command2_Click();
    window.dst_airpt_chrt_Click();
    EXPECT_TRUE(log.empty());
    window.p_r_refresh_Click();
    EXPECT_EQ(Take_Log(), (std::vector<std::string>{"Chart_Refresher on 1000", "pause label '' transparent"}));

    // A window closing over the chart ends a pause, and the label with it;
    // the next click then pauses again.
    window.p_r_refresh_Click();
    window.Set_Chart_Timers(false);
    log.clear();
    window.Set_Chart_Timers(true);
    EXPECT_EQ(Take_Log(), (std::vector<std::string>{"Chart_Refresher on 1000", "pause label '' transparent",
                                                    "KeyPress_Checker on 1"}));
    EXPECT_EQ(screen.PauseLabel, "");
    window.p_r_refresh_Click();
    EXPECT_EQ(Take_Log(), (std::vector<std::string>{"Chart_Refresher off", "pause label 'PAUSED REFRESHING' opaque"}));
    // Minimised, the refresh is off too: the click turns it on.
    window.p_r_refresh_Click();
    window.Form_Resize(ChartWindowState::Minimised);
    log.clear();
    window.p_r_refresh_Click();
    EXPECT_EQ(Take_Log(), (std::vector<std::string>{"Chart_Refresher on 1000", "pause label '' transparent"}));
}

TEST_F(ChartWindowFixture, AWindowThatUnloadedHasNoTimersAndNoPause) {
    Load();
    window.Form_Unload();
    log.clear();
    // An options window closing after the chart went back to the airport lists.
    window.Set_Chart_Timers(true);
    window.p_r_refresh_Click();
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(window.Timer_Enabled(ChartTimer::Chart_Refresher));
    EXPECT_FALSE(window.Timer_Enabled(ChartTimer::KeyPress_Checker));
}

// Whichever way the refresh starts again other than by Pause/Resume, the red
// label goes with the pause: it never reads paused while the chart refreshes.
TEST_F(ChartWindowFixture, ThePauseLabelIsClearedWheneverTheRefreshStartsAgain) {
    const struct {
        const char* way;
        std::function<void(ChartWindow&)> restart;
    } ways[] = {
        {"a window over the chart closes", [](ChartWindow& w) { w.Set_Chart_Timers(true); }},
        {"a restore", [](ChartWindow& w) { w.Form_Resize(ChartWindowState::Normal); }},
        {"minimised and restored",
         [](ChartWindow& w) {
             w.Form_Resize(ChartWindowState::Minimised);
             w.Form_Resize(ChartWindowState::Normal);
         }},
    };
    Load();
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        window.p_r_refresh_Click();
        ASSERT_EQ(screen.PauseLabel, kPausedRefreshingText);
        way.restart(window);
        EXPECT_TRUE(window.Timer_Enabled(ChartTimer::Chart_Refresher));
        EXPECT_EQ(screen.PauseLabel, "");
        EXPECT_FALSE(screen.PauseOpaque);
        // The pause key pauses, as its label says, instead of resuming.
        window.p_r_refresh_Click();
        EXPECT_FALSE(window.Timer_Enabled(ChartTimer::Chart_Refresher));
        EXPECT_EQ(screen.PauseLabel, kPausedRefreshingText);
        window.p_r_refresh_Click();
    }
    // A refresh that was not paused shows no label change when it restarts.
    log.clear();
    window.Form_Resize(ChartWindowState::Normal);
    EXPECT_EQ(Take_Log(), (std::vector<std::string>{"Chart_Refresher off", "Chart_Refresher on 1000"}));
}

// The load draws into the hidden window, which keeps nothing: the picture
// comes when the window shows, at the opening level, so a pause within the
// first second (before any refresh tick) leaves a chart, not a white window.
TEST_F(ChartWindowFixture, TheFirstPictureIsDrawnWhenTheWindowBecomesVisible) {
    testing::FakeMessageLoop loop;
    screen.Loop = &loop;
    loop.On_Tick("Chart_Refresher", [&] { window.Chart_Refresher_Timer(); });
    screen.Visible = false;
    window.Form_Load();
    RecordingCanvas hidden(800, 600);
    window.Paint(hidden);
    EXPECT_TRUE(hidden.Calls().empty());
    screen.Visible = true;
    log.clear();
    window.Form_Shown();
    EXPECT_EQ(Take_Log(), (std::vector<std::string>{"clear", "draw"}));
    EXPECT_EQ(screen.LastTexts, std::vector<std::string>{"Seattle Tacoma Intl"});
    window.p_r_refresh_Click();
    loop.Run_For(5000);
    EXPECT_EQ(std::count(log.begin(), log.end(), "draw"), 0);  // paused: no tick drew
    RecordingCanvas shown(800, 600);
    window.Paint(shown);
    EXPECT_EQ(shown.Texts(), std::vector<std::string>{"Seattle Tacoma Intl"});
    EXPECT_EQ(shown.Calls_Of(CallKind::Ellipse).size(), 1u);  // the class C circle at level 9
    // A window shown minimised, or one that has gone, draws nothing.
    window.Form_Resize(ChartWindowState::Minimised);
    log.clear();
    window.Form_Shown();
    window.Form_Unload();
    log.clear();
    window.Form_Shown();
    EXPECT_TRUE(log.empty());
}

// While a window opened from the chart is open (options, key assignments with
// or without the capture, about) or a print runs, none of the chart's menu
// commands acts, and nothing switches the timers on behind it: not
// Pause/Resume, not a recentring, not a restore. The last window closing
// starts the chart again.
TEST_F(ChartWindowFixture, TheMenusAndTheTimersWaitForTheWindowsOverTheChart) {
    testing::FakeMessageLoop loop;
    screen.Loop = &loop;
    loop.On_Tick("Chart_Refresher", [&] { window.Chart_Refresher_Timer(); });
    int polls = 0;
    window.Set_Key_Poll([&] { ++polls; });
    loop.On_Tick("KeyPress_Checker", [&] { window.KeyPress_Checker_Timer(); });
    bool held = false;
    window.Set_Timers_Held([&] { return held; });
    std::vector<std::string> ran;
    for (ChartMenuId item : {ChartMenuId::print_cht1, ChartMenuId::kb_assign1, ChartMenuId::pref1,
                             ChartMenuId::tmq_abot2})
        window.Set_Menu_Handler(item, [&ran, item] { ran.push_back(std::to_string(static_cast<int>(item))); });
    Load();
    // The window opens: both timers stop.
    window.Set_Chart_Timers(false);
    held = true;
    log.clear();
    const ChartView view_before = window.View();
    const size_t boxes_before = loop.Boxes().size();
    for (const ChartMenuEntry& entry : kChartMenuBar) window.Menu_Click(entry.Id);
    window.p_r_refresh_Click();  // as the pause key would
    window.Form_Resize(ChartWindowState::Normal);
    window.Center_Airport(kDestLon, kDestLat);  // redraws, and leaves the timers off
    window.Set_Chart_Timers(true);              // another window closing over this one
    loop.Run_For(5000);
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(loop.Boxes().size(), boxes_before);  // no frequencies box
    EXPECT_EQ(polls, 0);
    EXPECT_FALSE(window.Timer_Enabled(ChartTimer::Chart_Refresher));
    EXPECT_FALSE(window.Timer_Enabled(ChartTimer::KeyPress_Checker));
    EXPECT_EQ(app.ChartAirport.Icao, "KSEA");
    EXPECT_EQ(screen.PauseLabel, "");
    for (const std::string& entry : log) {
        EXPECT_EQ(entry.find(" on "), std::string::npos) << entry;
        EXPECT_NE(entry, "unload window");
    }
    EXPECT_EQ(window.View().ZoomLevel, view_before.ZoomLevel);
    // The last window closes: the chart runs, and its menus act again.
    held = false;
    window.Set_Chart_Timers(true);
    EXPECT_TRUE(window.Timer_Enabled(ChartTimer::Chart_Refresher));
    EXPECT_TRUE(window.Timer_Enabled(ChartTimer::KeyPress_Checker));
    loop.Run_For(1000);
    EXPECT_GT(polls, 0);
    for (ChartMenuId item : {ChartMenuId::pref1, ChartMenuId::tmq_abot2}) window.Menu_Click(item);
    EXPECT_EQ(ran, (std::vector<std::string>{std::to_string(static_cast<int>(ChartMenuId::pref1)),
                                             std::to_string(static_cast<int>(ChartMenuId::tmq_abot2))}));
    window.Menu_Click(ChartMenuId::dst_airpt_chrt);
    EXPECT_EQ(app.ChartAirport.Icao, "KPDX");
    window.Menu_Click(ChartMenuId::p_r_refresh);
    EXPECT_EQ(screen.PauseLabel, kPausedRefreshingText);
}

// The assigned keys polled on KeyPress_Checker start the window's own commands.
struct ShortcutFixture : ChartWindowFixture {
    testing::ScriptedKeyState keys;
    ShortcutFixture() {
        app.Settings = testing::With_First_Run_Keys();
        Attach_Key_Polling(window, keys, app.Settings);
        Load();
    }
    void Press(int code) {
        keys.Press({code});
        window.KeyPress_Checker_Timer();
    }
    std::string Zoom_Label() const { return screen.Labels[static_cast<int>(ChartLabel::ZoomRate)]; }
};

TEST_F(ShortcutFixture, EachKeyStartsItsCommandAndOnlyAFreshPressCounts) {
    Press(107);
    EXPECT_EQ(Take_Log(), Redraw({"label ZoomRate: 10x"}));
    keys.Set(107, static_cast<int16_t>(0x8000));  // still held from before
    window.KeyPress_Checker_Timer();
    EXPECT_TRUE(log.empty());
    Press(109);
    EXPECT_EQ(Zoom_Label(), "ZoomRate: 9x");
    Press(50);
    EXPECT_EQ(screen.Caption, "KPDX Chart");
    Press(49);
    EXPECT_EQ(screen.Caption, "KSEA Chart");
    // The live assignment is read at each tick.
    app.Settings.ZoomInKey = 'Z';
    Press(107);
    EXPECT_EQ(Zoom_Label(), "ZoomRate: 9x");
    Press('Z');
    EXPECT_EQ(Zoom_Label(), "ZoomRate: 10x");
    // Nothing is polled while KeyPress_Checker is off.
    window.Set_Chart_Timers(false);
    keys.queried.clear();
    Press('Z');
    EXPECT_TRUE(keys.queried.empty());
}

TEST_F(ShortcutFixture, WhilePausedOnlyThePauseKeyWorks) {
    Press(65);
    EXPECT_EQ(screen.PauseLabel, "PAUSED REFRESHING");
    log.clear();
    for (int code : {107, 109, 49, 50}) Press(code);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(window.View().ZoomLevel, 9);
    Press(65);
    EXPECT_EQ(Take_Log(), (std::vector<std::string>{"Chart_Refresher on 1000", "pause label '' transparent"}));
    Press(107);
    EXPECT_EQ(Zoom_Label(), "ZoomRate: 10x");
    // Pause and zoom in one tick: the pause (65) comes first and stops the zoom.
    keys.Press({65, 107});
    window.KeyPress_Checker_Timer();
    EXPECT_EQ(Zoom_Label(), "ZoomRate: 10x");
    EXPECT_FALSE(window.Timer_Enabled(ChartTimer::Chart_Refresher));
}

// The texts of the last drawing with their places.
std::vector<std::string> Placed_Texts(const std::vector<CanvasCall>& calls) {
    std::vector<std::string> texts;
    for (const CanvasCall& c : calls)
        if (c.Kind == CallKind::TextOut)
            texts.push_back(c.Text + " at " + std::to_string(c.P1.x) + "," + std::to_string(c.P1.y));
    return texts;
}

// Extras, Declutter Labels: the chart is drawn again at once with its texts
// placed apart (the two runways' ends, 0.01 degree apart, overlap at level
// 36 on 400 pixels) and kept out from under the window's controls, the
// choice is kept in tmq_extras.cfg and the refresh
// ticks keep it; switched off, the chart is drawn as before.
TEST_F(ChartWindowFixture, DeclutterLabelsRedrawsAtOnceAndTheTicksFollowIt) {
    testing::TempFolder folder;
    app.AppFolder = folder.Path();
    screen.Size = {400, 300};
    Load();
    while (window.View().ZoomLevel < 36) window.Command2_Click();
    window.Chart_Refresher_Timer();
    const std::vector<CanvasCall> plain = screen.LastCalls;
    const std::vector<std::string> plain_texts = Placed_Texts(plain);
    ASSERT_EQ(plain_texts.size(), 5u);  // four runway ends and the name
    // A control of the window stands over the first runway end's own place.
    const PixelPoint first = std::find_if(plain.begin(), plain.end(), [](const CanvasCall& c) {
                                 return c.Kind == CallKind::TextOut;
                             })->P1;
    screen.Covered = {{first.x, first.y, first.x + 10, first.y + 10}};

    log.clear();
    window.Menu_Click(ChartMenuId::ex_declutter);
    EXPECT_EQ(Take_Log(), (std::vector<std::string>{"clear", "draw"}));
    EXPECT_TRUE(screen.MenuChecks[ChartMenuId::ex_declutter]);
    EXPECT_TRUE(window.Extras_On(ChartMenuId::ex_declutter));
    EXPECT_TRUE(Load_Extras(app.AppFolder).Is_On(kExtrasDeclutter));
    const std::vector<std::string> decluttered = Placed_Texts(screen.LastCalls);
    EXPECT_EQ(decluttered.size(), plain_texts.size());
    EXPECT_NE(decluttered, plain_texts);
    for (const CanvasCall& c : screen.LastCalls) {
        if (c.Kind != CallKind::TextOut) continue;
        const TextSize size = Estimate_Text_Extent(c.Text);
        EXPECT_FALSE(c.P1.x < first.x + 10 && first.x < c.P1.x + size.Width && c.P1.y < first.y + 10 &&
                     first.y < c.P1.y + size.Height)
            << c.Text << " under the control";
    }
    window.Chart_Refresher_Timer();
    EXPECT_EQ(Placed_Texts(screen.LastCalls), decluttered);
    // A window uncovered paints the decluttered picture.
    RecordingCanvas uncovered(400, 300);
    window.Paint(uncovered);
    EXPECT_EQ(Placed_Texts(uncovered.Calls()), decluttered);

    window.Menu_Click(ChartMenuId::ex_declutter);
    EXPECT_FALSE(screen.MenuChecks[ChartMenuId::ex_declutter]);
    EXPECT_EQ(screen.LastCalls, plain);
    EXPECT_FALSE(Load_Extras(app.AppFolder).Is_On(kExtrasDeclutter));
}

TEST(ChartMenu, TheBarHoldsEveryMenuAndItemInOrder) {
    std::vector<std::string> shown;
    for (const ChartMenuEntry& e : kChartMenuBar)
        shown.push_back(std::string(e.IsMenu ? "" : "  ") + e.Name + " " + e.Caption);
    EXPECT_EQ(shown, (std::vector<std::string>{
                         "file_menu1 File",
                         "  load_airpts_lst Load Airports List",
                         "  print_cht1 Print Current Chart",
                         "view_chrt View",
                         "  dp_airpt_chrt Departure Airport's Chart",
                         "  dst_airpt_chrt Destination Airport's Chart",
                         "  show_all_cfreq Show Current Airport's Frequencies",
                         "op1 Options",
                         "  p_r_refresh Pause/Resume Current Chart's Refreshing",
                         "  kb_assign1 Keyboard Assigments",
                         "  pref1 Preferences",
                         "abot2 About",
                         "  tmq_abot2 Tarmaq v2.0",
                         "extras_menu Extras",
                         "  ex_declutter Declutter Labels",
                         "  ex_taxi_route Taxi Route\x85",
                         "  ex_clear_route Clear Taxi Route",
                     }));
}

}  // namespace
}  // namespace tarmaq
