#pragma once
// The download queue: contents are downloaded one at a time, in the order they were asked for.
// Each download's start, progress, success and end go out as the notifications of
// DownloadsNotifications, which the covers' progress bars and buttons observe.
//
// A song stores its video first and then its archive; a streamed video only its saved file; every
// other kind its archive, after starting the fetch of its landing image. A download that fails
// posts no success, but its content still leaves the queue with "OnDownloadComplete", whatever
// happened. The queue lives in memory only.
#include "app/catalogue/DownloadsNotifications.h"
#include "app/foundation/base/Singleton.h"
#include "app/model/Content.h"
#include "platform/core/Routine.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Velmoro::Engine::Ver15::DownloadModule {

class DownloadQueueManager : public Singleton<DownloadQueueManager> {
public:
    static constexpr double IdleWaitSeconds = 0.25;

    // Waiting contents in request order; the head is the one being downloaded.
    std::vector<Ver_2::ContentPtr> ToDownload;

    // The content being downloaded now, or none.
    const Ver_2::ContentPtr& CurrentDownloadingContent() const { return currentDownloadingContent_; }

    // Appends the content (nothing for none). No duplicate test: callers ask IsStoryDownloading first.
    void DownloadStory(Ver_2::ContentPtr content);
    // Queues a streamed video for offline use, under a placeholder content kept per URL.
    void DownloadVideoStream(const std::string& url, std::int32_t id);
    // Some entry, the current one included, has the content's ID.
    bool IsStoryDownloading(const Ver_2::Content* content) const;
    bool IsStoryDownloading(const Ver_2::ContentPtr& content) const { return IsStoryDownloading(content.get()); }
    // Cancels: with Notify, "OnDownloadComplete" for it at once; removes it from the queue and, when
    // it is the current download, aborts the transfer.
    void StopDownloadingStory(Ver_2::ContentPtr story, bool Notify);

    void Start() override;
    void Update() override;

    static void Describe(platform::TypeBuilder<DownloadQueueManager>&) {}

private:
    platform::Routine QueueRoutine();
    platform::Routine ArchiveStep(Ver_2::ContentPtr content);
    // The message of a download that ended without its files.
    static void SayNotSaved();
    // The end of the current download: "OnDownloadComplete", out of the queue, no current download.
    void Finish(const Ver_2::ContentPtr& content);
    bool IsCurrent(const Ver_2::ContentPtr& content) const { return currentDownloadingContent_ == content; }

    Ver_2::ContentPtr currentDownloadingContent_;
    std::optional<std::map<std::string, Ver_2::ContentPtr>> VideoStreamsURL;
};

} // namespace Velmoro::Engine::Ver15::DownloadModule
