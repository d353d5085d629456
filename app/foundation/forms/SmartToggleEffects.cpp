/*
 * Animates the look of toggle items and moves a group's marker to the selected item. Item effects
 * change a component on their own object and do nothing when it is absent.
 */
#include "app/foundation/forms/SmartToggleEffects.h"

#include "platform/anim/Tween.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"

void SmartItemEffect_GraphicColor::TweenTo(platform::Color color) {
    auto* graphic = GetComponent<platform::ui::Graphic>();
    if (!graphic) return;
    platform::Handle<platform::ui::Graphic> target(graphic);
    // Keyed on the graphic's colour, so a quick change of selection replaces the running tween.
    platform::Tweens::Property(graphic, "color", graphic->color, color, Duration, [target](platform::Color c) {
        if (target) target->color = c;
    }).SetOwner(*graphic);
}

void SmartItemEffect_TextFont::SetFont(const std::string& font) {
    if (auto* label = GetComponent<platform::ui::Label>()) label->font = font;
}

void SmartItemEffect_WidthHeight::TweenTo(platform::Vector2 size) {
    if (auto* rect = object().rectTransform()) platform::Tweens::SizeDelta(*rect, size, Duration);
}

void SmartGroupEffect_FollowPosition::SetSelected(SmartToggleItem& item) {
    // The item's local x is used as the marker's own, so the two line up only if their parents
    // share the same local space.
    const float x = item.transform().localPosition().x;
    if (JumpFirstTime) {
        JumpFirstTime = false;
        // A move still running would otherwise pull the marker away from the place set next.
        platform::Tweens::KillTarget(&transform());
        transform().SetLocalPosition({x, transform().localPosition().y, 0});
        return;
    }
    platform::Tweens::LocalMoveX(transform(), x, Duration);
}
