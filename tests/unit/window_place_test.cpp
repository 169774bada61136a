#include "extras/window_place.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "chart/chart_window.h"
#include "testing/chart_fixtures.h"
#include "testing/fake_chart_screen.h"
#include "testing/fake_message_loop.h"

namespace tarmaq {

bool operator==(const ScreenRect& a, const ScreenRect& b) {
    return a.Left == b.Left && a.Top == b.Top && a.Right == b.Right && a.Bottom == b.Bottom;
}
void PrintTo(const ScreenRect& r, std::ostream* os) { *os << Window_Place_Text(r); }

namespace {

using testing::FakeChartScreen;

ScreenRect Place(int left, int top, int width, int height) { return {left, top, left + width, top + height}; }

TEST(WindowPlaceText, ReadsBackWhatItWritesAndRefusesTheRest) {
    const ScreenRect places[] = {Place(100, 50, 816, 659), Place(-1200, -20, 1, 1), Place(0, 0, 100000, 3)};
    for (const ScreenRect& p : places) EXPECT_EQ(Parse_Window_Place(Window_Place_Text(p)), p);
    EXPECT_EQ(Window_Place_Text(Place(-5, 7, 640, 480)), "-5,7,640,480");
    const char* damaged[] = {"",          "1,2,3",       "1,2,3,4,5",   "1,2,0,4",    "1,2,3,-4",
                             "a,2,3,4",   "1,2,3,4 ",    " 1,2,3,4",    "1;2;3;4",    "1,2,3,100001",
                             "200000,0,5,5", "1,,3,4",   "99999999999,0,5,5", "1,2,3,4\n"};
    for (const char* text : damaged) EXPECT_EQ(Parse_Window_Place(text), std::nullopt) << text;
}

TEST(WindowPlaceScreens, APlaceIsKeptOnAScreenThereIs) {
    const ScreenRect main{0, 0, 1280, 1024};
    const ScreenRect right{1280, 0, 3200, 1080};
    const struct {
        const char* name;
        ScreenRect place;
        std::vector<ScreenRect> screens;
        ScreenRect kept;
    } cases[] = {
        {"wholly on the screen: as it was", Place(100, 50, 816, 659), {main}, Place(100, 50, 816, 659)},
        {"on the second screen: as it was", Place(2000, 100, 800, 600), {main, right}, Place(2000, 100, 800, 600)},
        {"over the right edge: moved left", Place(900, 50, 816, 659), {main}, Place(464, 50, 816, 659)},
        {"above the top: moved down", Place(10, -300, 816, 659), {main}, Place(10, 0, 816, 659)},
        {"the second screen has gone", Place(2000, 100, 800, 600), {main}, Place(480, 100, 800, 600)},
        {"larger than the screen: made smaller", Place(-50, -50, 1500, 1100), {main}, Place(0, 0, 1280, 1024)},
        {"mostly on the second screen", Place(1200, 500, 800, 600), {main, right}, Place(1280, 480, 800, 600)},
        {"across both, mostly on the first", Place(700, 100, 800, 600), {main, right}, Place(480, 100, 800, 600)},
        {"no screen known: as it was", Place(-5000, 0, 800, 600), {}, Place(-5000, 0, 800, 600)},
    };
    for (const auto& c : cases) EXPECT_EQ(Keep_On_Screen(c.place, c.screens), c.kept) << c.name;
}

// The window's frame around the chart surface, as the fake screen has it.
constexpr int kFrameWidth = 16, kFrameHeight = 59;

// The chart window as the keeper and the chart both see it: moving it
// changes the surface the chart measures.
struct FakePlaceView : WindowPlaceView {
    FakeChartScreen& Screen;
    std::vector<std::string>& Log;
    ScreenRect Where = Place(232, 182, 816, 659);
    std::vector<ScreenRect> Screens_There = {{0, 0, 1280, 1024}};
    FakePlaceView(FakeChartScreen& screen, std::vector<std::string>& log) : Screen(screen), Log(log) { Resized(); }
    void Resized() { Screen.Size = {Where.Width() - kFrameWidth, Where.Height() - kFrameHeight}; }
    std::optional<ScreenRect> Normal_Place() override { return Where; }
    void Move_Window(const ScreenRect& place) override {
        Where = place;
        Resized();
        Log.push_back("move window " + Window_Place_Text(place));
    }
    std::vector<ScreenRect> Screens() override { return Screens_There; }
};

// One chart window after another, each with its keeper, the kept text shared
// as the settings file would keep it.
struct WindowPlaceRig : ::testing::Test {
    testing::FakeMessageLoop loop;
    AppState app;
    std::vector<std::string> log;
    FakeChartScreen screen{log};
    UnavailableLink link;
    FakePlaceView place{screen, log};
    bool on = true;
    std::optional<std::string> kept;
    int stores = 0;

