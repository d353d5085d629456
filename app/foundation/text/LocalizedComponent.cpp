/*
 * Subscribes to language changes while enabled and sends each lookup through OnLocalize to the
 * subclass.
 */
#include "app/foundation/text/LocalizedComponent.h"

using platform::text::Localization;

void LocalizedComponent::Start() {
    // Until this is set, OnEnable only subscribes, so the first translation comes from here.
    started_ = true;
    OnLocalize();
}

void LocalizedComponent::OnEnable() {
    if (listener_ == 0)
        listener_ = Localization::Shared().AddLanguageChangedListener([this](const std::string&) { OnLocalize(); });
    // Back on screen after a language change it missed: catch up at once.
    if (started_) OnLocalize();
}

void LocalizedComponent::OnDisable() { Unsubscribe(); }
void LocalizedComponent::OnDestroy() { Unsubscribe(); }

void LocalizedComponent::Unsubscribe() {
    if (listener_ != 0) Localization::Shared().RemoveLanguageChangedListener(listener_);
    // Zero means not subscribed, so OnDestroy after OnDisable removes nothing twice.
    listener_ = 0;
}

void LocalizedComponent::OnLocalize() { OnTranslation(Localization::Shared().GetTranslation(PhraseName())); }
