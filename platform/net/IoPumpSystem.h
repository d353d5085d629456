#pragma once
// Moves HTTP transfers on and delivers finished asset loads at the start of every frame, so that
// routines waiting on them resume in this frame's routine step.
#include "platform/core/Runtime.h"

namespace platform::net {

class IoPumpSystem : public System {
public:
    void PreUpdate() override;
};

} // namespace platform::net
