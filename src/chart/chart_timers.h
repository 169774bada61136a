// The chart window's two timers, Chart_Refresher and KeyPress_Checker, as the
// windows opened from its menus see them: off while such a window is open, on
// again when it closes.
#pragma once

#include <functional>
#include <utility>

namespace tarmaq {

class ChartTimers {
public:
    virtual ~ChartTimers() = default;
    // Enables or disables Chart_Refresher and KeyPress_Checker together.
    virtual void Set_Chart_Timers(bool enabled) = 0;
};

// The chart window's timers as the windows opened from it and printing share
// them: they are switched on again only while none of those windows is open,
// so that one closing (or a print ending) does not start the chart under
// another that is still open, such as the key capture, which polls the keys
// itself.
class ChartTimerGate final : public ChartTimers {
public:
    // held: whether a window opened from the chart window is open now.
    ChartTimerGate(ChartTimers& chart, std::function<bool()> held) : chart_(chart), held_(std::move(held)) {}
    void Set_Chart_Timers(bool enabled) override {
        if (enabled && held_ && held_()) return;
        chart_.Set_Chart_Timers(enabled);
    }

private:
    ChartTimers& chart_;
    std::function<bool()> held_;
};

// One window opened from the chart window. Opening it stops both timers; its
// first closing, whichever way it happens, starts both again, also when the
// refresh had been paused before. Further close events find it closed and do
// nothing, so a form whose close also raises its unload event is safe.
class ChartPausingWindow {
public:
    explicit ChartPausingWindow(ChartTimers& timers) : timers_(timers) {}

    // Returns true when the window was closed before (it has to be loaded).
    bool Open() {
        timers_.Set_Chart_Timers(false);
        const bool was_closed = !open_;
        open_ = true;
        return was_closed;
    }
    // Marks the window closed, calls close_window (if given) and starts both
    // timers. Returns false, doing nothing, when it was closed already.
    bool Close(const std::function<void()>& close_window = {}) {
        if (!open_) return false;
        open_ = false;
        if (close_window) close_window();
        timers_.Set_Chart_Timers(true);
        return true;
    }
    bool Is_Open() const { return open_; }

private:
    ChartTimers& timers_;
    bool open_ = false;
};

}  // namespace tarmaq
