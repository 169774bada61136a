#include "testing/fake_message_loop.h"

#include <algorithm>

namespace tarmaq::testing {

FakeMessageLoop::Timer& FakeMessageLoop::Find(const std::string& name) {
    for (Timer& t : timers_)
        if (t.Name == name) return t;
    timers_.push_back(Timer{name});
    return timers_.back();
}

const FakeMessageLoop::Timer* FakeMessageLoop::Find(const std::string& name) const {
    for (const Timer& t : timers_)
        if (t.Name == name) return &t;
    return nullptr;
}

void FakeMessageLoop::On_Tick(const std::string& timer, std::function<void()> tick) {
    Find(timer).Tick = std::move(tick);
}

void FakeMessageLoop::Set_Timer(const std::string& timer, bool enabled, unsigned interval_ms) {
    Timer& t = Find(timer);
    // SetTimer with an interval of 0 still makes a timer of the minimum.
    t.Enabled = enabled;
    t.Interval = std::max(interval_ms, kMinimumIntervalMs);
    if (enabled) t.Due = now_ + t.Interval;
}

void FakeMessageLoop::Later(unsigned ms, std::function<void()> action) {
    Timer& t = Find("user action " + std::to_string(++actions_));
    t.Enabled = true;
    t.Once = true;
    t.Due = now_ + ms;
    t.Tick = std::move(action);
}

bool FakeMessageLoop::Enabled(const std::string& timer) const {
    const Timer* t = Find(timer);
    return t && t->Enabled;
}

bool FakeMessageLoop::Run_Ticks_Until(uint64_t until, int* limit) {
    for (;;) {
        // The timer due first; of two due together, the one set up first.
        size_t next = timers_.size();
        for (size_t i = 0; i < timers_.size(); ++i) {
            const Timer& t = timers_[i];
            if (!t.Enabled || t.Due > until) continue;
            if (next == timers_.size() || t.Due < timers_[next].Due) next = i;
        }
        if (next == timers_.size()) break;
        if (limit && (*limit)-- <= 0) return false;
        Timer& t = timers_[next];
        now_ = std::max(now_, t.Due);
        t.Due = now_ + t.Interval;
        if (t.Once) t.Enabled = false;
        else if (depth_ > 0) ticks_in_boxes_.push_back(t.Name + " in box " + std::to_string(depth_));
        // The tick may set timers up, which moves them.
        const std::function<void()> tick = t.Tick;
        if (tick) tick();
    }
    now_ = std::max(now_, until);
    return true;
}

void FakeMessageLoop::Message_Box(const std::string& text) {
    boxes_.push_back(text);
    if (depth_ >= Deepest_Allowed) {
        ++closed_;
        return;
    }
    ++depth_;
    most_open_ = std::max(most_open_, depth_);
    Run_Ticks_Until(now_ + Answer_After_Ms);
    --depth_;
    ++closed_;
}

void FakeMessageLoop::Run_For(uint64_t ms) { Run_Ticks_Until(now_ + ms); }

bool FakeMessageLoop::Run_Until_No_Timer(int max_ticks) {
    for (;;) {
        uint64_t first = UINT64_MAX;
        bool timer_left = false;
        for (const Timer& t : timers_) {
            if (!t.Enabled) continue;
            first = std::min(first, t.Due);
            timer_left = timer_left || !t.Once;
        }
        if (!timer_left) first = UINT64_MAX;
        if (first == UINT64_MAX) return true;
        // One tick at a time: each may switch timers on or off.
        int one = 1;
        if (max_ticks-- <= 0) return false;
        Run_Ticks_Until(first, &one);
        if (one > 0) return true;
    }
}

}  // namespace tarmaq::testing
