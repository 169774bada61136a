// The chart window's simulator link over the IPC client: the one link of the
// program, opened for FS2002 through whatever transport it is given.
#pragma once

#include "chart/chart_link.h"
#include "simlink/ipc_client.h"

namespace tarmaq {

class SimulatorLink final : public ChartLink {
public:
    explicit SimulatorLink(LinkTransport& transport) : transport_(transport) {}
    ~SimulatorLink() override { tarmaq::Link_Close(state_); }
    SimulatorLink(const SimulatorLink&) = delete;
    SimulatorLink& operator=(const SimulatorLink&) = delete;

    void Link_Initialize() override { tarmaq::Link_Initialize(state_, transport_); }
    bool Link_Open() override { return tarmaq::Link_Open(state_, kFs2002SimVersion, result_); }
    void Link_Close() override { tarmaq::Link_Close(state_); }

    // For the refresh loop's reads and exchanges.
    LinkState& State() { return state_; }
    // The result code of the last open.
    LinkResult Open_Result() const { return result_; }

private:
    LinkTransport& transport_;
    LinkState state_;
    LinkResult result_ = LinkResult::Ok;
};

}  // namespace tarmaq
