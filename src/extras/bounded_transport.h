// The simulator link's services with a ceiling on how long the window thread
// waits: while a bound is set, the blocking sends and the pauses between them
// share it, so a simulator that hangs holds the chart for that long at most.
// Without a bound every call passes through unchanged.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "simlink/link_transport.h"

namespace tarmaq {

// The error code of a send that ran out of time.
inline constexpr uint32_t kErrorTimeout = 1460;

// Milliseconds of a clock that only goes forward.
uint64_t Steady_Clock_Ms();

class BoundedTransport final : public LinkTransport {
public:
    BoundedTransport(LinkTransport& inner, std::function<uint64_t()> now_ms = Steady_Clock_Ms)
        : inner_(inner), now_ms_(std::move(now_ms)) {}

    // From now on the sends and pauses wait ms in all; a send once the time
    // is spent fails at once, as one that timed out.
    void Bound(uint32_t ms);
    // Back to the link's own waits.
    void Unbound() { deadline_.reset(); }
    bool Bounded() const { return deadline_.has_value(); }

    uintptr_t Find_Window(const char* class_name) override { return inner_.Find_Window(class_name); }
    uint32_t Register_Message(const char* name) override { return inner_.Register_Message(name); }
    uint16_t Add_Atom(const char* name) override { return inner_.Add_Atom(name); }
    void Delete_Atom(uint16_t atom) override { inner_.Delete_Atom(atom); }
    uintptr_t Create_Mapping(const char* name, uint32_t size) override { return inner_.Create_Mapping(name, size); }
    uint8_t* Map_View(uintptr_t mapping) override { return inner_.Map_View(mapping); }
    void Unmap_View(uint8_t* view) override { inner_.Unmap_View(view); }
    void Close_Handle(uintptr_t handle) override { inner_.Close_Handle(handle); }
    bool Send_Message(uintptr_t window, uint32_t message, uintptr_t wparam, uint32_t timeout_ms,
                      uintptr_t& reply) override;
    uint32_t Process_Id() override { return inner_.Process_Id(); }
    uint32_t Last_Error() override { return refused_ ? kErrorTimeout : inner_.Last_Error(); }
    void Sleep_Ms(uint32_t ms) override;

private:
    // What is left of the bound, or ms when there is none.
    uint32_t Left(uint32_t ms) const;

    LinkTransport& inner_;
    std::function<uint64_t()> now_ms_;
    std::optional<uint64_t> deadline_;
    bool refused_ = false;
};

// Bounds a transport for one scope.
class TransportBound {
public:
    TransportBound(BoundedTransport& transport, uint32_t ms) : transport_(transport) { transport_.Bound(ms); }
    ~TransportBound() { transport_.Unbound(); }
    TransportBound(const TransportBound&) = delete;
    TransportBound& operator=(const TransportBound&) = delete;

private:
    BoundedTransport& transport_;
};

}  // namespace tarmaq
