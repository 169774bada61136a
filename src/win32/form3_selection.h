// The airport selection window Form3 "Choosing an airport".
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "database/airport_box.h"
#include "database/selection_window.h"
#include "win32/window_base.h"

namespace tarmaq::win32 {

class Form3 : public Window, private SelectionView {
public:
    enum : int {
        kFrame1 = 301, kLabel1, kCombo1, kLabel3, kCombo2, kCommand3, kCommand2, kLabel2, kText1, kProgressBar1
    };
    enum : UINT_PTR { kReadSceneriesPathsTimer = 31, kScanBglsTimer = 32, kSelectComboTextTimer = 33 };
    // Posted by a box whose list opened (wParam: its id), so the box is told
    // once the system has finished opening it.
    static constexpr UINT kListOpenedMessage = WM_APP + 31;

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

    // A box that takes the focus gets its whole text selected, so typing
    // replaces the prompt; a click that gave the focus is let finish first.
    void Select_Text_On_Focus(int combo_id);
    void Select_Focused_Combo_Text();
    // The airport box of Combo1 or Combo2, and the one holding the focus.
    AirportBox* Box_Of(int combo_id);
    AirportBox* Focused_Box();

    // An airport box's combo box.
    class ComboView final : public AirportBoxView {
    public:
        ComboView(Form3& form, int id) : form_(form), id_(id) {}
        std::string Box_Text() override;
        void Set_Box_Text(const std::string& text) override;
        bool List_Open() override;
        void Show_In_List(int index) override;
        void Choose_Item(int index) override;

    private:
        Form3& form_;
        int id_;
    };

    AppState& app_;
    std::unique_ptr<SelectionWindow> controller_;
    std::function<void()> show_chart_, end_program_;
    std::vector<std::string> items_;
    ComboView view1_{*this, kCombo1}, view2_{*this, kCombo2};
    AirportBox box1_{view1_, items_}, box2_{view2_, items_};
    bool unloading_ = false;
    int focused_combo_ = 0;
};

// The machine's drives as a drive list shows them: "c: [label]".
std::vector<std::string> Drive_List();

}  // namespace tarmaq::win32
