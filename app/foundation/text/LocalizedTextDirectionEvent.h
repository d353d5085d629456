/*
 * Offers the direction tracking of the base class as an event that is also described as a field
 * under its own name.
 */
#pragma once
// Tells the scene when the direction changes.
#include "app/foundation/text/LocalizedDirectionComponent.h"

class LocalizedTextDirectionEvent : public LocalizedDirectionComponent {
public:
    // Carries no arguments, so a listener must find out the new direction elsewhere.
    platform::Event<> OnDirectionChange;
    static void Describe(platform::TypeBuilder<LocalizedTextDirectionEvent>& t) {
        t.Inherit<LocalizedDirectionComponent>().Field("OnDirectionChange",
                                                       &LocalizedTextDirectionEvent::OnDirectionChange);
    }

protected:
    void OnTranslation(const std::optional<platform::text::Translation>& translation) override;
};
