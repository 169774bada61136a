#include "win32/form6_about.h"

#include <iterator>

namespace tarmaq::win32 {

namespace {
constexpr int kWidth = 420;
constexpr int kThanksTop = 100, kThanksHeight = 34;
constexpr int kThanksCount = static_cast<int>(std::size(kAboutThanks));
}  // namespace

Form6::Form6(ChartTimers& timers) : controller_(*this, timers) {}

bool Form6::Create_Form() {
    const int frame_bottom = kThanksTop + kThanksCount * kThanksHeight + 8;
    if (!Create_Top("TarmaqForm6", kAboutCaption, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, 0, kWidth,
                    frame_bottom + 48, nullptr, Owner_Handle()))
        return false;
    HWND title = Control("STATIC", kAboutTitle, SS_CENTER | SS_NOPREFIX, 12, 12, kWidth - 24, 34, kTitle);
    SendMessageA(title, WM_SETFONT, reinterpret_cast<WPARAM>(Title_Font()), FALSE);
    Control("BUTTON", kAboutFrameCaption, BS_GROUPBOX, 12, 56, kWidth - 24, frame_bottom - 56, kFrame1);
    Control("STATIC", kAboutThanksLabel, SS_NOPREFIX, 24, 76, kWidth - 48, 18, kThanksLabel);
    for (int i = 0; i < kThanksCount; ++i) {
        Control("STATIC", kAboutThanks[i], SS_NOPREFIX, 36, kThanksTop + i * kThanksHeight, kWidth - 60,
                kThanksHeight - 2, kThanks1 + i);
    }
    Control("BUTTON", kAboutOkCaption, BS_DEFPUSHBUTTON | WS_TABSTOP, kWidth - 92, frame_bottom + 12, 80, 26,
            kCommand1);
    default_button_ = kCommand1;
    return true;
}

LRESULT Form6::Handle_Message(UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_COMMAND && (LOWORD(wp) == kCommand1 || LOWORD(wp) == IDOK) && HIWORD(wp) == BN_CLICKED) {
        controller_.Command1_Click();
        return 0;
    }
    return SmallForm::Handle_Message(msg, wp, lp);
}

}  // namespace tarmaq::win32
