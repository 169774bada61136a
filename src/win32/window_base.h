// Small pieces every Tarmaq window shares: a top-level window whose messages go
// to a C++ object, child controls in the dialog font, and the message box.
#pragma once

#include <windows.h>

#include <string>

#include "app/message_box.h"

namespace tarmaq::win32 {

class Window {
public:
    virtual ~Window();
    HWND Handle() const { return hwnd_; }
    bool Is_Open() const { return hwnd_ != nullptr && IsWindow(hwnd_); }
    // Destroys the window (the object stays, ready to be shown again).
    void Destroy();

protected:
    // Creates the top-level window with the given client size (in layout
    // pixels), centred on the screen; an owned window stays above its owner
    // and goes with it.
    bool Create_Top(const char* class_name, const std::string& caption, DWORD style, DWORD ex_style,
                    int client_width, int client_height, HMENU menu = nullptr, HWND owner = nullptr);
    virtual LRESULT Handle_Message(UINT msg, WPARAM wp, LPARAM lp);
    virtual void On_Destroyed() {}

    // A child control; its place and size are in layout pixels.
    HWND Control(const char* kind, const std::string& text, DWORD style, int x, int y, int w, int h, int id,
                 DWORD ex_style = 0);
    HWND Item(int id) const { return GetDlgItem(hwnd_, id); }
    std::string Item_Text(int id) const;
    void Set_Item_Text(int id, const std::string& text);
    void Enable_Item(int id, bool enabled) { EnableWindow(Item(id), enabled ? TRUE : FALSE); }

    HWND hwnd_ = nullptr;

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
};

// The dialog font for controls (created once).
HFONT Dialog_Font();
// A large bold font for a program title (created once).
HFONT Title_Font();
// The screen's dots per inch.
int Screen_Dpi();
// A length in twips (1440 an inch) in screen pixels.
int Twips_To_Pixels(int twips);
// Windows are laid out in twips in steps of 15, a pixel of the 96-DPI screen
// they were designed on: a layout pixel. On the screen it is converted with
// the screen's DPI, like any length in twips.
inline constexpr int kTwipsPerLayoutPixel = 15;
inline constexpr int Twips_To_Layout(int twips) { return twips / kTwipsPerLayoutPixel; }
inline int Layout_To_Pixels(int layout_px) { return Twips_To_Pixels(layout_px * kTwipsPerLayoutPixel); }
// A font of a size in hundredths of a point at the screen's DPI.
HFONT Make_Font_Of(const char* face, int hundredths_of_points, bool bold);
// For the Windows tests, which cannot use this process's fonts: a window told
// this message measures the text of its child control wParam in that
// control's own font, laid out as the control lays it out (word-wrapped in a
// label of several lines); lParam k > 0 measures item k - 1 of a list box.
// The answer holds the width in its low word and the height in its high word.
// It only measures.
UINT Text_Extent_Message();
LRESULT Measure_Control_Text(HWND parent, HWND control, LPARAM item);
// A modal message box titled "Tarmaq Message" with an OK button.
void Show_Message(HWND owner, const std::string& text, MessageIcon icon);
// The boxes Show_Message has opened and closed.
const MessageBoxWatch& Program_Message_Boxes();
// Window text of any window.
std::string Text_Of(HWND hwnd);
// The answer to WM_CTLCOLORSTATIC for a read-only text box with a grey background.
LRESULT Grey_Box_Colours(WPARAM dc);
// For the message loop: the active window's keyboard navigation (Tab, the
// arrows, Enter on the default button, Escape). True when the message was
// handled there.
bool Dialog_Navigation(MSG& msg);
// Repaints a control at once, so progress shows while the window thread is busy.
void Repaint_Now(HWND hwnd);

}  // namespace tarmaq::win32
