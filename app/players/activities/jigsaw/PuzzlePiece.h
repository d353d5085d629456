#pragma once
// One piece of a running puzzle: where it belongs, where it is gliding to, and how it looks once
// it is home.
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"

#include <memory>

namespace Velmoro::Engine::Contents::Activities::Jigsaw {

class PuzzlePiece {
public:
    platform::Handle<platform::Object> transform;
    platform::Vector3 startPosition;
    platform::Vector3 startRotation;
    platform::Vector3 targetPosition;
    platform::Handle<platform::SpriteRenderer> renderer;
    float movementTime = 0.1f;
    platform::Vector3 velocity;
    bool useLocalSpace = false;
    std::shared_ptr<platform::Material> materialAssembled;

    // Home is where the piece is now.
    PuzzlePiece(platform::Object& piece, std::shared_ptr<platform::Material> assembled);

    void StartMovement(platform::Vector3 _targetPosition, bool _inLocalSpace, float _movementTime);
    // One frame of the glide; false once it has arrived (a piece arriving home is pushed back a
    // little, loses its shadow and takes the assembled look).
    bool Move();
    // Its home in world space.
    platform::Vector3 HomeInWorld() const;
};

} // namespace Velmoro::Engine::Contents::Activities::Jigsaw
