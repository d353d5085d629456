#pragma once
// The Seasons story: six scene scripts in the per-object dialect (only the first polls presses
// and opens with its four seasons one after another) and the drag-and-drop piece.
#include "app/players/legacy/TapEngine.h"
#include "platform/core/Math.h"
#include "platform/physics/Physics2D.h"

#include <memory>
#include <vector>

namespace Legacy::Seasons {

// The six scene tables, in scene order (Seasons_Scenc_01 .. 06).
const std::vector<std::shared_ptr<const SceneTable>>& SceneTables();

// A picture the child drags; wherever it is let go, it flies to its place.
class DragDrop : public platform::Component, public platform::ColliderPointerHandler {
public:
    platform::Handle<platform::Object> targetPostion;
    std::shared_ptr<platform::AudioClip> clip;
    std::vector<int> renderLayer = std::vector<int>(5, 0);
    std::vector<platform::Handle<platform::SpriteRenderer>> a;
    platform::Vector3 offset;

    void Start() override;
    void OnColliderPointerDown(const platform::ColliderPointerEvent&) override;
    void OnColliderPointerDrag(const platform::ColliderPointerEvent&) override;
    void OnColliderPointerUp(const platform::ColliderPointerEvent&) override;

    static void Describe(platform::TypeBuilder<DragDrop>& t) {
        t.Field("targetPostion", &DragDrop::targetPostion)
            .Field("clip", &DragDrop::clip)
            .Field("renderLayer", &DragDrop::renderLayer)
            .Field("a", &DragDrop::a)
            .Field("offset", &DragDrop::offset);
    }

private:
    platform::Vector3 PointerAtDepth10() const;
    platform::Routine FlyHome(platform::Vector3 from, platform::Vector3 to);
    platform::RoutineHandle flight_;
    bool dragging_ = false;
};

} // namespace Legacy::Seasons
