/*
 * Shows badge dialogs: one for earned badges, which come one after another, and one for a locked
 * badge. The waiting badges travel with the open dialog: Show gives the first to a new view and
 * stores the rest in it, and CloseDialog hands them on to the next Show. Both dialogs come from a
 * template or, failing that, from a bare object, so each child part is checked before use.
 * Optional hooks can replace the making of the earned dialog and observe either dialog once it is
 * filled.
 */
#include "app/library/progress/BadgeSplashView.h"

#include "app/foundation/sounds/SFXMaster.h"
#include "app/library/progress/BadgesMaster.h"
#include "platform/anim/Tween.h"
#include "platform/core/Log.h"
#include "platform/core/Prefab.h"
#include "platform/input/Input.h"
#include "platform/render/Sprite.h"
#include "platform/storage/Files.h"
#include "platform/storage/Folders.h"
#include "platform/storage/Resources.h"

namespace {
// The dialog template when the resources have one, else a bare object with the view.
template <typename View> View* MakeDialog(const std::string& resource) {
    const bool hasTemplate =
        platform::storage::Files::IsFile(platform::storage::Folders::ResourcesDir() + "/" + resource + ".prefab.json");
    if (auto prefab = hasTemplate ? platform::Prefab::FromResources(resource) : nullptr) {
        if (platform::Object* made = prefab->Instantiate()) {
            if (View* view = made->GetComponentInChildren<View>(true)) return view;
            platform::Log::Error("The template " + resource + " has no badge view");
            // The unusable copy is destroyed first, so it does not stay in the scene beside the
            // bare dialog made below.
            platform::Object::Destroy(made);
        }
    }
    return platform::Object::Create(resource)->AddComponent<View>();
}

// The badge springs in from small; an earned one then keeps breathing gently while its dialog is
// open. The tweens belong to the picture's object, so they end with the dialog.
void Bounce(platform::Object& picture, bool celebrate) {
    platform::Transform& t = picture.transform();
    t.SetLocalScale({0.25f, 0.25f, 1});
    // OutBack runs a little past full size and settles back. The endless swing between 1 and 1.06
    // starts only on completion, since both tweens write the same scale.
    platform::Tween in = platform::Tweens::Scale(t, {1, 1, 1}, 0.55f).SetEase(platform::Ease::OutBack);
    if (celebrate)
        in.OnComplete([&t] {
            platform::Tweens::Scale(t, {1.06f, 1.06f, 1}, 0.8f)
                .SetEase(platform::Ease::InOutSine)
                .SetLoops(-1, platform::LoopType::PingPong);
        });
}

void CloseSound() { SFXMaster::Instance()->CloseSFX(); }
} // namespace

// With no path or no loadable sprite, the image keeps the sprite it had and a warning names the
// badge.
void ShowBadgePicture(platform::ui::Image* image, const std::string& path, const Achievement& badge) {
    if (!image) return;
    auto sprite = path.empty() ? nullptr : platform::storage::Resources::Load<platform::Sprite>(path, "sprite");
    if (!sprite) {
        platform::Log::Warning("No picture '" + path + "' for the badge " + badge.EnName);
        return;
    }
    image->sprite = sprite;
}

BadgeSplashView::Presentation& BadgeSplashView::Seams() {
    static Presentation seams;
    return seams;
}

BadgeSplashView* BadgeSplashView::CreateDialog() {
    if (Seams().CreateDialog) return Seams().CreateDialog();
    return MakeDialog<BadgeSplashView>(DialogResource);
}

void BadgeSplashView::Show() {
    std::vector<Achievement> earned = BadgesMaster::Instance()->ParseAchievements();
    if (!earned.empty()) Show(std::deque<Achievement>(earned.begin(), earned.end()));
}

// For A, B, C the first dialog shows A and holds B and C; closing it opens B holding C, then C
// holding nothing. The last close passes an empty queue, which ends the chain here.
void BadgeSplashView::Show(std::deque<Achievement> queue) {
    if (queue.empty()) return;
    Achievement first = std::move(queue.front());
    queue.pop_front();
    BadgeSplashView* view = CreateDialog();
    // The rest is stored before the badge is set, because SetAchievement runs the Present hook,
    // and a hook that closes the dialog must find the queue in place.
    view->queue_ = std::move(queue);
    view->SetAchievement(first);
}

