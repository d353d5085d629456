#pragma once
// The home scene's catalogue load: refreshes the catalogue when its memory copy is older than 30
// minutes, keeps the user in the offline dialog while there is no catalogue at all, hands the lists
// to the home list and shows the push opt-in prompt once per installation. SortContent is the app's
// standard order: new contents, then downloaded (or queued) ones, then the rest.
//
// It calls the badge service, the push prompt, the covers' rule of what is new, the download queue
// and the archive store directly; the test seams below stand in for some of them in tests.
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

    // ---- test seams: each unset makes the real call noted beside it ----
    // The offline dialog: its one button closes it and then calls onRetry. Unset: PopupDialog's
    // OfflineText on the template "PopupDialog", close button hidden, first button RetryText (a
    // template that cannot be made leaves a warning, and nothing to retry with).
    static inline std::function<void(std::function<void()> onRetry)> ShowOfflineDialog;
    // Unset: BadgesMaster.RegisterEvent(StartApp, -1).
    static inline std::function<void()> RegisterStartAppEvent;
    // Unset: PushNotificationsMaster.IsPushNotificiationAccepted.
    static inline std::function<bool()> IsPushNotificationAccepted;
    // True when the dialog is on screen. Unset: PushNotificationsMaster.ShowVelmoroSubscribeDialog.
    static inline std::function<bool()> ShowVelmoroSubscribeDialog;
    // Unset: IsNewRibbonView.IsNewContent.
    static inline std::function<bool(const Ver_2::Content&)> IsNewEntity;
    // Unset: DownloadQueueManager.IsStoryDownloading (queued or downloading).
    static inline std::function<bool(const Ver_2::Content&)> IsStoryDownloading;
    // The wall clock. Unset: the system clock.
    static inline std::function<Clock::time_point()> Now;

    // The start-app event of a home load (RegisterStartAppEvent).
    static void RegisterStartApp();

    // Forgets the lists and the refresh time (tests), and the seams.
    static void ResetState();
    static void ResetSeams();

private:
    static Clock::time_point CurrentTime();
    static double MinutesSinceCache();
    static bool HasCatalogue();
};

} // namespace Velmoro::Engine::Repository
