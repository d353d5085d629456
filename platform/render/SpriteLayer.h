#pragma once
// Many still, overlapping, see-through sprites (a puzzle's faint outline with its shadows: a few
// thousand blended quads over the same pixels) drawn as one picture composed once on the CPU: one
// quad a frame instead of one per sprite, each pixel of the screen blended once instead of once
// per sprite over it. The sprites keep their objects, components and settings; while the layer
// stands in for them they are left out of the frame. It holds while they stay where they were:
// disabling, hiding or destroying any of them (or the layer) hands the drawing back to each of them.
#include "platform/core/Handle.h"
#include "platform/core/Types.h"
#include "platform/render/SpriteRenderer.h"

#include <string>
#include <vector>

namespace platform {

class SpriteLayer : public Component {
public:
    // Composes the renderers, in their draw order, into a new object (named name, child of
    // parent) whose sprite renderer takes the sorting place of the topmost of them, at
    // texelsPerUnit texels a world unit (less when the picture would pass maxSize on a side).
    // Anything the frame drew between the first and the last of them comes under the whole layer.
    // Renderers without a sprite are left out; the layer is none (nothing changes) when a kept one
    // is rotated, sliced or not enabled, or when nothing is left.
    static SpriteLayer* Compose(const std::string& name, Object* parent, const std::vector<SpriteRenderer*>& renderers,
                                float texelsPerUnit, int maxSize = 4096);

    // Hands the drawing back to every renderer it stands in for and hides its own picture.
    void Release();
    // How many renderers it stands in for (none once released).
    size_t Count() const { return members_.size(); }
    SpriteRenderer* Renderer() const { return renderer_.Get(); }

    void OnDisable() override { Release(); }
    void OnDestroy() override { Release(); }

private:
    std::vector<Handle<SpriteRenderer>> members_;
    Handle<SpriteRenderer> renderer_;
};

} // namespace platform
