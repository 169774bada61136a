#include "keys/key_polling.h"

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

TEST_F(PollingFixture, EveryTickAsksForAllCodesInAscendingOrder) {
    Tick();
    chart.refresher = false;
    Tick();
    ASSERT_EQ(keys.queried.size(), 512u);
    for (int i = 0; i < 512; ++i) ASSERT_EQ(keys.queried[i], i % 256);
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
