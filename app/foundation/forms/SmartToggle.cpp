/*
 * Keeps one item of a group selected and tells the effects about it. A tap goes from the item to
 * its group's OnSelect, which informs the group effects, switches each item on or off, and then
 * records the change. Items must have been through ForceInit first, because that is where they
 * learn their group.
 */
#include "app/foundation/forms/SmartToggle.h"

#include "platform/core/Log.h"

#include <algorithm>

void SmartToggleGroup::Start() { ForceInit(); }

void SmartToggleGroup::ForceInit() {
    effects_ = GetComponentsInChildren<ISmartToggleGroupEffect>(true);
    for (const auto& item : Items)
        if (item) item->Init(*this);
    // A selection already made survives a repeated ForceInit; the default only fills an empty one.
    if (!current_) current_ = DefaultSelected;
    if (!current_) {
        // Nothing to show as selected: the scene or its caller forgot the default.
        platform::Log::Error("SmartToggleGroup " + object().name() + ": no default selection");
        return;
    }
    OnSelect(*current_);
}

void SmartToggleGroup::OnSelect(SmartToggleItem& item) {
    platform::Handle<SmartToggleItem> selected(&item);
    for (ISmartToggleGroupEffect* effect : effects_) effect->SetSelected(item);
    // Set raises the item's event, whose listeners may change Items, so the loop walks a copy.
    const auto items = Items;
    for (const auto& other : items)
        if (other) other->Set(other.Get() == &item);
    // Recorded last, so listeners raised above still see the former selection in CurrentSelected.
    // Selecting the current item again leaves previous_ alone, which keeps Back useful.
    if (selected.Get() != current_.Get()) {
        previous_ = current_;
        current_ = selected;
    }
}

void SmartToggleGroup::Back() {
    // Back swaps rather than unwinds: after A then B, it selects A, and a second Back selects B
    // again.
    if (previous_) OnSelect(*previous_);
}

void SmartToggleGroup::Reset() {
    if (DefaultSelected) OnSelect(*DefaultSelected);
}

bool SmartToggleGroup::Holds(const SmartToggleItem& item) const {
    return std::any_of(Items.begin(), Items.end(), [&](const auto& it) { return it.Get() == &item; });
}

// Changes only the default, not the selection shown. It takes effect at a ForceInit with nothing
// selected yet, or at Reset.
bool SmartToggleGroup::SetDefaultOf(platform::Object& object) {
    auto* item = object.GetComponent<SmartToggleItem>();
    if (!item) return false;
    for (platform::Object* o = object.parent(); o; o = o->parent())
        for (SmartToggleGroup* group : o->GetComponents<SmartToggleGroup>())
            if (group->Holds(*item)) {
                group->DefaultSelected = platform::Handle<SmartToggleItem>(item);
                return true;
            }
    for (SmartToggleGroup* group : platform::FindObjectsOfType<SmartToggleGroup>())
        if (group->Holds(*item)) {
            group->DefaultSelected = platform::Handle<SmartToggleItem>(item);
            return true;
        }
    return false;
}

void SmartToggleItem::Set(bool on) {
    if (on) OnSelect.Invoke(Value);
    for (ISmartToggleItemEffect* effect : GetComponentsInChildren<ISmartToggleItemEffect>()) {
        if (on) effect->SetOn();
        else effect->SetOff();
    }
}

void SmartToggleItem::OnClick() {
    if (group_) group_->OnSelect(*this);
}
