/*
 * Takes a piece's local pose at construction as its home and glides the piece to a target one
 * frame at a time. StartMovement only stores the target, the space and the smoothing time; Move
 * does the moving and is meant to be called each frame until it returns false. Only an arrival
 * close to home changes the piece's look.
 */
#include "app/players/activities/jigsaw/PuzzlePiece.h"

#include "platform/core/Runtime.h"

#include <utility>

namespace Velmoro::Engine::Contents::Activities::Jigsaw {

PuzzlePiece::PuzzlePiece(platform::Object& piece, std::shared_ptr<platform::Material> assembled)
    : transform(&piece),
      startPosition(piece.transform().localPosition()),
      startRotation(piece.transform().localEulerAngles()),
      targetPosition(startPosition),
      renderer(piece.GetComponent<platform::SpriteRenderer>()),
      materialAssembled(std::move(assembled)) {}

void PuzzlePiece::StartMovement(platform::Vector3 _targetPosition, bool _inLocalSpace, float _movementTime) {
    targetPosition = _targetPosition;
    useLocalSpace = _inLocalSpace;
    movementTime = _movementTime;
}

platform::Vector3 PuzzlePiece::HomeInWorld() const {
    if (!transform) return startPosition;
    const platform::Transform* parent = transform->transform().parent();
    return parent ? parent->TransformPoint(startPosition) : startPosition;
}

bool PuzzlePiece::Move() {
    if (!transform) return false;
    platform::Transform& t = transform->transform();
    const platform::Vector3 now = useLocalSpace ? t.localPosition() : t.position();
    const platform::Vector3 next =
        platform::SmoothDamp(now, targetPosition, velocity, movementTime, platform::Time::deltaTime());
    if (useLocalSpace) t.SetLocalPosition(next);
    else t.SetPosition(next);
    if (!(next == targetPosition)) return true;
    // Home is stored in local space, so the test reads the local position even after a glide in
    // world space.
    const platform::Vector3 local = t.localPosition();
    // Depth is ignored: with home at (2, 3), arriving at (2.05, 3) is 0.05 away and counts as
    // home.
    if (platform::Vector2::Distance(local.xy(), startPosition.xy()) < 0.1f) {
        t.SetLocalPosition({local.x, local.y, local.z + 0.1f});
        if (transform->ChildCount() > 0) transform->Child(0)->SetActive(false);
        if (renderer && materialAssembled) renderer->SetSharedMaterial(materialAssembled);
    }
    return false;
}

} // namespace Velmoro::Engine::Contents::Activities::Jigsaw
