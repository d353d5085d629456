#pragma once
// The tappable cover of one content: tells its parts when the content changes and decides what a
// tap does — refuse with a dialog (too new for this app, or offline and not stored), offer to
// cancel a running download, open the content, or start its download.
#include "app/library/covers/BaseContentView.h"
#include "platform/core/NotificationCenter.h"

#include <functional>
#include <string>

class ContentCoverView : public BaseContentView {
public:
    static inline const std::string UpdateText = "يجب تحديث عالم فيلمورو لآخر نسخة لإمكانية مشاهدة هذا المحتوى";
    static inline const std::string OfflineText = "يجب الاتصال بالانترنت";

    // Opens an external link (the store page of the update dialog). Unset: the link is only logged,
    // this desktop build has no store to send the child to.
    static inline std::function<void(const std::string&)> OpenURL;

    virtual void OnClicked();
    virtual void OpenContent();

    void Awake() override;
    void OnDestroy() override;
    void OnDownloadSuccess(const platform::Notification& notification);
    static void Describe(platform::TypeBuilder<ContentCoverView>& t);

    // The stored test the tap and the offline filter share: a streamed video by its saved file, any
    // other content by its archive at the catalogue's version.
    static bool IsStored(const Velmoro::Engine::Ver_2::Content& content);
    static void ShowOfflineDialog();
};

// A cover in the streamed-video player's related list: a tap plays the video in place.
class StreamingListContentCoverView : public ContentCoverView {
public:
    // VideoStreamController.PlayVideo of the player scene. Unset: nothing plays.
    static inline std::function<void(Velmoro::Engine::Ver_2::ContentPtr)> PlayVideo;

    void OpenContent() override;
    static void Describe(platform::TypeBuilder<StreamingListContentCoverView>& t) { t.Inherit<ContentCoverView>(); }
};
