// The airport selection window Form3 "Choosing an airport".
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "database/selection_window.h"
#include "win32/window_base.h"

namespace tarmaq::win32 {

class Form3 : public Window, private SelectionView {
public:
    enum : int {
        kFrame1 = 301, kLabel1, kCombo1, kLabel3, kCombo2, kCommand3, kCommand2, kLabel2, kText1, kProgressBar1
    };
    enum : UINT_PTR { kReadSceneriesPathsTimer = 31, kScanBglsTimer = 32, kSelectComboTextTimer = 33 };

    Form3(AppState& app, std::function<void()> show_chart, std::function<void()> end_program);
    bool Show();
    SelectionWindow& Controller() { return *controller_; }

private:
    LRESULT Handle_Message(UINT msg, WPARAM wp, LPARAM lp) override;

    void Set_Status(const std::string& text) override;
    void Enable_Controls(bool enabled) override;
    void Set_Progress(int minimum, int maximum, int value) override;
    void Fill_Lists(const std::vector<std::string>& items) override;
    void Message_Box(const std::string& text, MessageIcon icon) override;
    void Set_Timer(SelectionTimer timer, bool enabled, unsigned interval_ms) override;
    bool Selected_Item(int combo, std::string& text) override;
    void Show_Chart_Window() override;
    void Unload() override;
    void End_Program() override;

    void Follow_Typing(int combo_id);
    // A box that takes the focus gets its whole text selected, so typing
    // replaces the prompt; a click that gave the focus is let finish first.
    void Select_Text_On_Focus(int combo_id);
    void Select_Focused_Combo_Text();

    AppState& app_;
    std::unique_ptr<SelectionWindow> controller_;
    std::function<void()> show_chart_, end_program_;
    std::vector<std::string> items_;
    bool unloading_ = false;
    int focused_combo_ = 0;
};

// The machine's drives as a drive list shows them: "c: [label]".
std::vector<std::string> Drive_List();

}  // namespace tarmaq::win32
