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

}  // namespace
}  // namespace tarmaq
