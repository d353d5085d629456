/*
 * Runs badge announcements as a chain of dialogs: each view carries the badges still waiting, and
 * closing it destroys its object and opens a dialog for the next one. The timer and the back key
 * both end in CloseDialog. The locked-badge view shares the template lookup but has neither queue
 * nor timer.
 */
#include "app/library/BadgeSplashView.h"

#include "app/library/BadgesMaster.h"
#include "platform/core/Prefab.h"
#include "platform/input/Input.h"
#include "platform/storage/Files.h"
#include "platform/storage/Folders.h"

PLATFORM_COMPONENT(BadgeSplashView)
PLATFORM_COMPONENT(BadgeGraySplashView)

namespace {
// The dialog template when the resources have one, else a bare object with the view.
template <typename View> View* MakeDialog(const std::string& resource) {
    const bool hasTemplate =
        platform::storage::Files::IsFile(platform::storage::Folders::ResourcesDir() + "/" + resource + ".prefab.json");
    if (auto prefab = hasTemplate ? platform::Prefab::FromResources(resource) : nullptr) {
        if (platform::Object* made = prefab->Instantiate()) {
            if (View* view = made->GetComponentInChildren<View>(true)) return view;
            platform::Log::Error("The template " + resource + " has no badge view");
            // A copy without the view is destroyed before the bare object below replaces it, so
            // the two do not exist side by side.
            platform::Object::Destroy(made);
        }
    }
    return platform::Object::Create(resource)->AddComponent<View>();
}
} // namespace

BadgeSplashView::Presentation& BadgeSplashView::Seams() {
    // Created on the first call, so the callbacks can be set even during static initialisation.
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

void BadgeSplashView::Show(std::deque<Achievement> queue) {
    if (queue.empty()) return;
    Achievement first = std::move(queue.front());
    queue.pop_front();
    BadgeSplashView* view = CreateDialog();
    // The queue is handed over before SetAchievement, so a Present callback that reads Remaining
    // sees the right badges. With three earned, the first dialog holds two, the second one and the
    // third none.
    view->queue_ = std::move(queue);
    view->SetAchievement(first);
}

void BadgeSplashView::Show(const Achievement& badge) { CreateDialog()->SetAchievement(badge); }

void BadgeSplashView::SetAchievement(const Achievement& badge) {
    achievement_ = badge;
    if (Seams().Present) Seams().Present(*this, badge);
}

// CloseDialog cancels the timer by this same string, so the two must match.
void BadgeSplashView::Start() { Invoke("CloseDialog", CloseAfterSeconds); }

void BadgeSplashView::Update() {
    if (platform::Input::BackKeyDown()) CloseDialog();
}

void BadgeSplashView::CloseDialog() {
    // The timer, the close button and the back key may all come in one frame; the object is gone
    // from the first call on, destruction pending or done.
    if (IsDestroyed() || object().IsDestroyed()) return;
    CancelInvoke("CloseDialog");
    // The next dialog is opened from this local queue, so nothing is read from the view after its
    // object is destroyed.
    std::deque<Achievement> rest = std::move(queue_);
    queue_.clear();
    platform::Object::Destroy(&object());
    // An empty queue opens nothing, which ends the chain.
    Show(std::move(rest));
}

std::function<void(BadgeGraySplashView&, const Achievement&)>& BadgeGraySplashView::Present() {
    static std::function<void(BadgeGraySplashView&, const Achievement&)> present;
    return present;
}

BadgeGraySplashView* BadgeGraySplashView::Show(const Achievement& badge) {
    BadgeGraySplashView* view = MakeDialog<BadgeGraySplashView>(DialogResource);
    // Stored before Present runs, because NameText gives an empty string until there is a badge.
    view->achievement_ = badge;
    if (Present()) Present()(*view, badge);
    return view;
}

std::string BadgeGraySplashView::NameText() const {
    return achievement_ ? "\"" + achievement_->Name + "\"" : std::string();
}

void BadgeGraySplashView::Close() {
    if (!object().IsDestroyed()) platform::Object::Destroy(&object());
}

void BadgeGraySplashView::Update() {
    if (platform::Input::BackKeyDown()) Close();
}
