// The splash window Form1: caption "Tarmaq v2.0", a picture, the label
// "TARMAQ VERSION 2.0" and the one-shot timer Timer1.
#pragma once

#include <windows.h>

#include <functional>

namespace tarmaq::win32 {

class Form1 {
public:
    static constexpr UINT kTimer1Interval = 3000;
    static constexpr UINT_PTR kTimer1 = 1;
    static constexpr int kLabel1Id = 101;
    static constexpr int kPicture1Id = 102;

    // on_timer runs once when Timer1 fires (the window is still open).
    explicit Form1(std::function<void()> on_timer) : on_timer_(std::move(on_timer)) {}
    ~Form1();

    bool Show(HINSTANCE instance);
    void Close();
    HWND Handle() const { return hwnd_; }
    UINT Timer1_Interval() const { return timer1_interval_; }

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    static LRESULT CALLBACK Picture_Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    void Timer1_Timer();

    std::function<void()> on_timer_;
    HWND hwnd_ = nullptr;
    UINT timer1_interval_ = kTimer1Interval;
    bool timer1_enabled_ = false;
};

}  // namespace tarmaq::win32
