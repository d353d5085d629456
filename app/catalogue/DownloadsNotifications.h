#pragma once
// The download queue's notifications on the notification hub. Each is posted with the queue
// service as sender and one of the payloads below; observers compare contents by ID, never by
// object (a streamed video's placeholder is not the catalogue's record).
#include "app/model/Content.h"

#include <string>

namespace Velmoro::Engine::Ver15::DownloadModule {

class DownloadsNotifications {
public:
    static inline const std::string OnDownloadStart = "OnDownloadStart";
    static inline const std::string OnDownloadInProgress = "OnDownloadInProgress";
    static inline const std::string OnDownloadSuccess = "OnDownloadSuccess";
    static inline const std::string OnDownloadComplete = "OnDownloadComplete";
    // Posted by whoever changed the set of stored contents or the home list's view; no payload.
    static inline const std::string UpdateTrashIconState = "UpdateTrashIconState";
};

// A content became the current download.
struct DownloadStartNotification {
    Ver_2::ContentPtr Story;
};
// Every frame while a transfer of the current download is active.
struct DownloadInProgressNotification {
    Ver_2::ContentPtr Story;
    float Progress = 0; // 0..1
};
// The current download's archive has been stored and loaded, or its streamed video saved.
struct DownloadSuccessNotification {
    Ver_2::ContentPtr Content;
};
// The content left the queue: finished, failed or cancelled.
struct DownloadCompleteNotification {
    Ver_2::ContentPtr Content;
};

} // namespace Velmoro::Engine::Ver15::DownloadModule
