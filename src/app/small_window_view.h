// The frame operations shared by the small windows that open on top of the
// chart window (options, key assignments, key capture).
#pragma once

namespace tarmaq {

class SmallWindowView {
public:
    virtual ~SmallWindowView() = default;
    // Shows the window without making it modal, creating it when needed.
    virtual void Show_Window() = 0;
    virtual void Close_Window() = 0;
    // Keeps the window above all others and moves it to the top-left corner of
    // the screen, size unchanged (SetWindowPos with HWND_TOPMOST, 0, 0, flags 1).
    virtual void Place_Topmost_Top_Left() = 0;
};

}  // namespace tarmaq
