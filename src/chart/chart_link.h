// The simulator link as the chart window uses it: opened when the window
// loads, closed when it unloads. The window sees only these three operations,
// so the program's real link and a test's stand-in plug in the same way.
#pragma once

#include <cstdint>

namespace tarmaq {

// The simulator version the chart window asks for: Flight Simulator 2002.
inline constexpr uint32_t kFs2002SimVersion = 6;

class ChartLink {
public:
    virtual ~ChartLink() = default;
    // Forgets any earlier link.
    virtual void Link_Initialize() = 0;
    // Connects to FS2002; true when the link is open.
    virtual bool Link_Open() = 0;
    // Releases the link; safe at any time, also when it never opened.
    virtual void Link_Close() = 0;
};

// A link that never opens: what the chart window has while the program is
// built without its simulator link. The chart works without the live overlay.
class UnavailableLink final : public ChartLink {
public:
    void Link_Initialize() override {}
    bool Link_Open() override { return false; }
    void Link_Close() override {}
};

}  // namespace tarmaq
