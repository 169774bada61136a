// The key assignment list Form7 "Keyboard assigments": the five shortcut
// commands with their keys; a double click (or Enter) on one opens the capture
// window Form8 for it.
#pragma once

#include <string>
#include <vector>

#include "keys/key_assignment.h"
#include "win32/small_form.h"

namespace tarmaq::win32 {

class Form8;

class Form7 : public SmallFormView<KeyAssignmentView> {
public:
    enum : int { kLabel1 = 701, kFrame1, kList1, kCommand1, kCommand2 };

    // save: how Ok writes the settings file (the program's own writer unless a
    // test says otherwise).
    Form7(AppState& app, ChartTimers& timers, SettingsSaver save = Save_Existing_Settings_File);

    // The chart window's menu item "Keyboard Assigments".
    void kb_assign1_Click() { tarmaq::kb_assign1_Click(controller_); }
    KeyAssignmentWindow& Controller() { return controller_; }

private:
    friend class Form8;  // the capture window registers itself and is owned by this window
    void Attach_Capture(Form8& form8) { form8_ = &form8; }

    bool Create_Form() override;
    void Form_Unload() override { controller_.Form_Unload(); }
    int Default_Button() const override;
    void Escape_Pressed() override { controller_.Command2_Click(); }
    LRESULT Handle_Message(UINT msg, WPARAM wp, LPARAM lp) override;
    void List1_Activated();

    // KeyAssignmentView
    void Set_List_Items(const std::vector<std::string>& items) override;
    void Set_Controls_Enabled(bool enabled) override;
    void Show_Capture_Window() override;
    void Message_Box(const std::string& text, MessageIcon icon) override { Show_Message(hwnd_, text, icon); }

    KeyAssignmentWindow controller_;
    Form8* form8_ = nullptr;
};

}  // namespace tarmaq::win32
