/*
 * Lets the user remove stored contents from the home list. A ContentViewDeleteBtn on a cover asks
 * for confirmation, deletes that cover's content, posts UpdateTrashIconState and filters the home
 * list again; TrashButton listens for that notification and for finished downloads, and shows its
 * object only while something is stored. Whether the delete controls are visible comes from the
 * shared flag FilterByDownloaded::DeleteButtonIsShown.
 */
#include "app/library/home/DeleteControls.h"

#include "app/catalogue/AssetsBundleLoader.h"
#include "app/catalogue/DownloadsNotifications.h"
#include "app/foundation/dialogs/LocalizedPopupDialog.h"
#include "app/foundation/sounds/SFXMaster.h"
#include "app/library/covers/BaseContentView.h"
#include "app/library/filters/FilterDownloaded.h"
#include "app/library/filters/FilterMaster.h"
#include "app/library/home/ContinousContentListView.h"
#include "app/library/home/FilterBy.h"
#include "platform/core/Runtime.h"

using Velmoro::Engine::Filter::FilterDownloaded;
using Velmoro::Engine::Filter::FilterMaster;
using Velmoro::Engine::Ver15::DownloadModule::DownloadsNotifications;

void ContentViewDeleteBtn::Awake() {
    btn.Reset(GetComponent<platform::ui::Button>());
    images.clear();
    for (auto* image : GetComponentsInChildren<platform::ui::Image>(true)) images.emplace_back(image);
    if (auto* button = btn.Get()) {
        platform::Handle<ContentViewDeleteBtn> self(this);
        button->onClick.AddListener([self] {
            if (ContentViewDeleteBtn* b = self.Get()) b->Delete();
        });
    }
    Off();
}

// Toggles the button and image components, not the object's active state. Before Awake has filled
// btn this does nothing.
void ContentViewDeleteBtn::Switch(bool on) {
    auto* button = btn.Get();
    if (!button) return;
    button->SetEnabled(on);
    for (auto& image : images)
        if (auto* i = image.Get()) i->SetEnabled(on);
}

void ContentViewDeleteBtn::On() { Switch(true); }
void ContentViewDeleteBtn::Off() { Switch(false); }

// Reads the shared flag so that a cover enabled after the controls were switched matches the
// others.
void ContentViewDeleteBtn::OnEnable() {
    if (FilterByDownloaded::DeleteButtonIsShown) On();
    else Off();
}

// Passing true also reaches controls on inactive objects.
void ContentViewDeleteBtn::SetShown(platform::Object& root, bool shown) {
    for (auto* control : root.GetComponentsInChildren<ContentViewDeleteBtn>(true)) {
        if (shown) control->On();
        else control->Off();
    }
}

void ContentViewDeleteBtn::Delete() {
    const bool english = LocalizedPopupDialog::InterfaceIsEnglish();
    // The cover may be gone by the time the user answers; the handle then yields null and nothing
    // is deleted.
    platform::Handle<ContentViewDeleteBtn> self(this);
    LocalizedPopupDialog::ShowDialog(LocalizedPopupDialog::ForInterfaceLanguage("Are you sure?", "هل انت متأكد؟"),
                                     "PopupDialog_Localized")
        .SetFirstButton(english ? "Yes" : "نعم",
                        [self] {
                            if (ContentViewDeleteBtn* b = self.Get()) b->DeleteAction();
                        })
        .SetSecondButton(english ? "No" : "لا", [] {});
}

// The deletion comes first because both the trash check and the new filter look at what is still
// stored. Filtering by FilterDownloaded again keeps the delete controls on, and an emptied list
// brings up its empty state.
void ContentViewDeleteBtn::DeleteAction() {
    SFXMaster::Instance()->TrashSFX();
    auto* cover = GetComponentInParent<BaseContentView>();
    if (cover && cover->content) AssetsBundleLoader::Instance()->Delete(*cover->content);
    platform::NotificationCenter::PostNotification(this, DownloadsNotifications::UpdateTrashIconState);
    if (auto* home = platform::FindObjectOfType<ContinousContentListView>())
        home->Filter(std::make_shared<FilterDownloaded>(false));
}

void TrashButton::Start() {
    list.Reset(platform::FindObjectOfType<ContinousContentListView>());
    platform::NotificationCenter::AddObserver(*this, DownloadsNotifications::UpdateTrashIconState,
                                              &TrashButton::OnUpdateTrashIconState);
    platform::NotificationCenter::AddObserver(*this, DownloadsNotifications::OnDownloadComplete,
                                              &TrashButton::OnDownloadComplete);
}

void TrashButton::OnDestroy() { platform::NotificationCenter::RemoveObserver(*this); }

// Does nothing until Start has found the home list.
void TrashButton::OnEnable() { UpdateTrashIconState(); }

void TrashButton::OnUpdateTrashIconState(const platform::Notification&) { UpdateTrashIconState(); }

void TrashButton::OnDownloadComplete(const platform::Notification&) {
    platform::Object* trash = TrashGO.Get();
    // A finished download can only add stored content, so a trash object already showing needs no
    // new check.
    if (trash && !trash->activeSelf()) UpdateTrashIconState();
}

void TrashButton::Update() {
    // The cap only stops the counter from growing; it must not be below MinInterval, or the timer
    // could stop short of it and block further checks.
    if (timer < TimerCap) timer += platform::Time::deltaTime();
}

void TrashButton::UpdateTrashIconState() {
    ContinousContentListView* home = list.Get();
    // Requests closer together than the interval are dropped, not postponed.
    if (!home || home->AllContent.empty() || timer < MinInterval) return;
    // Restarted only when a check really runs, so a request dropped for a missing or empty list
    // does not delay the next one.
    timer = 0;
    // Uses AllContent, the list before language cleaning, so stored contents in other languages
    // keep the trash visible too.
    const bool any = !FilterMaster::Filter(FilterDownloaded(false), home->AllContent).empty();
    if (platform::Object* trash = TrashGO.Get()) trash->SetActive(any);
}
