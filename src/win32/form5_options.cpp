#include "win32/form5_options.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace tarmaq::win32 {

namespace {
// Sizes the layout leaves open, in twips: a check box or option button row,
// and the Ok button.
constexpr int kBoxWidth = 2295, kBoxHeight = 255;
// A box runs to the next column, or to just inside its frame's right edge.
constexpr int kFrameInside = 60;
constexpr int kOkWidth = 1215, kOkHeight = 375;
constexpr int kMargin = 120;

int Px(int twips) { return Twips_To_Layout(twips); }

int Box_Width(const TwipsBox& frame, int left) { return std::min(kBoxWidth, frame.Width - left - kFrameInside); }

// The boxes in tab order: down the left column, then down the right one.
std::vector<int> Tab_Order() {
    std::vector<int> order(10);
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [](int a, int b) {
        const OptionsCheckBox &x = kOptionsCheckBoxes[a], &y = kOptionsCheckBoxes[b];
        return x.Left != y.Left ? x.Left < y.Left : x.Top < y.Top;
    });
    return order;
}
}  // namespace

Form5::Form5(DisplayOptions& options, ChartTimers& timers) : controller_(options, *this, timers) {}

bool Form5::Create_Form() {
    const int width = kOptionsFrame1.Left + kOptionsFrame1.Width + kMargin;
    const int height = kOptionsOkTop + kOkHeight + kMargin;
    if (!Create_Top("TarmaqForm5", kOptionsCaption, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, 0, Px(width),
                    Px(height), nullptr, Owner_Handle()))
        return false;
    const TwipsBox& f1 = kOptionsFrame1;
    Control("BUTTON", kOptionsFrame1Caption, BS_GROUPBOX, Px(f1.Left), Px(f1.Top), Px(f1.Width), Px(f1.Height),
            kFrame1);
    bool first = true;
    for (int i : Tab_Order()) {
        const OptionsCheckBox& box = kOptionsCheckBoxes[i];
        Control("BUTTON", box.Caption, BS_AUTOCHECKBOX | WS_TABSTOP | (first ? WS_GROUP : 0),
                Px(f1.Left + box.Left), Px(f1.Top + box.Top), Px(Box_Width(f1, box.Left)), Px(kBoxHeight),
                kCheck1 + i);
        first = false;
    }
    const TwipsBox& f2 = kOptionsFrame2;
    Control("BUTTON", kOptionsFrame2Caption, BS_GROUPBOX | WS_GROUP, Px(f2.Left), Px(f2.Top), Px(f2.Width),
            Px(f2.Height), kFrame2);
    for (int i = 0; i < 2; ++i) {
        const OptionsUnitButton& b = kOptionsUnitButtons[i];
        Control("BUTTON", b.Caption, BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP : 0), Px(f2.Left + b.Left),
                Px(f2.Top + b.Top), Px(Box_Width(f2, b.Left)), Px(kBoxHeight), kOption1 + i);
    }
    Control("BUTTON", kOptionsOkCaption, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, Px(kOptionsOkLeft),
            Px(kOptionsOkTop), Px(kOkWidth), Px(kOkHeight), kCommand1);
    default_button_ = kCommand1;
    return true;
}

void Form5::Set_Check(int number, int value) {
    SendMessageA(Item(kCheck1 + number - 1), BM_SETCHECK, value ? BST_CHECKED : BST_UNCHECKED, 0);
}

void Form5::Set_Unit_Options(bool option1, bool option2) {
    // As in a dialog box, Tab stops on the selected button of the group only.
    const bool on[2] = {option1, option2};
    for (int i = 0; i < 2; ++i) {
        HWND b = Item(kOption1 + i);
        SendMessageA(b, BM_SETCHECK, on[i] ? BST_CHECKED : BST_UNCHECKED, 0);
        LONG style = GetWindowLongA(b, GWL_STYLE);
        SetWindowLongA(b, GWL_STYLE, on[i] ? style | WS_TABSTOP : style & ~WS_TABSTOP);
    }
}

LRESULT Form5::Handle_Message(UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_COMMAND && HIWORD(wp) == BN_CLICKED) {
        const int id = LOWORD(wp);
        if (id >= kCheck1 && id < kCheck1 + 10) {
            controller_.Check_Click(id - kCheck1 + 1, static_cast<int>(SendMessageA(Item(id), BM_GETCHECK, 0, 0)));
            return 0;
        }
        if (id == kOption1) controller_.Option1_Click();
        else if (id == kOption2) controller_.Option2_Click();
        else if (id == kCommand1 || id == IDOK) controller_.Command1_Click();
        else return SmallForm::Handle_Message(msg, wp, lp);
        return 0;
    }
    return SmallForm::Handle_Message(msg, wp, lp);
}

}  // namespace tarmaq::win32
