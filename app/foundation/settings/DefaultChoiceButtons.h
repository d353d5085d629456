#pragma once
// The settings page's default-dialect and default-age buttons, and the menus that show the stored
// default as the selected button when they are created.
#include "app/foundation/settings/FilterAge.h"
#include "app/model/DialectType.h"
#include "platform/core/Types.h"

class SetDefaultDialectButton : public platform::Component {
public:
    DialectType Dialect = DialectType::Classic;
    // A click on the button of this object stores its dialect as the default.
    void Awake() override;
    static void Describe(platform::TypeBuilder<SetDefaultDialectButton>& type) {
        type.Field("Dialect", &SetDefaultDialectButton::Dialect);
    }
};

class SetDefaultAgeButton : public platform::Component {
public:
    Velmoro::Engine::Filter::FilterAge::AgeGroup AgeGroup = Velmoro::Engine::Filter::FilterAge::AgeGroup::All;
    void Awake() override;
    static void Describe(platform::TypeBuilder<SetDefaultAgeButton>& type) {
        type.Field("AgeGroup", &SetDefaultAgeButton::AgeGroup);
    }
};

// On a filter menu: the first dialect button below it that stands for the stored default becomes
// the menu's default selection. With no such button the menu keeps its own default.
class SetDefaultDialectMenu : public platform::Component {
public:
    void Awake() override;
    // The button that stands for the stored default, if any (first in hierarchy order).
    SetDefaultDialectButton* FindDefaultButton() const;
};

class SetDefaultAgeMenu : public platform::Component {
public:
    void Awake() override;
    SetDefaultAgeButton* FindDefaultButton() const;
};
