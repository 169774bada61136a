#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "win32/form1_splash.h"

namespace {

std::string Window_Text(HWND h) {
    char buffer[256] = {};
    GetWindowTextA(h, buffer, sizeof buffer);
    return buffer;
}

// Pumps messages until done() or the time runs out; returns done().
template <class F>
bool Pump_Until(F done, DWORD timeout_ms) {
    DWORD start = GetTickCount();
    while (!done() && GetTickCount() - start < timeout_ms) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        Sleep(5);
    }
    return done();
}

TEST(SplashWindow, ShowsCaptionLabelAndPictureThenGoesAfterItsTimer) {
    bool fired = false;
    DWORD shown_at = 0, fired_at = 0;
    tarmaq::win32::Form1* self = nullptr;
    tarmaq::win32::Form1 form([&] {
        fired = true;
        fired_at = GetTickCount();
        self->Close();
    });
    self = &form;
    ASSERT_TRUE(form.Show(GetModuleHandleA(nullptr))) << "no display?";
    shown_at = GetTickCount();
    HWND h = form.Handle();
    EXPECT_TRUE(IsWindowVisible(h));
    EXPECT_EQ(Window_Text(h), "Tarmaq v2.0");
    EXPECT_EQ(FindWindowA(nullptr, "Tarmaq v2.0"), h);
    HWND label = GetDlgItem(h, tarmaq::win32::Form1::kLabel1Id);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(Window_Text(label), "TARMAQ VERSION 2.0");
    EXPECT_NE(GetDlgItem(h, tarmaq::win32::Form1::kPicture1Id), nullptr);
    EXPECT_EQ(form.Timer1_Interval(), 3000u);

    // Still there well before its interval, gone after it.
    Pump_Until([] { return false; }, 1000);
    EXPECT_FALSE(fired);
    EXPECT_TRUE(IsWindow(h));
    ASSERT_TRUE(Pump_Until([&] { return fired; }, 8000));
    EXPECT_GE(fired_at - shown_at, 2900u);
    EXPECT_FALSE(IsWindow(h));
    EXPECT_EQ(FindWindowA(nullptr, "Tarmaq v2.0"), nullptr);
}

}  // namespace
