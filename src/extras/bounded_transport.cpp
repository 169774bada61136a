#include "extras/bounded_transport.h"

#include <algorithm>
#include <chrono>

namespace tarmaq {

uint64_t Steady_Clock_Ms() {
    return static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
}

void BoundedTransport::Bound(uint32_t ms) { deadline_ = now_ms_() + ms; }

uint32_t BoundedTransport::Left(uint32_t ms) const {
    if (!deadline_) return ms;
    const uint64_t now = now_ms_();
    return now >= *deadline_ ? 0 : static_cast<uint32_t>(std::min<uint64_t>(ms, *deadline_ - now));
}

bool BoundedTransport::Send_Message(uintptr_t window, uint32_t message, uintptr_t wparam, uint32_t timeout_ms,
                                    uintptr_t& reply) {
    const uint32_t left = Left(timeout_ms);
    // A timeout of 0 would still wait for a thread that is not hung, so a
    // spent bound sends nothing at all.
    refused_ = left == 0;
    if (refused_) return false;
    return inner_.Send_Message(window, message, wparam, left, reply);
}

void BoundedTransport::Sleep_Ms(uint32_t ms) {
    const uint32_t left = Left(ms);
    if (left > 0) inner_.Sleep_Ms(left);
}

}  // namespace tarmaq
