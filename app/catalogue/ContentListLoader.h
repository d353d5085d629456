#pragma once
// The home scene's catalogue load: refreshes the catalogue when its memory copy is older than 30
// minutes, keeps the user in the offline dialog while there is no catalogue at all, hands the lists
// to the home list and shows the push opt-in prompt once per installation. SortContent is the app's
// standard order: new contents, then downloaded (or queued) ones, then the rest.
//
// The pieces of other rooms it calls (the offline dialog, the badge service, the push prompt, the
// "new" ribbon and the download queue) are seams below; an unset seam does the plain thing noted
// beside it. They are set on the main thread, once, by their owners.
#include "app/model/Content.h"
#include "app/model/Entity.h"
#include "platform/core/Routine.h"
#include "platform/core/Types.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Velmoro::Engine::Repository {

class ContentListLoader : public platform::Component {
public:
    using Clock = std::chrono::system_clock;
    using EntityList = std::vector<std::shared_ptr<const Ver_2::Entity>>;
    using ContentList = std::vector<Ver_2::ContentPtr>;

    static constexpr double CacheMinutes = 30;
    static inline const std::string OfflineText = "يجب الاتصال بالانترنت";
    static inline const std::string RetryText = "حاول\nمجددا";
    static inline const std::string PushPromptKey = "PushNotificationDialogAtStartup";

    // The lists of the last refresh (none before the first one of the run) and when it happened.
    static inline std::optional<EntityList> allCollections;
    static inline std::optional<ContentList> allContents;
    static inline std::optional<Clock::time_point> TimeOFCache;

    // Wired in the scene to the home list.
    platform::Event<EntityList, ContentList> OnDataLoaded;

    static void Describe(platform::TypeBuilder<ContentListLoader>& t) {
        t.Field("OnDataLoaded", &ContentListLoader::OnDataLoaded);
    }

    void Start() override;
    // The load, run once when the home scene starts.
    platform::Routine LoadRoutine();

    // New first, then queued or stored, then the rest; each group keeps the input order.
    static ContentList SortContent(const ContentList& list);

    // ---- seams ----
    // The offline dialog: its one button closes it and then calls onRetry. Unset: PopupDialog's
    // OfflineText on the template "PopupDialog", close button hidden, first button RetryText (a
    // template that cannot be made leaves a warning, and nothing to retry with).
    static inline std::function<void(std::function<void()> onRetry)> ShowOfflineDialog;
    // BadgesMaster.RegisterEvent(StartApp, -1). Unset: nothing.
    static inline std::function<void()> RegisterStartAppEvent;
    // PushNotificationsMaster.IsPushNotificiationAccepted. Unset: false.
    static inline std::function<bool()> IsPushNotificationAccepted;
    // PushNotificationsMaster.ShowVelmoroSubscribeDialog; true when the dialog is on screen. Unset:
    // a log line, and the prompt is still owed.
    static inline std::function<bool()> ShowVelmoroSubscribeDialog;
    // IsNewRibbonView.IsNewEntity. Unset: the content's IsNew.
    static inline std::function<bool(const Ver_2::Content&)> IsNewEntity;
    // DownloadQueueManager.IsStoryDownloading. Unset: false.
    static inline std::function<bool(const Ver_2::Content&)> IsStoryDownloading;
    // AssetsBundleLoader.IsCached. Unset: the archive file exists and its stored version is the
    // catalogue's.
    static inline std::function<bool(const Ver_2::Content&)> IsCached;
    // The wall clock (tests move it). Unset: the system clock.
    static inline std::function<Clock::time_point()> Now;

    static bool IsArchiveStored(const Ver_2::Content& content);
    // Forgets the lists and the refresh time (tests), and the seams.
    static void ResetState();
    static void ResetSeams();

private:
    static Clock::time_point CurrentTime();
    static double MinutesSinceCache();
    static bool HasCatalogue();
};

} // namespace Velmoro::Engine::Repository
