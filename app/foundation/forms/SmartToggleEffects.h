/*
 * The group's selection drives these effects: an item effect turns SetOn or SetOff into a single
 * private call with the on or off value, and the group effect reads the chosen item's position.
 * The calls also come when the same item is selected again, so an effect must bear repeats. Each
 * class acts on the object it sits on, and its Describe registers its public fields.
 */
#pragma once
// The looks of a selection: item effects (a graphic's colour, a label's font, a rectangle's size)
// and the group effect that slides a marker under the selected item.
#include "app/foundation/forms/SmartToggle.h"
#include "platform/core/Math.h"

class SmartItemEffect_GraphicColor : public platform::Component, public ISmartToggleItemEffect {
public:
    float Duration = 0.5f;
    platform::Color OnColor{0, 0, 0, 1};
    platform::Color OffColor{0.5f, 0.5f, 0.5f, 1};
    void SetOn() override { TweenTo(OnColor); }
    void SetOff() override { TweenTo(OffColor); }
    static void Describe(platform::TypeBuilder<SmartItemEffect_GraphicColor>& t) {
        t.Field("Duration", &SmartItemEffect_GraphicColor::Duration)
            .Field("OnColor", &SmartItemEffect_GraphicColor::OnColor)
            .Field("OffColor", &SmartItemEffect_GraphicColor::OffColor);
    }

private:
    void TweenTo(platform::Color color);
};

// Needs a label on the same object; the font changes at once, so there is no Duration.
class SmartItemEffect_TextFont : public platform::Component, public ISmartToggleItemEffect {
public:
    std::string OnFont;
    std::string OffFont;
    void SetOn() override { SetFont(OnFont); }
    void SetOff() override { SetFont(OffFont); }
    static void Describe(platform::TypeBuilder<SmartItemEffect_TextFont>& t) {
        t.Field("OnFont", &SmartItemEffect_TextFont::OnFont).Field("OffFont", &SmartItemEffect_TextFont::OffFont);
    }

private:
    void SetFont(const std::string& font);
};

class SmartItemEffect_WidthHeight : public platform::Component, public ISmartToggleItemEffect {
public:
    float Duration = 0.5f;
    // Both sizes start at 1 by 1, so an effect left unset brings its rectangle to that.
    platform::Vector2 OnSize{1, 1};
    platform::Vector2 OffSize{1, 1};
    void SetOn() override { TweenTo(OnSize); }
    void SetOff() override { TweenTo(OffSize); }
    static void Describe(platform::TypeBuilder<SmartItemEffect_WidthHeight>& t) {
        t.Field("Duration", &SmartItemEffect_WidthHeight::Duration)
            .Field("OnSize", &SmartItemEffect_WidthHeight::OnSize)
            .Field("OffSize", &SmartItemEffect_WidthHeight::OffSize);
    }

private:
    void TweenTo(platform::Vector2 size);
};

class SmartGroupEffect_FollowPosition : public platform::Component, public ISmartToggleGroupEffect {
public:
    float Duration = 0.5f;
    // When true, the next selection places the marker without a slide and clears the flag, so
    // later ones slide over Duration.
    bool JumpFirstTime = false;
    void SetSelected(SmartToggleItem& item) override;
    static void Describe(platform::TypeBuilder<SmartGroupEffect_FollowPosition>& t) {
        t.Field("Duration", &SmartGroupEffect_FollowPosition::Duration)
            .Field("JumpFirstTime", &SmartGroupEffect_FollowPosition::JumpFirstTime);
    }
};
