#pragma once
// A piece of the planting game the child drags to the plant (the gardening tools, the bucket). It
// answers the interface's drag events itself and moves through the interface's Draggable on its
// object, which it switches on and off with IsEnabled, so a piece that may not be dragged stays
// put. After a drag it goes back to where the drag started unless a drop reached its goal.
#include "platform/core/Math.h"
#include "platform/core/Routine.h"
#include "platform/core/Types.h"
#include "platform/ui/EventSystem.h"

namespace Velmoro::Engine::Contents::Activities::Planting {

class AgricultureActivity_Dragable : public platform::Component,
                                     public platform::ui::IBeginDragHandler,
                                     public platform::ui::IDragHandler,
                                     public platform::ui::IEndDragHandler {
public:
    static constexpr float kReturnDelay = 0.05f;

    platform::Event<> OnOnBeginDragEvent;
    platform::Event<> OnEndDragEvent;
    bool ReturnToOriginalPlace = true;
    platform::Event<> OnReachGoal;
    platform::Event<> OnEnabled;

    bool IsEnabled() const { return isEnabled_; }
    void SetIsEnabled(bool value);
    // The anchored position where the last drag started (where the piece stood at first before any).
    platform::Vector3 OriginalPosition() const { return originalPosition_; }

    void Awake() override;
    void OnEnable() override;
    void OnBeginDrag(platform::ui::PointerEventData& e) override;
    void OnDrag(platform::ui::PointerEventData& e) override;
    void OnEndDrag(platform::ui::PointerEventData& e) override;

    void ReachedGoal();
    void Reset();

    static void Describe(platform::TypeBuilder<AgricultureActivity_Dragable>& t) {
        t.Field("OnOnBeginDragEvent", &AgricultureActivity_Dragable::OnOnBeginDragEvent)
            .Field("OnEndDragEvent", &AgricultureActivity_Dragable::OnEndDragEvent)
            .Field("ReturnToOriginalPlace", &AgricultureActivity_Dragable::ReturnToOriginalPlace)
            .Field("OnReachGoal", &AgricultureActivity_Dragable::OnReachGoal)
            .Field("OnEnabled", &AgricultureActivity_Dragable::OnEnabled)
            .Method("ReachedGoal", &AgricultureActivity_Dragable::ReachedGoal)
            .Method("Reset", &AgricultureActivity_Dragable::Reset);
    }

private:
    void SetImageAlpha(float alpha);
    void SetAnchored(platform::Vector3 position);
    platform::Vector3 Anchored() const;
    platform::Routine ReturnAfterDrop();

    platform::Vector3 originalPosition_;
    bool isEnabled_ = false;
    bool dragging_ = false;
};

} // namespace Velmoro::Engine::Contents::Activities::Planting