void BadgeSplashView::Show(const Achievement& badge) { CreateDialog()->SetAchievement(badge); }

void BadgeSplashView::Awake() {
    if (CloseButton)
        CloseButton->onClick.AddListener([this] {
            // Only the button plays the closing sound; the timer and the back key go straight to
            // CloseDialog.
            CloseSound();
            CloseDialog();
        });
    if (TitleText && !Title.empty()) TitleText->SetText(Title);
}

void BadgeSplashView::SetAchievement(const Achievement& badge) {
    achievement_ = badge;
    if (AchievementNameText) AchievementNameText->SetText(badge.Name);
    if (BadgeIcon) {
        ShowBadgePicture(BadgeIcon.Get(), badge.Icon, badge);
        Bounce(BadgeIcon->gameObject(), true);
    }
    if (AchievementMessageAudio) {
        auto clip = badge.MessageAudio.empty()
                        ? nullptr
                        : platform::storage::Resources::Load<platform::AudioClip>(badge.MessageAudio, "audioclip");
        if (!clip)
            platform::Log::Warning("No message sound '" + badge.MessageAudio + "' for the badge " + badge.EnName);
        AchievementMessageAudio->Stop();
        // The clip is replaced even when none was found, so a sound from an earlier badge or the
        // template cannot be played by mistake.
        AchievementMessageAudio->clip = clip;
        if (clip) AchievementMessageAudio->Play();
    }
    if (Seams().Present) Seams().Present(*this, badge);
}

void BadgeSplashView::Start() { Invoke("CloseDialog", CloseAfterSeconds); }

void BadgeSplashView::Update() {
    if (platform::Input::BackKeyDown()) CloseDialog();
}

void BadgeSplashView::CloseDialog() {
    // The timer, the close button and the back key may all come in one frame; the object is gone
    // from the first call on, destruction pending or done.
    if (IsDestroyed() || object().IsDestroyed()) return;
    CancelInvoke("CloseDialog");
    // The queue is moved to a local before the object is destroyed, since the view's members end
    // with it. The new dialog is made only after the old one is marked for destruction.
    std::deque<Achievement> rest = std::move(queue_);
    queue_.clear();
    platform::Object::Destroy(&object());
    Show(std::move(rest));
}

std::function<void(BadgeGraySplashView&, const Achievement&)>& BadgeGraySplashView::Present() {
    static std::function<void(BadgeGraySplashView&, const Achievement&)> present;
    return present;
}

void BadgeGraySplashView::Awake() {
    if (CloseButton)
        CloseButton->onClick.AddListener([this] {
            CloseSound();
            Close();
        });
    // An empty LockedMessage leaves whatever text the template holds.
    if (AchievementMessageText && !LockedMessage.empty()) AchievementMessageText->SetText(LockedMessage);
}

BadgeGraySplashView* BadgeGraySplashView::Show(const Achievement& badge) {
    BadgeGraySplashView* view = MakeDialog<BadgeGraySplashView>(DialogResource);
    view->achievement_ = badge;
    // The name is read back through NameText, so achievement_ must be set first. A badge named
    // Reader appears in double quotes, and a view without a badge gives an empty text.
    if (view->AchievementNameText) view->AchievementNameText->SetText(view->NameText());
    if (view->BadgeIcon) {
        ShowBadgePicture(view->BadgeIcon.Get(), badge.IconGrey, badge);
        Bounce(view->BadgeIcon->gameObject(), false);
    }
    if (Present()) Present()(*view, badge);
    return view;
}

std::string BadgeGraySplashView::NameText() const {
    return achievement_ ? "\"" + achievement_->Name + "\"" : std::string();
}

// The button and the back key may both arrive before the object is gone; the second call then does
// nothing.
void BadgeGraySplashView::Close() {
    if (!object().IsDestroyed()) platform::Object::Destroy(&object());
}

void BadgeGraySplashView::Update() {
    if (platform::Input::BackKeyDown()) Close();
}
