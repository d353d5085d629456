#include "app/foundation/settings/DefaultChoiceButtons.h"

#include "app/foundation/settings/DialectTag.h"
#include "app/foundation/settings/SettingsSeams.h"
#include "platform/core/Log.h"
#include "platform/ui/Widgets.h"

using Velmoro::Engine::Filter::FilterAge;

namespace {

// Without a button the component stays in place but does nothing beyond the warning. The action is
// kept by the button, so it has to check for itself that the owner still exists.
template <typename F> void OnClickOfOwnButton(platform::Component& owner, F&& action) {
    auto* button = owner.GetComponent<platform::ui::Button>();
    if (!button) {
        platform::Log::Warning("A settings button has no button to listen to: " + owner.object().Path());
        return;
    }
    button->onClick.AddListener(std::forward<F>(action));
}

template <typename Choice, typename Matches> Choice* FirstMatching(const platform::Component& menu, Matches&& matches) {
    for (Choice* b : menu.GetComponentsInChildren<Choice>(true))
        if (matches(*b)) return b;
    return nullptr;
}

// A null button, meaning no child matches the stored default, and an unset seam both leave the
// menu untouched.
void MakeMenuDefault(platform::Component& menu, platform::Component* button) {
    if (!button) return;
    if (const auto& set = SettingsSeams::Current().SetMenuDefaultFilter) set(menu.object(), button->object());
}

} // namespace

void SetDefaultDialectButton::Awake() {
    platform::Handle<SetDefaultDialectButton> self(this);
    OnClickOfOwnButton(*this, [self] {
        // The dialect is read at the click, not at Awake, so a later change to the field counts.
        if (self) DialectTag::SetDefaultDialect(self->Dialect);
    });
}

void SetDefaultAgeButton::Awake() {
    platform::Handle<SetDefaultAgeButton> self(this);
    OnClickOfOwnButton(*this, [self] {
        if (self) FilterAge::SetDefaultAgeGroup(self->AgeGroup);
    });
}

SetDefaultDialectButton* SetDefaultDialectMenu::FindDefaultButton() const {
    const DialectType stored = DialectTag::DefaultDialect();
    // A button whose field was left at its initial Classic also matches when Classic is the stored
    // default.
    return FirstMatching<SetDefaultDialectButton>(
        *this, [stored](const SetDefaultDialectButton& b) { return b.Dialect == stored; });
}

void SetDefaultDialectMenu::Awake() { MakeMenuDefault(*this, FindDefaultButton()); }

SetDefaultAgeButton* SetDefaultAgeMenu::FindDefaultButton() const {
    const FilterAge::AgeGroup stored = FilterAge::DefaultAgeGroup();
    return FirstMatching<SetDefaultAgeButton>(*this,
                                              [stored](const SetDefaultAgeButton& b) { return b.AgeGroup == stored; });
}

// The match is made here only; a later click on an age button stores the new group without moving
// this menu's default.
void SetDefaultAgeMenu::Awake() { MakeMenuDefault(*this, FindDefaultButton()); }
