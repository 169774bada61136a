// The Windows program: AppState and one instance of each window, and the
// hand-overs between them.
#pragma once

#include <memory>

#include "app/app_state.h"
#include "win32/form1_splash.h"
#include "win32/form2_setup.h"
#include "win32/form3_selection.h"
#include "win32/form4_chart.h"
#include "win32/form5_options.h"
#include "win32/form6_about.h"
#include "win32/form7_key_assignments.h"
#include "win32/form8_key_capture.h"
#include "win32/form9_taxi_route.h"
#include "win32/win32_key_state.h"

namespace tarmaq::win32 {

class TarmaqApp {
public:
    TarmaqApp();
    // Opens the splash window; its timer runs the start-up decision.
    bool Start();
    // Ends the run: every window closes and the message loop ends.
    void End_Program();
    bool Ended() const { return ended_; }

    AppState& State() { return app_; }
    Form1& Splash() { return form1_; }
    Form2& Setup() { return form2_; }
    Form3& Selection() { return form3_; }
    Form4& Chart() { return form4_; }
    Form5& Options() { return form5_; }
    Form6& About() { return form6_; }
    Form7& Key_Assignments() { return form7_; }
    Form9& Taxi_Route() { return form9_; }

private:
    void Start_Program();
    void Show_Selection();
    void Show_Chart();
    // Wires a new chart window to the windows and the keys around it.
    void Set_Up_Chart(ChartWindow& chart);

    AppState app_;
    Form1 form1_;
    Form2 form2_;
    Form3 form3_;
    Form4 form4_;
    Win32KeyState keys_;
    // The windows opened from the chart window's menus stop and start the
    // timers of whichever chart window is open.
    Form5 form5_{app_.Display, form4_};
    Form6 form6_{form4_};
    Form7 form7_{app_, form4_};
    Form8 form8_{keys_, form7_};
    Form9 form9_{app_, form4_};
    bool ended_ = false;
};

}  // namespace tarmaq::win32
