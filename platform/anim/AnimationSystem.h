#pragma once
// The animation facility's frame step, after LateUpdate: animators, then clip players, then
// tweens, then particle emitters, each in scene order. Registered with the runtime once; a
// runtime made without systems runs none of it (tests may call the Advance methods themselves).
#include "platform/core/Runtime.h"

namespace platform {

class AnimationSystem : public System {
public:
    ~AnimationSystem() override;
    void PostLateUpdate() override;
};

} // namespace platform
