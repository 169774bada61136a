// The about window: the program's title, the credits and an Ok button. Like
// the other windows opened from the chart window's menus, it stops the chart
// window's two timers while it is open and starts them again when it closes.
#pragma once

#include "app/small_window_view.h"
#include "chart/chart_timers.h"

namespace tarmaq {

inline constexpr const char* kAboutCaption = "Tarmaq v2.0";
inline constexpr const char* kAboutTitle = "TARMAQ VERSION 2.0";
inline constexpr const char* kAboutFrameCaption = "Credits";
inline constexpr const char* kAboutThanksLabel = "Special Thanks To:";
inline constexpr const char* kAboutOkCaption = "Ok";
// Under "Special Thanks To:", one acknowledgement a line.
inline constexpr const char* kAboutThanks[] = {
    "The Flight Simulator 2002 community, for its scenery, its tools and all the knowledge it shares.",
    "Pete Dowson and the FSUIPC community, for the interface that links Tarmaq to the simulator.",
    "OurAirports (ourairports.com), whose airport data, under the Open Database License (ODbL), "
    "make the demo's airports.",
    "NOAA NCEI and the British Geological Survey, for the World Magnetic Model (WMM) behind the "
    "demo's magnetic variation.",
};

using AboutView = SmallWindowView;

class AboutWindow {
public:
    AboutWindow(AboutView& view, ChartTimers& chart_timers);

    // Stops the chart window's timers and shows the window, placing it when it
    // is not open yet.
    void Open();
    void Command1_Click();  // Ok
    // Any closing of the window; starts the chart window's timers.
    void Form_Unload();

    bool Is_Open() const { return window_.Is_Open(); }

private:
    AboutView& view_;
    ChartPausingWindow window_;
};

// The chart window's menu item "Tarmaq v2.0" under "About".
inline void tmq_abot2_Click(AboutWindow& about) { about.Open(); }

}  // namespace tarmaq
