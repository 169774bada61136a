// The frame shared by the small windows that open on top of the chart window
// (options, key assignments, key capture, about): shown without being modal,
// driven from the keyboard as a dialog box is (Tab, arrows, Enter on the
// default button, Escape; the message loop hands the keys to the dialog
// manager), keeping its focused control across activations, and giving one
// unload event however it goes away.
#pragma once

#include <initializer_list>

#include "win32/window_base.h"

namespace tarmaq::win32 {

class SmallForm : public Window {
public:
    // The window the form belongs to: the form stays above it and goes with
    // it. Asked each time the form is created, as the owner may be a new
    // window by then.
    void Set_Owner(const Window& owner) { owner_ = &owner; }

protected:
    // Creates the window, hidden, with its controls in tab order.
    virtual bool Create_Form() = 0;
    // The window is going away: its close box, Escape, the program closing it
    // or its owner going. Called again as it is destroyed, so it must be safe
    // to run twice (the controllers' unloads are).
    virtual void Form_Unload() = 0;
    // The button that Enter presses while the focus is not on a button; 0 for
    // none (Enter then sends IDOK).
    virtual int Default_Button() const { return default_button_; }
    // Escape; the same as the close box unless a form says otherwise.
    virtual void Escape_Pressed() { Close_By_User(); }

    // Shows the window, creating it when it is not open; brings it forward
    // when it is.
    bool Show_Form();
    void Close_Form() { Destroy(); }
    // Topmost, at the top-left corner of the screen, size unchanged.
    void Place_Topmost_Top_Left_Form();
    // Enables or disables the window itself and the given controls; the focus
    // comes back to where it was when the window is enabled again.
    void Set_Form_Enabled(bool enabled, std::initializer_list<int> ids);
    void Close_By_User();
    // Moves the focus to a control, marking the default button as the dialog
    // manager does on Tab.
    void Focus_Control(int id) { Focus_Control(Item(id)); }
    void Focus_Control(HWND target);

    LRESULT Handle_Message(UINT msg, WPARAM wp, LPARAM lp) override;

    int default_button_ = 0;

    // The owner's window now, or null.
    HWND Owner_Handle() const { return owner_ ? owner_->Handle() : nullptr; }

private:
    const Window* owner_ = nullptr;
    HWND First_Tab_Stop() const;
    void Remember_Focus();
    void Restore_Focus();

    HWND focus_ = nullptr;
};

// A small form that is its controller's view: the frame operations every such
// view has are the form's own.
template <class View>
class SmallFormView : public SmallForm, protected View {
protected:
    void Show_Window() override { Show_Form(); }
    void Close_Window() override { Close_Form(); }
    void Place_Topmost_Top_Left() override { Place_Topmost_Top_Left_Form(); }
};

}  // namespace tarmaq::win32
