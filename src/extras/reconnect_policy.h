// Reconnecting the chart to the simulator by itself: while the link is closed
// each refresh tick looks for the simulator's window, and when it is there the
// link is opened again without a word. A simulator that stopped answering is
// tried again after 5 s, then after twice as long each time it still does not
// answer, up to 2 minutes. A status label tells which of the three it is.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "extras/bounded_transport.h"
#include "simlink/link_transport.h"

namespace tarmaq {

class ChartWindow;

enum class SimLinkStatus { Connected, NotRunning, NotAnswering };
// "FS2002: connected", "FS2002: not running", "FS2002: not answering".
const char* Sim_Link_Status_Text(SimLinkStatus status);

inline constexpr uint64_t kFirstRetryWaitMs = 5000;
inline constexpr uint64_t kLongestRetryWaitMs = 120000;
// The longest the chart waits for the simulator in one refresh tick (or in
// its load): the open and the exchanges together.
inline constexpr uint32_t kSimTryBudgetMs = 1000;

// When to try the link again. Times are milliseconds of a steady clock.
class ReconnectPolicy {
public:
    void Connected();
    // The simulator's window has gone: the next one found is a new simulator,
    // so the waits start again from the first (counted from the last failure).
    void Not_Running();
    // An open against the simulator's window failed, or an exchange of the
    // open link did.
    void Failed(uint64_t now_ms);
    // The window is there but its wait is not over: it has not answered yet.
    void Waiting();
    // Whether an open may be tried now, the window being there.
    bool May_Try(uint64_t now_ms) const;
    // The wait after the last failure; 0 before any.
    uint64_t Wait_Ms() const;
    SimLinkStatus Status() const { return status_; }

private:
    SimLinkStatus status_ = SimLinkStatus::NotRunning;
    int failures_ = 0;
    uint64_t failed_at_ = 0;
};

// The chart window's side of reconnecting, for one chart window. It looks for
// the simulator's window through lookup, bounds each tick's waits through
// bounded (the link's own transport) and shows the status through
// show_status ("" hides the label). on says whether the pilot has it on.
class LinkKeeper {
public:
    LinkKeeper(LinkTransport& lookup, BoundedTransport& bounded, std::function<bool()> on,
               std::function<void(const std::string&)> show_status,
               std::function<uint64_t()> now_ms = Steady_Clock_Ms);

    bool On() const { return on_ && on_(); }
    // While the link is closed: when the simulator's window is there and its
    // time has come, runs open (which opens the link, quietly, and tells
    // whether it did). Looking is all that happens while the window is away.
    // True when the link is open afterwards.
    bool Try_Open(const std::function<bool()>& open);
    // An exchange of the open link failed; the link has been closed.
    void Exchange_Failed();
    // The label as the item and the status are now: shown while on.
    void Show_Status();
    // The pilot has just turned the item on or off: the label shows what is
    // known now (a closed link with the window there is tried at the next
    // tick), or goes.
    void Item_Switched(bool link_open);
    // Bounds the waits of the scope (a tick or the load) while the item is on.
    class Bound {
    public:
        explicit Bound(LinkKeeper& keeper);
        ~Bound();
        Bound(const Bound&) = delete;
        Bound& operator=(const Bound&) = delete;

    private:
        BoundedTransport& transport_;
        bool bounded_;
    };

private:
    bool Window_There();

    LinkTransport& lookup_;
    BoundedTransport& bounded_;
    std::function<bool()> on_;
    std::function<void(const std::string&)> show_status_;
    std::function<uint64_t()> now_ms_;
    ReconnectPolicy policy_;
    // What the label shows now (hidden at first), so it is set only when that
    // changes.
    std::string shown_;
};

// Makes keeper the chart window's reconnecting, with the Extras item's
// handler; keeper must outlive the window.
void Attach_Link_Keeper(ChartWindow& chart, LinkKeeper& keeper);

}  // namespace tarmaq
