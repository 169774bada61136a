#include "options/about_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarmaq {
namespace {

using Log = std::vector<std::string>;

struct FakeAboutView : AboutView, ChartTimers {
    Log log;
    void Show_Window() override { log.push_back("show"); }
    void Close_Window() override { log.push_back("close"); }
    void Place_Topmost_Top_Left() override { log.push_back("topmost"); }
    void Set_Chart_Timers(bool on) override { log.push_back(on ? "chart timers on" : "chart timers off"); }
};

TEST(AboutWindow, StopsTheChartWhileOpenAndStartsItAgainAfterOk) {
    FakeAboutView view;
    AboutWindow about(view, view);
    tmq_abot2_Click(about);
    EXPECT_TRUE(about.Is_Open());
    EXPECT_EQ(view.log, (Log{"chart timers off", "show", "topmost"}));
    // Opening it again only brings it forward.
    tmq_abot2_Click(about);
    EXPECT_EQ(view.log, (Log{"chart timers off", "show", "topmost", "chart timers off", "show"}));
    view.log.clear();
    about.Command1_Click();
    EXPECT_FALSE(about.Is_Open());
    EXPECT_EQ(view.log, (Log{"close", "chart timers on"}));
    // The unload that follows the close, and a second Ok, change nothing.
    about.Form_Unload();
    about.Command1_Click();
    EXPECT_EQ(view.log.size(), 2u);
}

TEST(AboutWindow, ClosingItAnyOtherWayStartsTheChartAgain) {
    FakeAboutView view;
    AboutWindow about(view, view);
    tmq_abot2_Click(about);
    view.log.clear();
    about.Form_Unload();
    EXPECT_EQ(view.log, (Log{"chart timers on"}));
    EXPECT_FALSE(about.Is_Open());
    tmq_abot2_Click(about);
    EXPECT_EQ(view.log, (Log{"chart timers on", "chart timers off", "show", "topmost"}));
}

// Two windows open over the chart share its timers: the first to close
// leaves the chart stopped under the other, and the chart runs again when
// the last has closed. A print ending under an open window leaves it stopped.
TEST(ChartTimerGate, TheChartRunsAgainOnlyWhenTheLastWindowOverItHasClosed) {
    FakeAboutView chart;
    FakeAboutView about_view, other_view;
    AboutWindow* windows[2] = {nullptr, nullptr};
    ChartTimerGate gate(chart, [&] { return windows[0]->Is_Open() || windows[1]->Is_Open(); });
    AboutWindow about(about_view, gate), other(other_view, gate);
    windows[0] = &about;
    windows[1] = &other;
    tmq_abot2_Click(about);
    tmq_abot2_Click(other);
    about.Command1_Click();
    EXPECT_EQ(chart.log, (Log{"chart timers off", "chart timers off"}));
    gate.Set_Chart_Timers(false);  // a print, while the other is open
    gate.Set_Chart_Timers(true);
    EXPECT_EQ(chart.log.back(), "chart timers off");
    other.Form_Unload();
    EXPECT_EQ(chart.log.back(), "chart timers on");
    gate.Set_Chart_Timers(false);  // a print with no window open
    gate.Set_Chart_Timers(true);
    EXPECT_EQ(chart.log, (Log{"chart timers off", "chart timers off", "chart timers off", "chart timers on",
                              "chart timers off", "chart timers on"}));
}

}  // namespace
}  // namespace tarmaq
