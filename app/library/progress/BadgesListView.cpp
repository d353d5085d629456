/*
 * Builds the strip of badge views and keeps their pictures in step with the earned flags. Start
 * runs Fill as a routine, which copies the template badge by badge and hands each badge to its
 * copy through SetAchievement. From then on a view answers taps from the state it recorded there,
 * and the list's Validate refreshes the pictures. The earned flags belong to BadgesMaster; here
 * they are only read.
 */
#include "app/library/progress/BadgesListView.h"

#include "app/library/progress/BadgeSplashView.h"
#include "app/library/progress/BadgesMaster.h"
#include "app/model/InterfaceLanguage.h"
#include "platform/anim/Tween.h"
#include "platform/core/Log.h"
#include "platform/ui/Layout.h"
#include "platform/ui/ScrollRect.h"

void BadgeImageView::Awake() {
    if (!Icon) Icon = GetComponent<platform::ui::Image>();
    if (!Button) Button = GetComponent<platform::ui::Button>();
    if (Button) Button->onClick.AddListener([this] { OnTap(); });
}

void BadgeImageView::ShowPicture(bool earned) {
    showsEarned_ = earned;
    if (badge_) ShowBadgePicture(Icon.Get(), earned ? badge_->Icon : badge_->IconGrey, *badge_);
}

// The result refers into the given badge, so it must not outlive it.
const std::string& BadgeImageView::NameOf(const Achievement& badge) {
    const bool english = CurrentInterfaceLanguage() == InterfaceLanguage::English;
    return english && !badge.EnName.empty() ? badge.EnName : badge.Name;
}

void BadgeImageView::SetAchievement(const Achievement& badge) {
    badge_ = badge;
    // The name in the interface language: the English one when the interface is English.
    if (nameText) nameText->SetText(NameOf(badge));
    const bool earned = BadgesMaster::IsBadgeEarned(badge);
    ShowPicture(earned);
    tapOpensLocked_ = !earned;
    // An earned badge keeps whatever interactable state its button already has.
    if (!earned && Button) Button->interactable = true;
}

void BadgeImageView::Validate() {
    // Works in one direction only: a view already showing its earned picture is never turned back
    // to grey.
    if (badge_ && BadgesMaster::IsBadgeEarned(*badge_)) ShowPicture(true);
}

void BadgeImageView::OnTap() {
    if (!badge_) return;
    if (tapOpensLocked_) BadgeGraySplashView::Show(*badge_);
    else BadgeSplashView::Show(*badge_);
}

std::vector<Achievement> BadgesListView::Ordered(const std::vector<Achievement>& table) {
    std::vector<Achievement> ordered;
    // Two passes keep table order within each part: with b and d earned, a, b, c, d becomes b, d,
    // a, c.
    for (const Achievement& a : table)
        if (BadgesMaster::IsBadgeEarned(a)) ordered.push_back(a);
    for (const Achievement& a : table)
        if (!BadgesMaster::IsBadgeEarned(a)) ordered.push_back(a);
    return ordered;
}

void BadgesListView::Start() { StartRoutine(Fill()); }

platform::Routine BadgesListView::Fill() {
    // The list is laid out to read from the right (the earned badges first, at the right end);
    // in any other interface language it reads from the left.
    const bool fromTheLeft = CurrentInterfaceLanguage() == InterfaceLanguage::English;
    if (fromTheLeft) {
        if (auto* row = GetComponent<platform::ui::HorizontalLayoutGroup>()) {
            row->reverseArrangement = false;
            row->childAlignment = platform::ui::TextAnchor::MiddleLeft;
        }
        // With anchors and pivot at 0, the strip's left edge sits on its parent's left edge and
        // the strip grows to the right.
        if (auto* rect = rectTransform()) {
            rect->anchorMin.x = rect->anchorMax.x = 0;
            rect->pivot.x = 0;
            rect->anchoredPosition.x = 0;
        }
    }
    BadgesMaster* badges = BadgesMaster::Instance();
    if (badges->Table().empty()) badges->Init();
    if (!BadgeTemplate) platform::Log::Error("The badge list has no badge template");
    // The ordered copy lives across the yields, so places in the strip are fixed before the first
    // badge is made, and reloading the table meanwhile does not disturb the loop.
    for (const Achievement& badge : Ordered(badges->Table())) {
        if (!BadgeTemplate) break;
        platform::Object* made = platform::Object::Instantiate(BadgeTemplate->object(), &object());
        if (!made) break;
        made->SetActive(true);
        if (auto* view = made->GetComponent<BadgeImageView>()) view->SetAchievement(badge);
        co_yield platform::WaitForEndOfFrame{};
    }
    filled_ = true;
    if (auto* scroll = GetComponentInParent<platform::ui::ScrollRect>()) {
        // The tween outlives this routine, so it holds a handle and checks it on each step in case
        // the scroll view is gone by then.
        platform::Handle<platform::ui::ScrollRect> target = scroll;
        platform::Tweens::To(scroll->horizontalNormalizedPosition(), fromTheLeft ? 0.0f : 1.0f, ScrollSeconds,
                             [target](float x) {
                                 if (target) target->SetHorizontalNormalizedPosition(x);
                             });
    }
}

void BadgesListView::Validate() {
    // Inactive views are included, so the template could turn up here too and is passed over.
    for (BadgeImageView* view : GetComponentsInChildren<BadgeImageView>(true))
        if (&view->object() != (BadgeTemplate ? &BadgeTemplate->object() : nullptr)) view->Validate();
}
