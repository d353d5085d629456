/*
 * Turns a tap on a cover into one outcome, testing the refusals first: no content, app too old,
 * then offline without a stored copy. What passes goes to OpenContent, which asks about a running
 * download, opens a streamed video, starts stored content or queues a download, in that order.
 * Awake ties the button and the download notification to the cover, and OnDestroy ends the
 * notification. When a download starts or succeeds, the cover sets its own content again, so that
 * its parts re-read the stored state.
 */
#include "app/library/covers/ContentCoverView.h"

#include "app/catalogue/AssetsBundleLoader.h"
#include "app/catalogue/DownloadQueueManager.h"
#include "app/catalogue/Downloader.h"
#include "app/foundation/base/PlatformUtils.h"
#include "app/foundation/dialogs/LocalizedPopupDialog.h"
#include "app/foundation/dialogs/PopupDialog.h"
#include "app/foundation/sounds/SFXMaster.h"
#include "app/foundation/startup/FoundationSeams.h"
#include "app/foundation/startup/ScenesMaster.h"
#include "app/foundation/text/LocalizationManager.h"
#include "app/library/covers/DownloadingBar.h"
#include "app/model/Version.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/net/WebRequest.h"
#include "platform/ui/Widgets.h"

using Velmoro::Engine::Version;
using Velmoro::Engine::Ver15::DownloadModule::DownloadQueueManager;
using Velmoro::Engine::Ver15::DownloadModule::DownloadsNotifications;
using Velmoro::Engine::Ver15::DownloadModule::DownloadSuccessNotification;
using Velmoro::Engine::Ver_2::Category;
using Velmoro::Engine::Ver_2::Content;
using Velmoro::Engine::Ver_2::ContentPtr;

void ContentCoverView::Describe(platform::TypeBuilder<ContentCoverView>& t) {
    t.Inherit<BaseContentView>()
        .Method("OnClicked", &ContentCoverView::OnClicked)
        .Method("OpenContent", &ContentCoverView::OpenContent);
}

void ContentCoverView::Awake() {
    if (auto* button = GetComponent<platform::ui::Button>()) {
        // The listener holds a handle instead of a raw pointer, so a click that arrives after the
        // cover is gone does nothing. OnClicked is virtual, so derived covers are reached through
        // the same listener.
        platform::Handle<ContentCoverView> self(this);
        button->onClick.AddListener([self] {
            if (ContentCoverView* cover = self.Get()) cover->OnClicked();
        });
    }
    platform::NotificationCenter::AddObserver(*this, DownloadsNotifications::OnDownloadSuccess,
                                              &ContentCoverView::OnDownloadSuccess);
}

void ContentCoverView::OnDestroy() { platform::NotificationCenter::RemoveObserver(*this); }

bool ContentCoverView::IsStored(const Content& content) {
    // The scene category decides which store is asked, because a streamed video is saved as a file
    // under its ID and has no archive to look for.
    if (content.SceneCategory == Category::CategoryType::VideoStream)
        return Downloader::IsVideoCachedByID(content.ID_string());
    return AssetsBundleLoader::IsCached(content);
}

void ContentCoverView::ShowOfflineDialog() {
    PopupDialog::ShowDialog(LocalizationManager::Phrase("NoInternet", OfflineText), "PopupDialog");
}

void ContentCoverView::OnClicked() {
    SFXMaster::Instance()->TapSFX();
    if (!content) return;
    // This test precedes the network test, so an offline tap on content that is too new brings up
    // the update dialog and not the offline one.
    if (!Version::IsLessEngineVersion(content->MinEngineVersion)) {
        PopupDialog::ShowDialog(LocalizationManager::Phrase("UpdateTheApp", UpdateText), "PopupDialog")
            .SetFirstButton("تحديث",
                            [] {
                                // Any platform name other than "iOS" takes the Android link.
                                const bool ios = PlatformUtils::Current() == "iOS";
                                const std::string link =
                                    platform::Settings::GetString(ios ? "iosStoreLink" : "androidStoreLink");
                                if (OpenURL) OpenURL(link);
                                else platform::Log::Info("store page: " + link);
                            })
            .SetSecondButton("الغاء", [] {});
        return;
    }
    // Being offline alone does not refuse the tap: stored content still opens.
    if (!platform::net::Http::IsNetworkReachable() && !IsStored(*content)) {
        ShowOfflineDialog();
        return;
    }
    OpenContent();
}

void ContentCoverView::OpenContent() {
    if (!content) return;
    DownloadQueueManager* queue = DownloadQueueManager::Instance();
    // Asked before the stored tests, so a second tap during a download offers to cancel it and
    // does not queue it again.
    if (queue->IsStoryDownloading(content)) {
        const bool english = LocalizedPopupDialog::InterfaceIsEnglish();
        // The button's callback keeps its own copy, since the cover may be showing another content
        // by the time the child answers.
        ContentPtr asked = content;
        LocalizedPopupDialog::ShowDialog(
            LocalizedPopupDialog::ForInterfaceLanguage("Do you want to cancel downloading?", "هل تود وقف التنزيل؟"),
            "PopupDialog_Localized")
            .SetFirstButton(english ? "Yes" : "نعم",
                            [asked] {
                                // The download may have ended while the dialog was open.
                                DownloadQueueManager* q = DownloadQueueManager::Instance();
                                if (q->IsStoryDownloading(asked)) q->StopDownloadingStory(asked, true);
                            })
            .SetSecondButton(english ? "No" : "لا", [] {});
        return;
    }
    if (content->SceneCategory == Category::CategoryType::VideoStream) {
        // OnClicked has made this test already, but OpenContent is also published by name and can
        // be called without it.
        if (!platform::net::Http::IsNetworkReachable() && !Downloader::IsVideoCachedByID(content->ID_string())) {
            ShowOfflineDialog();
            return;
        }
        // The seam is optional; when set, it receives the content before the scene load begins.
        if (auto& keep = FoundationSeams::Current().SetCurrentContent) keep(content);
        Velmoro::Engine::ScenesMaster::LoadCurrentContent(content);
        return;
    }
    if (AssetsBundleLoader::IsCached(*content)) {
        Velmoro::Engine::ScenesMaster::StartContent(content);
        return;
    }
    // Reached only by content that is neither streamed, stored nor already downloading.
    queue->DownloadStory(content);
    if (auto* bar = GetComponentInChildren<ContentCoverDownloadingBar>(true)) {
        bar->object().SetActive(true);
        bar->SetProgress(0);
    }
    // Setting the same content again raises OnContentSet, so the parts refresh now that the
    // download is queued and the bar is showing.
    SetContent(content);
}

void ContentCoverView::OnDownloadSuccess(const platform::Notification& notification) {
    const auto* success = notification.Payload<DownloadSuccessNotification>();
    // Contents are compared by ID, so a different object for the same content still matches. A
    // cover recycled from content 12 to content 15 ignores the success of 12.
    if (!success || !success->Content || !content || success->Content->ID != content->ID) return;
    // The cover keeps listening: the list recycles it for other contents, whose downloads end later.
    SetContent(content);
}

// Replaces only the opening step: a tap still passes the version and offline tests in OnClicked,
// but the cancel question and the download are left out.
void StreamingListContentCoverView::OpenContent() {
    if (PlayVideo) PlayVideo(content);
}
