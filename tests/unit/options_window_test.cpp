#include "options/options_window.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace tarmaq {
namespace {

using Log = std::vector<std::string>;

struct FakeOptionsView : OptionsView, ChartTimers {
    Log log;
    std::map<int, int> checks;
    std::pair<bool, bool> units{false, false};
    void Show_Window() override { log.push_back("show"); }
    void Close_Window() override { log.push_back("close"); }
    void Place_Topmost_Top_Left() override { log.push_back("topmost"); }
    void Set_Check(int number, int value) override { checks[number] = value; }
    void Set_Unit_Options(bool o1, bool o2) override { units = {o1, o2}; }
    void Set_Chart_Timers(bool on) override { log.push_back(on ? "chart timers on" : "chart timers off"); }
};

struct OptionsFixture : ::testing::Test {
    DisplayOptions options;
    FakeOptionsView view;
    OptionsWindow form5{options, view, view};
};

// Each box by its caption, with the value it switches.
const std::pair<const char*, int16_t DisplayOptions::*> kBoxes[] = {
    {"Display Taxiways IDs", &DisplayOptions::ShowTaxiwayIds},
    {"Display Taxiways", &DisplayOptions::ShowTaxiways},
    {"Display ILS", &DisplayOptions::ShowIls},
    {"Display Airspace", &DisplayOptions::ShowAirspace},
    {"Display Gates\\Parkings", &DisplayOptions::ShowParking},
    {"Follow Aircraft", &DisplayOptions::FollowAircraft},
    {"Display ILS Frequency", &DisplayOptions::ShowIlsFrequency},
    {"Display Runways IDs", &DisplayOptions::ShowRunwayIds},
    {"Display Runways Headings", &DisplayOptions::ShowRunwayHeadings},
    {"Display Airport's Name", &DisplayOptions::ShowAirportName},
};

int Number_Of(const std::string& caption) {
    for (int i = 0; i < 10; ++i) {
        if (caption == kOptionsCheckBoxes[i].Caption) return i + 1;
    }
    return 0;
}

TEST(DisplayOptions, EverythingIsShownAndTheAltimeterIsInInchesAtChartLoad) {
    const DisplayOptions o;
    for (const auto& [caption, flag] : kBoxes) EXPECT_EQ(o.*flag, -1) << caption;
    EXPECT_EQ(o.AltimeterUnits, 1);
}

TEST(OptionsLayout, TenBoxesInTwoColumnsOfFiveRows) {
    // Row by row, left column first.
    const char* const rows[5][2] = {{"Check1", "Check3"}, {"Check2", "Check4"}, {"Check5", "Check6"},
                                    {"Check7", "Check8"}, {"Check9", "Check10"}};
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 2; ++column) {
            const std::string name = rows[row][column];
            const int number = std::stoi(name.substr(5));
            const OptionsCheckBox& box = kOptionsCheckBoxes[number - 1];
            EXPECT_EQ(box.Name, name);
            EXPECT_EQ(box.Left, column == 0 ? 120 : 2520) << name;
            EXPECT_EQ(box.Top, 360 + 360 * row) << name;
        }
    }
}

// A new chart window sets every value back to on: an open window shows the
// new values; a closed one has nothing to show.
TEST_F(OptionsFixture, AChartLoadingWhileOpenShowsTheNewValues) {
    options.ShowIls = 0;
    options.AltimeterUnits = 0;
    form5.Chart_Loaded();
    EXPECT_TRUE(view.checks.empty());
    pref1_Click(form5);
    EXPECT_EQ(view.checks[3], 0);
    EXPECT_EQ(view.units, std::make_pair(true, false));
    options = DisplayOptions{};
    form5.Chart_Loaded();
    for (const auto& [number, value] : view.checks) EXPECT_EQ(value, 1) << number;
    EXPECT_EQ(view.units, std::make_pair(false, true));
    form5.Command1_Click();
    view.checks.clear();
    form5.Chart_Loaded();
    EXPECT_TRUE(view.checks.empty());
}

