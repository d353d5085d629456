#include "app/players/activities/planting/AgricultureActivity_Dragable.h"

#include "platform/core/Log.h"
#include "platform/ui/Draggable.h"
#include "platform/ui/Graphic.h"

namespace Velmoro::Engine::Contents::Activities::Planting {

void AgricultureActivity_Dragable::Awake() {
    // A reset before the first drag keeps the piece where the page placed it.
    originalPosition_ = Anchored();
    if (auto* drag = GetComponent<platform::ui::Draggable>()) drag->SetEnabled(isEnabled_);
}

void AgricultureActivity_Dragable::OnEnable() { platform::Log::Info(object().name() + " Dragable isEnabled "); }

void AgricultureActivity_Dragable::SetIsEnabled(bool value) {
    platform::Log::Info(object().name() + " Dragable isEnabled set to : " + (value ? "True" : "False"));
    isEnabled_ = value;
    if (auto* drag = GetComponent<platform::ui::Draggable>()) drag->SetEnabled(value);
    if (value) OnEnabled.Invoke();
}

platform::Vector3 AgricultureActivity_Dragable::Anchored() const {
    if (const platform::RectTransform* rt = object().rectTransform())
        return {rt->anchoredPosition.x, rt->anchoredPosition.y, 0};
    return transform().localPosition();
}

void AgricultureActivity_Dragable::SetAnchored(platform::Vector3 position) {
    if (platform::RectTransform* rt = object().rectTransform()) rt->anchoredPosition = {position.x, position.y};
    else transform().SetLocalPosition(position);
}

void AgricultureActivity_Dragable::SetImageAlpha(float alpha) {
    if (auto* image = GetComponent<platform::ui::Image>()) image->color = platform::Color{1, 1, 1, alpha};
}

void AgricultureActivity_Dragable::OnBeginDrag(platform::ui::PointerEventData&) {
    if (!isEnabled_) return;
    dragging_ = true;
    OnOnBeginDragEvent.Invoke();
    // The place before the Draggable's catch-up move of this same event.
    originalPosition_ = Anchored();
    SetImageAlpha(0.5f);
}

void AgricultureActivity_Dragable::OnDrag(platform::ui::PointerEventData&) {
    // The Draggable beside this component moves the piece by the pointer's movement while it is
    // switched on, which is exactly while the piece is enabled.
}

void AgricultureActivity_Dragable::OnEndDrag(platform::ui::PointerEventData&) {
    SetImageAlpha(1);
    const bool wasDragging = dragging_;
    dragging_ = false;
    if (isEnabled_ && wasDragging) StartRoutine(ReturnAfterDrop());
}

platform::Routine AgricultureActivity_Dragable::ReturnAfterDrop() {
    co_yield platform::WaitForSeconds{kReturnDelay};
    // A drop on the goal has cleared the flag in the meantime: the piece stays where it was dropped.
    if (!ReturnToOriginalPlace) co_return;
    SetAnchored(originalPosition_);
    OnEndDragEvent.Invoke();
}

void AgricultureActivity_Dragable::ReachedGoal() {
    OnReachGoal.Invoke();
    ReturnToOriginalPlace = false;
}

void AgricultureActivity_Dragable::Reset() {
    SetImageAlpha(1);
    SetAnchored(originalPosition_);
    ReturnToOriginalPlace = true;
}

} // namespace Velmoro::Engine::Contents::Activities::Planting
