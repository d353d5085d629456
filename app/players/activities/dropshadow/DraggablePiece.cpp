#include "app/players/activities/dropshadow/DraggablePiece.h"

#include "platform/ui/Draggable.h"

namespace Velmoro::Engine::Contents::Activities::DropShadow {

void DraggablePiece::Start() { RememberStart(); }

void DraggablePiece::RememberStart() {
    if (started_) return;
    started_ = true;
    originalPosition_ = transform().position();
}

bool DraggablePiece::OverlapsZone() const {
    const platform::Object* effect = EffectZone.Get();
    const Activities::DropShadow::DropZone* zone = DropZone.Get();
    if (!effect || !zone || !effect->rectTransform() || !zone->object().rectTransform()) return false;
    // World rectangles: the piece and the zone sit under different parents, so their local
    // positions do not compare.
    const platform::Rect a = effect->rectTransform()->WorldRect();
    const platform::Rect b = zone->object().rectTransform()->WorldRect();
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

void DraggablePiece::OnDragComplete() {
    if (DropZone && OverlapsZone()) {
        transform().SetPosition(DropZone.Get()->transform().position());
        OnSuccess.Invoke();
        return;
    }
    ReturnOriginalPosition();
    OnFailure.Invoke();
}

void DraggablePiece::ReturnOriginalPosition() {
    // A piece set up before its first frame has not remembered its place yet: where it stands now.
    RememberStart();
    transform().SetPosition(originalPosition_);
}

void DraggablePiece::Enable() {
    if (auto* drag = GetComponent<platform::ui::Draggable>()) drag->SetEnabled(true);
}

void DraggablePiece::Disable() {
    if (auto* drag = GetComponent<platform::ui::Draggable>()) drag->SetEnabled(false);
}

} // namespace Velmoro::Engine::Contents::Activities::DropShadow