    WindowPlaceRig() {
        app.DepartureAirport = testing::Chart_Airport("KSEA", "Seattle Tacoma Intl", 47.45, -122.31);
        screen.Loop = &loop;
        loop.Answer_After_Ms = 500;
    }
    // A chart window opened and, after ms, closed by the pilot, who moved it
    // to move_to halfway; the log of its life.
    std::vector<std::string> Open_And_Close(unsigned ms = 2000, std::optional<ScreenRect> move_to = std::nullopt) {
        log.clear();
        ChartWindow window{app, screen, link};
        ChartPlaceKeeper keeper{place, [this] { return on; }, [this] { return kept; },
                                [this](const std::string& text) {
                                    kept = text;
                                    ++stores;
                                }};
        window.Set_Extras({nullptr, &keeper});
        loop.On_Tick("Chart_Refresher", [&] { window.Chart_Refresher_Timer(); });
        loop.On_Tick("KeyPress_Checker", [&] { window.KeyPress_Checker_Timer(); });
        if (move_to) loop.Later(ms / 2, [&] { place.Where = *move_to; });
        loop.Later(ms, [&] { window.Form_Close(); });
        window.Form_Load();
        width = window.View().ChartWidthPx;
        height = window.View().ChartHeightPx;
        loop.Run_Until_No_Timer();
        loop.On_Tick("Chart_Refresher", {});
        loop.On_Tick("KeyPress_Checker", {});
        return log;
    }
    int width = 0, height = 0;
};

TEST_F(WindowPlaceRig, TheChartOpensWhereAndAsLargeAsThePilotLeftIt) {
    // The first time there is nothing kept: it opens where it always does,
    // and its place is kept when it closes.
    for (const std::string& line : Open_And_Close()) EXPECT_EQ(line.rfind("move window", 0), std::string::npos);
    EXPECT_EQ(kept, "232,182,816,659");
    // The pilot moves and resizes it; closed under the load's message box.
    const std::vector<std::string> first = Open_And_Close(300, Place(40, 30, 1000, 700));
    EXPECT_EQ(std::count(first.begin(), first.end(), std::string("message 48 ") + kNoSimulatorMessage), 1);
    EXPECT_EQ(kept, "40,30,1000,700");
    // Back where it was left, placed before the chart measured its surface.
    place.Where = Place(232, 182, 816, 659);
    place.Resized();
    const std::vector<std::string> second = Open_And_Close();
    const auto moved = std::find(second.begin(), second.end(), "move window 40,30,1000,700");
    EXPECT_LT(moved, std::find(second.begin(), second.end(), "clear"));
    EXPECT_EQ(width, 1000 - kFrameWidth);
    EXPECT_EQ(height, 700 - kFrameHeight);
    // Not moved since: nothing is written.
    const int stores_before = stores;
    Open_And_Close();
    EXPECT_EQ(stores, stores_before);
}

TEST_F(WindowPlaceRig, APlaceOffTheScreensNowIsBroughtBack) {
    kept = "2000,100,800,600";  // on a second screen that has gone
    const std::vector<std::string> life = Open_And_Close();
    EXPECT_EQ(std::count(life.begin(), life.end(), "move window 480,100,800,600"), 1);
    EXPECT_EQ(width, 800 - kFrameWidth);
}

TEST_F(WindowPlaceRig, OffOrDamagedTheWindowOpensAsItWould) {
    const struct {
        bool on;
        std::optional<std::string> kept;
        std::optional<std::string> after;
    } cases[] = {
        {false, "40,30,1000,700", "40,30,1000,700"},  // off: neither used nor kept
        {false, std::nullopt, std::nullopt},
        {true, "40,30,0,700", "232,182,816,659"},  // damaged: unused, then the real place kept
        {true, "garbage", "232,182,816,659"},
    };
    for (const auto& c : cases) {
        on = c.on;
        kept = c.kept;
        place.Where = Place(232, 182, 816, 659);
        place.Resized();
        const std::vector<std::string> life = Open_And_Close();
        for (const std::string& line : life) EXPECT_EQ(line.rfind("move window", 0), std::string::npos) << line;
        EXPECT_EQ(width, 816 - kFrameWidth);
        EXPECT_EQ(kept, c.after);
    }
}

}  // namespace
}  // namespace tarmaq
