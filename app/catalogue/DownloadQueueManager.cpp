#include "app/catalogue/DownloadQueueManager.h"

#include "app/catalogue/AssetsBundleLoader.h"
#include "app/catalogue/Downloader.h"
#include "app/foundation/dialogs/Toast.h"
#include "platform/core/Log.h"
#include "platform/core/NotificationCenter.h"
#include "platform/net/WebRequest.h"
#include "platform/storage/Files.h"

#include <algorithm>

namespace Velmoro::Engine::Ver15::DownloadModule {

using platform::NotificationCenter;
using CategoryType = Ver_2::Category::CategoryType;

void DownloadQueueManager::Start() { StartRoutine(QueueRoutine()); }

void DownloadQueueManager::DownloadStory(Ver_2::ContentPtr content) {
    if (content) ToDownload.push_back(std::move(content));
}

// The placeholder is made at the first request for a URL and used again afterwards, so a later
// call with another id keeps the first one. CategoryData holds the URL and ID gives the file name,
// the two values QueueRoutine passes to DownloadVideo.
void DownloadQueueManager::DownloadVideoStream(const std::string& url, std::int32_t id) {
    if (!VideoStreamsURL) VideoStreamsURL.emplace();
    // For a new URL operator[] inserts an empty pointer, and the reference lets the block below
    // fill that entry in place.
    Ver_2::ContentPtr& placeholder = (*VideoStreamsURL)[url];
    if (!placeholder) {
        auto content = std::make_shared<Ver_2::Content>();
        content->CategoryData = url;
        content->ID = id;
        content->SceneCategory = CategoryType::VideoStream;
        placeholder = std::move(content);
    }
    // The test goes by ID, so a queued content of another kind with the same ID also ends the
    // request here.
    if (IsStoryDownloading(placeholder)) {
        platform::Log::Info("Tried to Download something that is going to be downloaded " + url);
        return;
    }
    platform::Log::Info("Added to Queue :: " + url);
    ToDownload.push_back(placeholder);
}

// Compares IDs and not pointers, so a second object for the same content counts as queued. A null
// argument is logged and answers false.
bool DownloadQueueManager::IsStoryDownloading(const Ver_2::Content* content) const {
    if (!content) {
        platform::Log::Error("Paramter story is null !");
        return false;
    }
    for (const auto& entry : ToDownload) {
        if (!entry) {
            platform::Log::Error("A Story in ToDownload List is null !");
            continue;
        }
        if (entry->ID == content->ID) return true;
    }
    return false;
}

void DownloadQueueManager::StopDownloadingStory(Ver_2::ContentPtr story, bool Notify) {
    if (!story) return;
    if (Notify)
        NotificationCenter::PostNotification(this, DownloadsNotifications::OnDownloadComplete,
                                             DownloadCompleteNotification{story});
    if (auto it = std::find(ToDownload.begin(), ToDownload.end(), story); it != ToDownload.end()) ToDownload.erase(it);
    // Matches by ID, for a caller that holds another object for the content than the queued one.
    if (auto it = std::find_if(ToDownload.begin(), ToDownload.end(),
                               [&](const Ver_2::ContentPtr& c) { return c && c->ID == story->ID; });
        it != ToDownload.end())
        ToDownload.erase(it);
    // With the pointer cleared, IsCurrent is false when the routine resumes, so it leaves this
    // content without calling Finish and posts no second completion.
    if (currentDownloadingContent_ && currentDownloadingContent_->ID == story->ID) {
        currentDownloadingContent_.reset();
        // The queue routine sees the cleared download when its wait ends; the aborted transfer ends
        // as a failed one, so no success follows.
        const auto& request = Downloader::Instance()->SharedRequest();
        // While a finished archive is being opened there is no transfer to abort; the cleared
        // pointer alone then ends the download for the queue.
        if (request && request->IsActiveTransfer()) request->Abort();
    }
}

void DownloadQueueManager::Update() {
    if (!currentDownloadingContent_) return;
    const auto& request = Downloader::Instance()->SharedRequest();
    // Observers hear no progress while an archive is being opened or the queue idles, since no
    // transfer is active then.
    if (!request || !request->IsActiveTransfer()) return;
    NotificationCenter::PostNotification(
        this, DownloadsNotifications::OnDownloadInProgress,
        DownloadInProgressNotification{currentDownloadingContent_, request->Progress()});
}

void DownloadQueueManager::Finish(const Ver_2::ContentPtr& content) {
    NotificationCenter::PostNotification(this, DownloadsNotifications::OnDownloadComplete,
                                         DownloadCompleteNotification{content});
    if (auto it = std::find(ToDownload.begin(), ToDownload.end(), content); it != ToDownload.end())
        ToDownload.erase(it);
    currentDownloadingContent_.reset();
}

platform::Routine DownloadQueueManager::QueueRoutine() {
    for (;;) {
        while (ToDownload.empty()) co_yield platform::WaitForSecondsRealtime{IdleWaitSeconds};
        const Ver_2::ContentPtr content = ToDownload.front();
        if (!content) { // never queued by DownloadStory; an empty entry put in by hand is skipped
            ToDownload.erase(ToDownload.begin());
            continue;
        }
        currentDownloadingContent_ = content;
        NotificationCenter::PostNotification(this, DownloadsNotifications::OnDownloadStart,
                                             DownloadStartNotification{content});
        if (content->SceneCategory == CategoryType::Song) {
            {
                platform::Routine video = Downloader::Instance()->DownloadVideo(content->CategoryData);
                co_yield std::move(video);
            }
            if (!IsCurrent(content)) continue; // cancelled meanwhile
            // A song without its video would count as stored and then play nothing: without the
            // video the archive is not fetched, and the content leaves the queue unstored.
            if (!platform::storage::Files::IsFile(Downloader::SongVideoPath(content->CategoryData))) {
                platform::Log::Error("The video of the song " + content->ID_string() + " could not be downloaded");
                SayNotSaved();
                Finish(content);
                co_yield platform::WaitForSecondsRealtime{IdleWaitSeconds};
                continue;
            }
        } else if (content->SceneCategory == CategoryType::VideoStream) {
            {
                platform::Routine video =
                    Downloader::Instance()->DownloadVideo(content->CategoryData, content->ID_string());
                co_yield std::move(video);
            }
            if (!IsCurrent(content)) continue;
            // Success only when the saved copy is really there; the end is posted in every case.
            if (Downloader::IsVideoCachedByID(content->ID_string()))
                NotificationCenter::PostNotification(this, DownloadsNotifications::OnDownloadSuccess,
                                                     DownloadSuccessNotification{content});
            else SayNotSaved();
            Finish(content);
            continue;
        }
        {
            platform::Routine archive = ArchiveStep(content);
            co_yield std::move(archive);
        }
        if (!IsCurrent(content)) continue;
        if (!AssetsBundleLoader::IsCached(*content)) SayNotSaved();
        Finish(content);
        co_yield platform::WaitForSecondsRealtime{IdleWaitSeconds};
    }
}

void DownloadQueueManager::SayNotSaved() {
    // A download that ended without its files (no network, a server that does not answer) says
    // so; a cancelled one ends before this and says nothing.
    if (!platform::net::Http::IsNetworkReachable())
        Toast::Show("NoInternet", "You need to be connected to the internet");
    else Toast::Show("DownloadFailed", "The download did not finish: check the internet and try again");
}

platform::Routine DownloadQueueManager::ArchiveStep(Ver_2::ContentPtr content) {
    // The image is fetched alongside and not awaited. Without a callback GetTexture skips its
    // memory lookup and goes to the stored copy, downloading and storing the image when that copy
    // is absent or unreadable.
    if (!content->LandingPageImageURL.empty())
        Downloader::Instance()->GetTexture(content->LandingPageImageURL, nullptr, true);
    // The callback belongs to this download alone: it posts success only with an archive, for this
    // content, while it is still the current download (not after a cancel, nor for a later one).
    platform::Handle<DownloadQueueManager> self(this);
    auto onLoaded = [self, content](AssetsBundleLoader::Archive archive) {
        // Get is tested for null because the queue may be gone by the time the archive arrives.
        DownloadQueueManager* queue = self.Get();
        if (!queue || !archive || !queue->IsCurrent(content)) return;
        NotificationCenter::PostNotification(queue, DownloadsNotifications::OnDownloadSuccess,
                                             DownloadSuccessNotification{content});
    };
    platform::Routine download = AssetsBundleLoader::Instance()->ForceDownloadAsync(content, std::move(onLoaded));
    co_yield std::move(download);
}

} // namespace Velmoro::Engine::Ver15::DownloadModule
