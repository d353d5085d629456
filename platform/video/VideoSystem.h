#pragma once
// The video facility's part of the frame: at the start of each frame (before input reaches the
// components) every video and media player delivers the events libVLC queued and takes its latest
// picture, so listeners always run on the main thread inside the frame loop.
#include "platform/core/Runtime.h"

#include <functional>

namespace platform {

class Component;

class VideoSystem : public System {
public:
    explicit VideoSystem(Runtime& runtime) : runtime_(runtime) {}
    void PreUpdate() override;

    // Players register while they exist; `pump` runs once a frame.
    static void Register(Component* player, std::function<void()> pump);
    static void Unregister(Component* player);
    static size_t Registered();

private:
    Runtime& runtime_;
};

} // namespace platform
