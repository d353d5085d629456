#pragma once
// Moves HTTP transfers on and delivers finished asset loads at the start of every frame, so that
// routines waiting on them resume in this frame's routine step. Between frames the loop's wait goes
// to the transfers, so a download is not held to what one turn per frame can move.
#include "platform/core/Runtime.h"

namespace platform::net {

class IoPumpSystem : public System {
public:
    void PreUpdate() override;
    void Idle(std::chrono::steady_clock::time_point until) override;
};

} // namespace platform::net
