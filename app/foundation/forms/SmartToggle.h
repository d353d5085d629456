#pragma once
// An exclusive selection: a group of items, one selected, whose look is given by effect components
// (on the group's object and below for the group, on an item's object and its active children for
// an item). Selecting raises the item's OnSelect with its Value, also when it was selected already.
#include "platform/core/Types.h"
#include "platform/ui/EventSystem.h"

#include <string>
#include <vector>

class SmartToggleItem;

class ISmartToggleGroupEffect {
public:
    virtual ~ISmartToggleGroupEffect() = default;
    virtual void SetSelected(SmartToggleItem& item) = 0;
};

class ISmartToggleItemEffect {
public:
    virtual ~ISmartToggleItemEffect() = default;
    virtual void SetOn() = 0;
    virtual void SetOff() = 0;
};

class SmartToggleGroup : public platform::Component {
public:
    std::vector<platform::Handle<SmartToggleItem>> Items;
    platform::Handle<SmartToggleItem> DefaultSelected;

    SmartToggleItem* CurrentSelected() const { return current_.Get(); }
    SmartToggleItem* PreviousSelected() const { return previous_.Get(); }

    void Start() override;
    void OnSelect(SmartToggleItem& item);
    void ForceInit();
    void Back();
    void Reset();

    // Makes `item` the DefaultSelected of the group that holds it: the group on its parents that
    // lists it, else any loaded group that lists it. False when no group holds it.
    static bool SetDefaultOf(platform::Object& item);

    static void Describe(platform::TypeBuilder<SmartToggleGroup>& t) {
        t.Field("Items", &SmartToggleGroup::Items)
            .Field("DefaultSelected", &SmartToggleGroup::DefaultSelected)
            .Method("ForceInit", &SmartToggleGroup::ForceInit)
            .Method("Back", &SmartToggleGroup::Back)
            .Method("Reset", &SmartToggleGroup::Reset);
    }

private:
    bool Holds(const SmartToggleItem& item) const;
    platform::Handle<SmartToggleItem> current_;
    platform::Handle<SmartToggleItem> previous_;
    std::vector<ISmartToggleGroupEffect*> effects_;
};

class SmartToggleItem : public platform::Component, public platform::ui::IPointerClickHandler {
public:
    std::string Value;
    platform::Event<std::string> OnSelect;

    SmartToggleGroup* Group() const { return group_.Get(); }
    void Init(SmartToggleGroup& group) { group_ = platform::Handle<SmartToggleGroup>(&group); }
    // On: raises OnSelect first, then every item effect's SetOn; off: every item effect's SetOff.
    void Set(bool on);
    // A tap: selects this item in its group.
    void OnClick();
    void OnPointerClick(platform::ui::PointerEventData&) override { OnClick(); }

    static void Describe(platform::TypeBuilder<SmartToggleItem>& t) {
        t.Field("Value", &SmartToggleItem::Value)
            .Field("OnSelect", &SmartToggleItem::OnSelect)
            .Method("OnClick", &SmartToggleItem::OnClick);
    }

private:
    platform::Handle<SmartToggleGroup> group_;
};
