#include "extras/reconnect_policy.h"

#include <algorithm>

#include "chart/chart_window.h"
#include "simlink/ipc_protocol.h"

namespace tarmaq {

const char* Sim_Link_Status_Text(SimLinkStatus status) {
    switch (status) {
    case SimLinkStatus::Connected: return "FS2002: connected";
    case SimLinkStatus::NotRunning: return "FS2002: not running";
    case SimLinkStatus::NotAnswering: return "FS2002: not answering";
    }
    return "";
}

void ReconnectPolicy::Connected() {
    status_ = SimLinkStatus::Connected;
    failures_ = 0;
}

void ReconnectPolicy::Not_Running() {
    status_ = SimLinkStatus::NotRunning;
    failures_ = std::min(failures_, 1);
}

void ReconnectPolicy::Failed(uint64_t now_ms) {
    status_ = SimLinkStatus::NotAnswering;
    failed_at_ = now_ms;
    // Doubling stops well before the wait could overflow.
    failures_ = std::min(failures_ + 1, 16);
}

uint64_t ReconnectPolicy::Wait_Ms() const {
    if (failures_ == 0) return 0;
    return std::min(kFirstRetryWaitMs << (failures_ - 1), kLongestRetryWaitMs);
}

void ReconnectPolicy::Waiting() { status_ = SimLinkStatus::NotAnswering; }

bool ReconnectPolicy::May_Try(uint64_t now_ms) const {
    return failures_ == 0 || now_ms >= failed_at_ + Wait_Ms();
}

LinkKeeper::LinkKeeper(LinkTransport& lookup, BoundedTransport& bounded, std::function<bool()> on,
                       std::function<void(const std::string&)> show_status, std::function<uint64_t()> now_ms)
    : lookup_(lookup),
      bounded_(bounded),
      on_(std::move(on)),
      show_status_(std::move(show_status)),
      now_ms_(std::move(now_ms)) {}

bool LinkKeeper::Window_There() {
    return lookup_.Find_Window(kIpcWindowClassUipc) != 0 || lookup_.Find_Window(kIpcWindowClassFs98) != 0;
}

bool LinkKeeper::Try_Open(const std::function<bool()>& open) {
    bool opened = false;
    if (!Window_There()) {
        policy_.Not_Running();
    } else if (policy_.May_Try(now_ms_())) {
        opened = open();
        if (opened) policy_.Connected();
        else policy_.Failed(now_ms_());
    } else {
        policy_.Waiting();
    }
    Show_Status();
    return opened;
}

void LinkKeeper::Exchange_Failed() {
    policy_.Failed(now_ms_());
    // A simulator that has quit says so at once.
    if (!Window_There()) policy_.Not_Running();
    Show_Status();
}

void LinkKeeper::Show_Status() {
    const std::string text = On() ? Sim_Link_Status_Text(policy_.Status()) : "";
    if (text == shown_) return;
    shown_ = text;
    if (show_status_) show_status_(text);
}

void LinkKeeper::Item_Switched(bool link_open) {
    if (link_open) policy_.Connected();
    else if (!Window_There()) policy_.Not_Running();
    else policy_.Waiting();
    Show_Status();
}

LinkKeeper::Bound::Bound(LinkKeeper& keeper) : transport_(keeper.bounded_), bounded_(keeper.On()) {
    if (bounded_) transport_.Bound(kSimTryBudgetMs);
}

LinkKeeper::Bound::~Bound() {
    if (bounded_) transport_.Unbound();
}

void Attach_Link_Keeper(ChartWindow& chart, LinkKeeper& keeper) {
    ChartExtras extras = chart.Extras();
    extras.Link = &keeper;
    chart.Set_Extras(extras);
    chart.Set_Menu_Handler(ChartMenuId::ex_reconnect_fs,
                           [&chart, &keeper] { keeper.Item_Switched(chart.Sim_Connected()); });
}

}  // namespace tarmaq
