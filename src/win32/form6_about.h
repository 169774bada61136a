// The about window: the program's title, a frame "Credits" with the
// acknowledgements and an Ok button.
#pragma once

#include "options/about_window.h"
#include "win32/small_form.h"

namespace tarmaq::win32 {

class Form6 : public SmallFormView<AboutView> {
public:
    // kThanks1 is the first acknowledgement, the others follow.
    enum : int { kTitle = 601, kFrame1, kThanksLabel, kCommand1, kThanks1 };

    explicit Form6(ChartTimers& timers);

    // The chart window's menu item "Tarmaq v2.0" under "About".
    void tmq_abot2_Click() { tarmaq::tmq_abot2_Click(controller_); }
    AboutWindow& Controller() { return controller_; }

private:
    bool Create_Form() override;
    void Form_Unload() override { controller_.Form_Unload(); }
    LRESULT Handle_Message(UINT msg, WPARAM wp, LPARAM lp) override;

    AboutWindow controller_;
};

}  // namespace tarmaq::win32
