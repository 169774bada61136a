// The Windows program: AppState and one instance of each window, and the
// hand-overs between them.
#pragma once

#include <memory>

#include "app/app_state.h"
#include "win32/form1_splash.h"
#include "win32/form2_setup.h"
#include "win32/form3_selection.h"
#include "win32/form4_chart.h"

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

private:
    void Start_Program();
    void Show_Selection();
    void Show_Chart();

    AppState app_;
    Form1 form1_;
    Form2 form2_;
    Form3 form3_;
    Form4 form4_;
    bool ended_ = false;
};

}  // namespace tarmaq::win32
