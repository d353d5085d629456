#pragma once
// The interface system: after input it lays the canvases out and runs the event system; before
// drawing it lays them out again; the render facility calls DrawCanvases to draw the canvases after
// the cameras.
#include "platform/core/Runtime.h"

namespace platform {
class RenderSystem;
}

namespace platform::ui {

class UISystem : public System {
public:
    explicit UISystem(Runtime& runtime);
    ~UISystem() override;
    void PreUpdate() override;
    void PostLateUpdate() override;

    // The render facility's overlay: every sorting canvas, in drawing order.
    static void DrawCanvases(RenderSystem& rs);
};

} // namespace platform::ui
