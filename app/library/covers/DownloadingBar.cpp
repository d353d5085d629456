/*
 * Keeps a download bar in step with the download queue: SetContent picks the content and decides
 * whether the bar shows, then the queue's notifications, matched by content ID, move the fill and
 * label or hide the bar. The cover variant adds two listeners on its cover that feed SetContent
 * and ClearContent. Awake reaches both variants through the virtual Created, so setup belongs
 * there, and OnDestroy has to undo it.
 */
#include "app/library/covers/DownloadingBar.h"

#include "app/catalogue/DownloadQueueManager.h"
#include "app/library/covers/BaseContentView.h"

#include <algorithm>
#include <cmath>

using namespace Velmoro::Engine::Ver15::DownloadModule;
using Velmoro::Engine::Ver_2::ContentPtr;

void DownloadingBar::Describe(platform::TypeBuilder<DownloadingBar>& t) {
    t.Field("LoaderFill", &DownloadingBar::LoaderFill)
        .Field("LoaderPercentageText", &DownloadingBar::LoaderPercentageText)
        .Method("ClearContent", &DownloadingBar::ClearContent);
}

void DownloadingBar::Awake() { Created(); }

void DownloadingBar::Created() {
    platform::NotificationCenter::AddObserver(*this, DownloadsNotifications::OnDownloadStart,
                                              &DownloadingBar::OnDownloadStart);
    platform::NotificationCenter::AddObserver(*this, DownloadsNotifications::OnDownloadInProgress,
                                              &DownloadingBar::OnDownloadInProgress);
    platform::NotificationCenter::AddObserver(*this, DownloadsNotifications::OnDownloadComplete,
                                              &DownloadingBar::OnDownloadComplete);
    platform::NotificationCenter::AddObserver(*this, DownloadsNotifications::OnDownloadSuccess,
                                              &DownloadingBar::OnDownloadSuccess);
    object().SetActive(false);
}

void DownloadingBar::OnDestroy() { platform::NotificationCenter::RemoveObserver(*this); }

void DownloadingBar::OnEnable() {
    // A bar enabled again after its content left the queue hides itself; with no story there is
    // nothing to judge by and it stays as it is.
    if (story && !DownloadQueueManager::Instance()->IsStoryDownloading(story)) object().SetActive(false);
}

void DownloadingBar::SetContent(ContentPtr content) {
    // Stored before the activation below, because OnEnable decides by story.
    story = std::move(content);
    DownloadQueueManager* queue = DownloadQueueManager::Instance();
    object().SetActive(story && queue->IsStoryDownloading(story));
    // The current download keeps what it last showed until its next progress post.
    if (!story || queue->CurrentDownloadingContent() != story) SetProgress(0);
}

// Hides the bar but leaves story in place, so IsFor goes on matching the old content until story
// is replaced.
void DownloadingBar::ClearContent() { object().SetActive(false); }

std::string DownloadingBar::PercentText(float p) {
    // Cut off, not rounded: 0.999 reads 99 %, so 100 % waits for a full 1, while 0.004 gives 0 and
    // is raised to 1.
    const int whole = static_cast<int>(std::trunc(p * 100));
    return std::to_string(std::max(1, whole)) + " %";
}

void DownloadingBar::SetProgress(float p) {
    if (auto* fill = LoaderFill.Get()) fill->SetFillAmount(p);
    if (auto* label = LoaderPercentageText.Get()) label->SetText(PercentText(p));
}

// Compares IDs, so a notification carrying another object for the same content still matches; a
// null on either side matches nothing.
bool DownloadingBar::IsFor(const ContentPtr& other) const { return story && other && other->ID == story->ID; }

void DownloadingBar::OnDownloadStart(const platform::Notification& n) {
    if (const auto* p = n.Payload<DownloadStartNotification>(); p && IsFor(p->Story)) SetProgress(0);
}

void DownloadingBar::OnDownloadInProgress(const platform::Notification& n) {
    if (const auto* p = n.Payload<DownloadInProgressNotification>(); p && IsFor(p->Story)) SetProgress(p->Progress);
}

void DownloadingBar::OnDownloadComplete(const platform::Notification& n) {
    if (const auto* p = n.Payload<DownloadCompleteNotification>(); p && IsFor(p->Content)) object().SetActive(false);
}

void DownloadingBar::OnDownloadSuccess(const platform::Notification& n) {
    if (const auto* p = n.Payload<DownloadSuccessNotification>(); p && IsFor(p->Content)) object().SetActive(false);
}

void ContentCoverDownloadingBar::Created() {
    cover_.Reset(GetComponentInParent<BaseContentView>());
    if (BaseContentView* cover = cover_.Get()) {
        // The listeners hold a handle instead of this, so a call that comes after the bar is gone
        // does nothing.
        platform::Handle<ContentCoverDownloadingBar> self(this);
        setListener_ = cover->OnContentSet.AddListener([self] {
            if (ContentCoverDownloadingBar* bar = self.Get())
                if (BaseContentView* c = bar->cover_.Get()) bar->SetContent(c->content);
        });
        clearListener_ = cover->OnContentClear.AddListener([self] {
            if (ContentCoverDownloadingBar* bar = self.Get()) bar->ClearContent();
        });
    }
    // Runs with or without a cover: the queue is observed and the bar starts hidden either way.
    DownloadingBar::Created();
}

void ContentCoverDownloadingBar::OnDestroy() {
    // The cover may already be gone, and its listeners with it; the base part still has to drop
    // the queue observers.
    if (BaseContentView* cover = cover_.Get()) {
        cover->OnContentSet.RemoveListener(setListener_);
        cover->OnContentClear.RemoveListener(clearListener_);
    }
    DownloadingBar::OnDestroy();
}
