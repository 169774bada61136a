#include "keys/key_polling.h"

#include <climits>

#include <gtest/gtest.h>

#include "testing/first_run_keys.h"
#include "testing/scripted_key_state.h"

namespace tarmaq {
namespace {

using testing::ScriptedKeyState;
using enum ShortcutCommand;

SettingsRecord First_Run_Keys() { return testing::With_First_Run_Keys(); }

// The chart window as far as shortcuts see it: the pause command flips
// Chart_Refresher, as p_r_refresh_Click does.
struct FakeChart : ShortcutTarget {
    bool refresher = true;
    std::vector<ShortcutCommand> started;
    bool Chart_Refresher_Enabled() const override { return refresher; }
    void Start_Shortcut(ShortcutCommand c) override {
        started.push_back(c);
        if (c == PauseRefresh) refresher = !refresher;
    }
};

struct PollingFixture : ::testing::Test {
    ScriptedKeyState keys;
    FakeChart chart;
    SettingsRecord settings = First_Run_Keys();
    int Tick() { return KeyPress_Checker_Tick(keys, settings, chart); }
};

TEST_F(PollingFixture, EachAssignedKeyStartsItsCommand) {
    const std::pair<int, ShortcutCommand> cases[] = {
        {49, ShowDeparture}, {50, ShowDestination}, {107, ZoomIn}, {109, ZoomOut}, {65, PauseRefresh}};
    for (const auto& [code, command] : cases) {
        chart.started.clear();
        chart.refresher = true;
        keys.Press({code});
        EXPECT_EQ(Tick(), 1) << code;
        EXPECT_EQ(chart.started, std::vector<ShortcutCommand>{command}) << code;
    }
    keys.Press({66, 1, 13});  // unassigned keys
    chart.started.clear();
    EXPECT_EQ(Tick(), 0);
    EXPECT_TRUE(chart.started.empty());
}

TEST_F(PollingFixture, EveryTickAsksOnlyTheAssignedCodesInAscendingOrder) {
    struct Case {
        int32_t departure, destination, zoom_in, zoom_out, pause;
        std::vector<int> asked;
    };
    const Case cases[] = {
        {49, 50, 107, 109, 65, {49, 50, 65, 107, 109}},
        {70, 70, 107, 70, 65, {65, 70, 107}},         // one key on several commands is asked once
        {-1, 256, 300, 0, 255, {0, 255}},             // codes no key has are never asked
        {INT32_MIN, INT32_MAX, -255, 511, 1000, {}},  // nothing to ask at all
    };
    for (const Case& c : cases) {
        settings.ShowDepartureKey = c.departure;
        settings.ShowDestinationKey = c.destination;
        settings.ZoomInKey = c.zoom_in;
        settings.ZoomOutKey = c.zoom_out;
        settings.PauseRefreshKey = c.pause;
        keys.queried.clear();
        Tick();
        chart.refresher = false;  // paused: still the same codes
        Tick();
        chart.refresher = true;
        std::vector<int> twice = c.asked;
        twice.insert(twice.end(), c.asked.begin(), c.asked.end());
        EXPECT_EQ(keys.queried, twice) << c.departure;
    }
}

// The commands a scan of every code from 0 to 255 starts, each code matched
// against the fields in command order: the rule the polling keeps.
int Old_Polling_Tick(KeyState& keys, const SettingsRecord& s, ShortcutTarget& chart) {
    int started = 0;
    for (int code = 0; code <= 255; ++code) {
        if (keys.Get_Async_Key_State(code) != kKeyPressedState) continue;
        ShortcutCommand c = None;
        if (code == s.ShowDepartureKey) c = ShowDeparture;
        else if (code == s.ShowDestinationKey) c = ShowDestination;
        else if (code == s.ZoomInKey) c = ZoomIn;
        else if (code == s.ZoomOutKey) c = ZoomOut;
        else if (code == s.PauseRefreshKey) c = PauseRefresh;
        if (c == None || (c != PauseRefresh && !chart.Chart_Refresher_Enabled())) continue;
        chart.Start_Shortcut(c);
        ++started;
    }
    return started;
}

TEST(PollingEquivalence, TheCommandsStartedAreThoseOfAScanOfEveryCode) {
    // Each tick: the keys newly pressed (0x8001 once), then held (0x8000).
    using Ticks = std::vector<std::vector<int>>;
    struct Case {
        const char* what;
        int32_t departure, destination, zoom_in, zoom_out, pause;
        Ticks ticks;
    };
    const Case cases[] = {
        {"each key alone", 49, 50, 107, 109, 65, {{49}, {50}, {107}, {109}, {65}, {66}, {}}},
        {"two keys in one tick", 49, 50, 107, 109, 65, {{109, 49}, {50, 107}, {49, 50, 65, 107, 109}}},
        {"pause then the others while paused", 49, 50, 107, 109, 65, {{65}, {49, 50, 107}, {65, 107}, {50, 65, 109}}},
        {"a held key acts once", 49, 50, 107, 109, 65, {{49}, {}, {}, {49}}},
        {"the same key twice", 70, 50, 70, 109, 65, {{70}, {70, 50}, {65}, {70}}},
        {"one key on all five", 70, 70, 70, 70, 70, {{70}, {70}, {65, 70}}},
        {"pause and zoom on one key", 49, 50, 65, 109, 65, {{65}, {65}, {65, 49}}},
        {"codes 0 and 255, and unassigned keys", 0, 255, 107, 109, 65, {{0, 255}, {1, 2, 13, 254}, {255, 0, 65}}},
        {"codes no key has", -1, 256, 107, 49 + 256, 65, {{49}, {107, 65}, {107}}},
    };
    for (const Case& c : cases) {
        SettingsRecord settings = First_Run_Keys();
        settings.ShowDepartureKey = c.departure;
        settings.ShowDestinationKey = c.destination;
        settings.ZoomInKey = c.zoom_in;
        settings.ZoomOutKey = c.zoom_out;
        settings.PauseRefreshKey = c.pause;
        ScriptedKeyState old_keys, new_keys;
        FakeChart old_chart, new_chart;
        for (const std::vector<int>& pressed : c.ticks) {
            for (int code : pressed) {
                old_keys.Set(code, kKeyPressedState);
                new_keys.Set(code, kKeyPressedState);
            }
            const int old_started = Old_Polling_Tick(old_keys, settings, old_chart);
            EXPECT_EQ(KeyPress_Checker_Tick(new_keys, settings, new_chart), old_started) << c.what;
        }
        EXPECT_EQ(new_chart.started, old_chart.started) << c.what;
        EXPECT_EQ(new_chart.refresher, old_chart.refresher) << c.what;
        EXPECT_FALSE(old_chart.started.empty()) << c.what;  // each case starts something
    }
}

TEST_F(PollingFixture, OnlyTheExactPressedStateCounts) {
    const uint16_t states[] = {0x8000, 0x0001, 0x8003, 0xC001, 0x8101, 0xFFFF, 0x0000};
    for (uint16_t state : states) {
        keys.Set(49, static_cast<int16_t>(state));
        EXPECT_EQ(Tick(), 0) << std::hex << state;
    }
    EXPECT_TRUE(chart.started.empty());
    // Held down: 0x8001 on the first look, 0x8000 afterwards, so one press acts once.
    keys.Press({49});
    EXPECT_EQ(Tick(), 1);
    EXPECT_EQ(Tick(), 0);
    EXPECT_EQ(chart.started, std::vector<ShortcutCommand>{ShowDeparture});
}

TEST_F(PollingFixture, TwoKeysInOneTickStartInAscendingCodeOrder) {
    keys.Press({109, 49});
    EXPECT_EQ(Tick(), 2);
    EXPECT_EQ(chart.started, (std::vector<ShortcutCommand>{ShowDeparture, ZoomOut}));
}

TEST_F(PollingFixture, AKeyOnSeveralCommandsStartsOnlyTheFirstInCommandOrder) {
    struct Case {
        int32_t SettingsRecord::*a;
        int32_t SettingsRecord::*b;
        ShortcutCommand expected;
    };
    const Case cases[] = {
        {&SettingsRecord::PauseRefreshKey, &SettingsRecord::ShowDepartureKey, ShowDeparture},
        {&SettingsRecord::ZoomOutKey, &SettingsRecord::ShowDestinationKey, ShowDestination},
        {&SettingsRecord::ZoomOutKey, &SettingsRecord::ZoomInKey, ZoomIn},
        {&SettingsRecord::PauseRefreshKey, &SettingsRecord::ZoomOutKey, ZoomOut},
    };
    for (const auto& c : cases) {
        settings = First_Run_Keys();
        settings.*c.a = 70;
        settings.*c.b = 70;
        chart.started.clear();
        keys.Press({70});
        EXPECT_EQ(Tick(), 1);
        EXPECT_EQ(chart.started, std::vector<ShortcutCommand>{c.expected});
    }
    settings.ShowDepartureKey = settings.ShowDestinationKey = settings.ZoomInKey = settings.ZoomOutKey =
        settings.PauseRefreshKey = 70;
    EXPECT_EQ(Shortcut_For_Key(settings, 70), ShowDeparture);
}

TEST_F(PollingFixture, WhileRefreshingIsPausedOnlyThePauseKeyWorks) {
    chart.refresher = false;
    keys.Press({49, 50, 107, 109});
    EXPECT_EQ(Tick(), 0);
    EXPECT_TRUE(chart.started.empty());

    // Resuming at code 65 lets the zoom at 107 of the same tick act.
    keys.Press({65, 107});
    EXPECT_EQ(Tick(), 2);
    EXPECT_EQ(chart.started, (std::vector<ShortcutCommand>{PauseRefresh, ZoomIn}));

    // Pausing at code 65 stops the zoom at 107 of the same tick, but not the switch at 50 before it.
    chart.started.clear();
    keys.Press({50, 65, 107});
    EXPECT_EQ(Tick(), 2);
    EXPECT_EQ(chart.started, (std::vector<ShortcutCommand>{ShowDestination, PauseRefresh}));
    EXPECT_FALSE(chart.refresher);
}

TEST_F(PollingFixture, CodesOutsideTheKeyRangeNeverMatch) {
    settings.ShowDepartureKey = 256 + 49;
    settings.ZoomInKey = -1;
    keys.Press({49});
    EXPECT_EQ(Tick(), 0);
    EXPECT_EQ(Shortcut_For_Key(settings, 49), None);
}

}  // namespace
}  // namespace tarmaq
