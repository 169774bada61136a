// The key capture window Form8 "Change key assigment": its 1 ms timer
// Get_New_Key asks the system's key state for the new key. It is owned by
// Form7, which stays disabled while it is open, so the two behave as one modal
// sequence; like Form7 it opens topmost at the top-left corner.
#pragma once

#include "keys/key_assignment.h"
#include "win32/form7_key_assignments.h"
#include "win32/small_form.h"

namespace tarmaq::win32 {

class Form8 : public SmallFormView<KeyCaptureView> {
public:
    enum : int { kLabel2 = 801, kLabel1, kText1, kCommand1, kCommand2, kCommand3 };
    // The client area as designed, in layout pixels.
    static constexpr int kClientWidth = 360, kClientHeight = 132;
    static constexpr UINT_PTR kGetNewKey = 1;
    static constexpr UINT kGetNewKeyInterval = 1;

    // Opened by form7's list; form7 must outlive this window.
    Form8(KeyState& keys, Form7& form7);

    // Shows the window for the command selected in Form7.
    void Open() { controller_.Open(); }
    KeyCaptureWindow& Controller() { return controller_; }
    bool Get_New_Key_Enabled() const { return timer_on_; }

private:
    bool Create_Form() override;
    void Form_Unload() override { controller_.Form_Unload(); }
    void Escape_Pressed() override { controller_.Command3_Click(); }
    LRESULT Handle_Message(UINT msg, WPARAM wp, LPARAM lp) override;

    // KeyCaptureView
    void Close_Window() override;
    void Set_Key_Text(const std::string& text) override { Set_Item_Text(kText1, text); }
    void Enable_Get_New_Key(bool enabled) override;

    Form7& form7_;
    KeyCaptureWindow controller_;
    bool timer_on_ = false;
};

}  // namespace tarmaq::win32