TEST_F(OptionsFixture, OpeningRightAfterTheChartLoadShowsEveryBoxCheckedAndInches) {
    pref1_Click(form5);
    EXPECT_EQ(view.log, (Log{"chart timers off", "show", "topmost"}));
    ASSERT_EQ(view.checks.size(), 10u);
    for (const auto& [number, value] : view.checks) EXPECT_EQ(value, 1) << number;
    EXPECT_EQ(view.units, std::make_pair(false, true));
}

TEST_F(OptionsFixture, EachBoxShowsAndSwitchesItsOwnValue) {
    for (const auto& [caption, flag] : kBoxes) {
        SCOPED_TRACE(caption);
        const int number = Number_Of(caption);
        ASSERT_NE(number, 0);
        // Shown unchecked when its value is off; any value but -1 counts as off.
        for (int16_t off : {int16_t{0}, int16_t{1}}) {
            options = DisplayOptions{};
            options.*flag = off;
            view.checks.clear();
            form5.Open();
            for (int n = 1; n <= 10; ++n) EXPECT_EQ(view.checks[n], n == number ? 0 : 1) << n;
            form5.Command1_Click();
        }
        // A click sets only its own value: unchecked off, checked or greyed on.
        options = DisplayOptions{};
        form5.Open();
        form5.Check_Click(number, 0);
        DisplayOptions expected;
        expected.*flag = 0;
        EXPECT_EQ(options, expected);
        form5.Check_Click(number, 2);
        EXPECT_EQ(options, DisplayOptions{});
        form5.Check_Click(number, 0);
        form5.Check_Click(number, 1);
        EXPECT_EQ(options, DisplayOptions{});
        form5.Command1_Click();
    }
}

TEST_F(OptionsFixture, TheOptionButtonsChooseTheAltimeterUnit) {
    options.AltimeterUnits = 0;
    form5.Open();
    EXPECT_EQ(view.units, std::make_pair(true, false));
    form5.Option2_Click();
    EXPECT_EQ(options.AltimeterUnits, 1);
    EXPECT_EQ(view.units, std::make_pair(false, true));
    form5.Option1_Click();
    EXPECT_EQ(options.AltimeterUnits, 0);
    EXPECT_EQ(view.units, std::make_pair(true, false));
    form5.Command1_Click();
    // A unit byte other than 0 shows as inches.
    options.AltimeterUnits = 7;
    form5.Open();
    EXPECT_EQ(view.units, std::make_pair(false, true));
}

TEST_F(OptionsFixture, EveryWayOfClosingRestartsTheChartOnce) {
    // Ok, then the unload event the close raises.
    form5.Open();
    view.log.clear();
    form5.Command1_Click();
    form5.Form_Unload();
    EXPECT_EQ(view.log, (Log{"close", "chart timers on"}));
    // Closed from its frame.
    form5.Open();
    view.log.clear();
    form5.Form_Unload();
    form5.Command1_Click();
    EXPECT_EQ(view.log, (Log{"chart timers on"}));
    EXPECT_FALSE(form5.Is_Open());
}

TEST_F(OptionsFixture, ClicksAfterClosingChangeNothing) {
    form5.Open();
    form5.Command1_Click();
    form5.Check_Click(2, 0);
    form5.Option1_Click();
    EXPECT_EQ(options, DisplayOptions{});
    form5.Open();
    form5.Check_Click(0, 0);
    form5.Check_Click(11, 0);
    EXPECT_EQ(options, DisplayOptions{});
}

TEST_F(OptionsFixture, OpeningAgainWhileOpenDoesNotReload) {
    form5.Open();
    form5.Check_Click(6, 0);
    view.checks.clear();
    view.log.clear();
    pref1_Click(form5);
    EXPECT_EQ(view.log, (Log{"chart timers off", "show"}));
    EXPECT_TRUE(view.checks.empty());
    EXPECT_EQ(options.FollowAircraft, 0);
}

}  // namespace
}  // namespace tarmaq
