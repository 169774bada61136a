// The window thread's message loop, as far as timers and message boxes go,
// for the fake views of the controller tests. Time is the loop's own: it moves
// only while the loop waits, in the program's loop or in a message box.
//
// A message box is modal: until the user answers it, its own loop delivers the
// ticks of every enabled timer that falls due, as the system's does. A timer
// left on behind a box therefore ticks again inside it; a box opened by such
// a tick is another box, nested in the first.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/message_box.h"

namespace tarmaq::testing {

class FakeMessageLoop : public MessageBoxWatch {
public:
    // SetTimer raises shorter intervals to this (USER_TIMER_MINIMUM).
    static constexpr unsigned kMinimumIntervalMs = 10;

    // How long the user takes to answer a box, in loop time.
    unsigned Answer_After_Ms = 3000;
    // A box opened deeper than this returns at once, so a test shows the
    // re-entry instead of running without end.
    int Deepest_Allowed = 6;

    // What the timer's tick runs (its window's WM_TIMER handler).
    void On_Tick(const std::string& timer, std::function<void()> tick);
    // SetTimer (enabled) or KillTimer. Setting a timer again starts its
    // countdown again from now.
    void Set_Timer(const std::string& timer, bool enabled, unsigned interval_ms);
    bool Enabled(const std::string& timer) const;
    // Something the user does ms from now (a click, closing a window): it
    // runs in whichever loop runs then, a message box's included.
    void Later(unsigned ms, std::function<void()> action);

    // A modal message box: returns when the user has answered it, having run
    // the ticks that fell due meanwhile. text is kept for the test.
    void Message_Box(const std::string& text);

    // The program's own loop for ms of loop time.
    void Run_For(uint64_t ms);
    // The program's own loop until no timer is enabled; false when max_ticks
    // ticks ran first.
    bool Run_Until_No_Timer(int max_ticks = 100000);

    uint64_t Now() const { return now_; }
    // Boxes open now, and the most that were ever open at once.
    int Open_Boxes() const override { return depth_; }
    unsigned long Closed_Boxes() const override { return closed_; }
    int Most_Open_Boxes() const { return most_open_; }
    // The texts of every box shown, in order.
    const std::vector<std::string>& Boxes() const { return boxes_; }
    // Each tick run while a box was open: "timer in box N" (N the depth).
    const std::vector<std::string>& Ticks_In_Boxes() const { return ticks_in_boxes_; }

private:
    struct Timer {
        std::string Name;
        bool Enabled = false;
        unsigned Interval = 0;
        uint64_t Due = 0;
        std::function<void()> Tick;
        bool Once = false;  // a user's action, not a timer
    };
    Timer& Find(const std::string& name);
    const Timer* Find(const std::string& name) const;
    // Runs every tick due up to until; false when limit ticks ran.
    bool Run_Ticks_Until(uint64_t until, int* limit = nullptr);

    std::vector<Timer> timers_;
    int actions_ = 0;
    uint64_t now_ = 0;
    int depth_ = 0, most_open_ = 0;
    unsigned long closed_ = 0;
    std::vector<std::string> boxes_, ticks_in_boxes_;
};

}  // namespace tarmaq::testing
