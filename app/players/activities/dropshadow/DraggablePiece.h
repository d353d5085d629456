#pragma once
// A picture piece of the shadow game, dragged with the interface's Draggable on its object. Dropped
// with its effect zone over its drop zone it stays there (success); a wrong picture, or a drop
// beside the zone, goes back to where it started (failure).
#include "app/players/activities/dropshadow/DropZone.h"
#include "platform/core/Types.h"
#include "platform/ui/Graphic.h"

namespace Velmoro::Engine::Contents::Activities::DropShadow {

class DraggablePiece : public platform::Component {
public:
    platform::Handle<DropShadow::DropZone> DropZone;
    platform::Handle<platform::Object> EffectZone; // a rectangle, child of the piece
    platform::Event<> OnSuccess;
    platform::Event<> OnFailure;

    void Start() override;
    void OnDragComplete();
    void ReturnOriginalPosition();
    void Enable();
    void Disable();

    // The piece's picture (the image on its own object).
    platform::ui::Image* PieceImage() const { return GetComponent<platform::ui::Image>(); }
    // Whether the effect zone overlaps the drop zone, both as world rectangles, edges not counting.
    bool OverlapsZone() const;
    platform::Vector3 OriginalPosition() const { return originalPosition_; }

    static void Describe(platform::TypeBuilder<DraggablePiece>& t) {
        t.Field("DropZone", &DraggablePiece::DropZone)
            .Field("EffectZone", &DraggablePiece::EffectZone)
            .Field("OnSuccess", &DraggablePiece::OnSuccess)
            .Field("OnFailure", &DraggablePiece::OnFailure)
            .Method("OnDragComplete", &DraggablePiece::OnDragComplete)
            .Method("ReturnOriginalPosition", &DraggablePiece::ReturnOriginalPosition)
            .Method("Enable", &DraggablePiece::Enable)
            .Method("Disable", &DraggablePiece::Disable);
    }

private:
    void RememberStart();
    platform::Vector3 originalPosition_;
    bool started_ = false;
};

} // namespace Velmoro::Engine::Contents::Activities::DropShadow
