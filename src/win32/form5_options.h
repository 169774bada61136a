// The options window Form5 "Options": the chart's layers, following the
// aircraft and the altimeter unit, laid out as the options controller says.
#pragma once

#include "options/options_window.h"
#include "win32/small_form.h"

namespace tarmaq::win32 {

class Form5 : public SmallFormView<OptionsView> {
public:
    // Check1 is kCheck1, Check10 is kCheck1 + 9.
    enum : int { kFrame1 = 501, kCheck1, kFrame2 = kCheck1 + 10, kOption1, kOption2, kCommand1 };

    // The window reads and writes options; timers are the chart window's.
    Form5(DisplayOptions& options, ChartTimers& timers);

    // The chart window's menu item "Preferences".
    void pref1_Click() { tarmaq::pref1_Click(controller_); }
    OptionsWindow& Controller() { return controller_; }

private:
    bool Create_Form() override;
    void Form_Unload() override { controller_.Form_Unload(); }
    LRESULT Handle_Message(UINT msg, WPARAM wp, LPARAM lp) override;

    // OptionsView
    void Set_Check(int number, int value) override;
    void Set_Unit_Options(bool option1, bool option2) override;

    OptionsWindow controller_;
};

}  // namespace tarmaq::win32
