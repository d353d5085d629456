/*
 * Runs one home-scene load as a coroutine: Start launches LoadRoutine, which probes the
 * connection, loops until a usable catalogue is in memory, passes the lists to the listeners of
 * OnDataLoaded and ends with the push prompt. The lists and their refresh time are static, so a
 * later load within the cache time skips the loop and delivers them at once. SortContent stands
 * apart from that path and only reorders the list it is given.
 */
#include "app/library/home/ContentListLoader.h"

#include "app/catalogue/AssetsBundleLoader.h"
#include "app/catalogue/ContentRepository.h"
#include "app/catalogue/DownloadQueueManager.h"
#include "app/catalogue/Downloader.h"
#include "app/catalogue/TagRepository.h"
#include "app/foundation/dialogs/PopupDialog.h"
#include "app/foundation/prefs/VelmoroPrefs.h"
#include "app/foundation/push/PushNotificationsMaster.h"
#include "app/foundation/startup/FoundationSeams.h"
#include "app/foundation/text/LocalizationManager.h"
#include "app/library/covers/IsNewRibbonView.h"
#include "app/library/progress/AchievementType.h"
#include "app/library/progress/BadgesMaster.h"
#include "platform/core/Log.h"
#include "platform/storage/Files.h"
#include "platform/storage/PreferenceStore.h"

#include <limits>

namespace Velmoro::Engine::Repository {

ContentListLoader::Clock::time_point ContentListLoader::CurrentTime() { return Now ? Now() : Clock::now(); }

double ContentListLoader::MinutesSinceCache() {
    // Without a recorded refresh the age is the largest double, so the comparison with
    // CacheMinutes always counts it as stale.
    if (!TimeOFCache) return std::numeric_limits<double>::max();
    return std::chrono::duration<double, std::ratio<60>>(CurrentTime() - *TimeOFCache).count();
}

// Both halves are required: contents without tags count as no catalogue and send the load to the
// download or the retry dialog.
bool ContentListLoader::HasCatalogue() { return ContentRepository::HasContent() && TagRepository::HasTags(); }

void ContentListLoader::RegisterStartApp() {
    if (RegisterStartAppEvent) RegisterStartAppEvent();
    else BadgesMaster::Instance()->RegisterEvent(AchievementType::StartApp, -1);
}

void ContentListLoader::Start() { StartRoutine(LoadRoutine()); }

platform::Routine ContentListLoader::LoadRoutine() {
    // On every load of the home scene.
    RegisterStartApp();

    // Age, catalogue state and connection are read once here; the loop below refreshes them itself
    // after each download or retry.
    double totalCacheTimer = MinutesSinceCache();
    bool hasContent = HasCatalogue();
    bool isConnected = false;
    {
        // Named before it is yielded: g++ 12 destroys temporaries of a co_yield expression twice.
        platform::Routine probe =
            Downloader::Instance()->CheckConnection([&isConnected](bool answer) { isConnected = answer; });
        co_yield std::move(probe);
    }

    // The three downloads run one after another, each yielded until it finishes, so HasCatalogue
    // is only asked once the tags step is over too.
    auto downloadAll = []() -> platform::Routine {
        co_yield ContentRepository::DownloadAllContentData();
        co_yield ContentRepository::DownloadAllCollectionData();
        co_yield TagRepository::DownloadTagsData();
    };

    // The comparison is strict: lists 29 minutes old are reused and lists 31 minutes old are
    // refreshed. Missing lists enter the loop whatever their age.
    if (!allContents || totalCacheTimer > CacheMinutes) {
        // Set after an online refresh that still left the catalogue empty: the server answers, but
        // with nothing usable, so the next attempt waits for the user's retry instead of hammering.
        bool emptyWhileOnline = false;
        // Each pass either refreshes and goes round again or copies the lists and breaks. With a
        // stored catalogue on the first load of a run, pass one takes the middle branch because
        // the age is the maximum, then sets the age to 0, and pass two copies the lists and
        // leaves.
        for (;;) {
            if (!hasContent) {
                // With a connection the first pass skips this dialog and downloads straight away.
                // If the catalogue is still empty afterwards, emptyWhileOnline brings the dialog
                // up on the next pass although isConnected is true.
                while (!isConnected || emptyWhileOnline) {
                    // Shared ownership keeps the flag alive for the button's callback even if the
                    // dialog outlives this pass or the routine itself. A new flag per dialog means
                    // an old press cannot answer a later one.
                    auto pressed = std::make_shared<bool>(false);
                    if (ShowOfflineDialog) {
                        ShowOfflineDialog([pressed] { *pressed = true; });
                    } else {
                        PopupDialog& dialog = PopupDialog::ShowDialog(
                            LocalizationManager::Phrase("NoInternet", OfflineText), "PopupDialog");
                        // No close button: the only way on is a retry.
                        dialog.HideCloseButton().SetFirstButton(LocalizationManager::Phrase("Retry", RetryText),
                                                                [pressed] { *pressed = true; });
                        if (dialog.IsEmpty()) platform::Log::Warning("No catalogue and no connection: " + OfflineText);
                    }
                    platform::WaitUntil untilPressed{[pressed] { return *pressed; }};
                    co_yield std::move(untilPressed);
                    // Cleared before the new probe, so that the probe's answer alone decides
                    // whether the dialog returns or the download starts.
                    emptyWhileOnline = false;
                    platform::Routine probe =
                        Downloader::Instance()->CheckConnection([&isConnected](bool answer) { isConnected = answer; });
                    co_yield std::move(probe);
                }
                FoundationSeams::LoadingBarShow();
                co_yield downloadAll();
                emptyWhileOnline = true;
            } else if (totalCacheTimer > CacheMinutes) {
                FoundationSeams::LoadingBarShow();
                // Offline the old catalogue stays and the 30 minutes start again.
                if (isConnected) co_yield downloadAll();
                // A refresh that emptied the catalogue while online goes to the retry dialog next.
                emptyWhileOnline = isConnected;
            } else {
                // Copied one by one because the event carries pointers to the base Entity type.
                // Both lists are set together just before the break, so a filled allContents
                // implies a filled allCollections.
                EntityList collections;
                for (const auto& c : ContentRepository::GetAllCollection()) collections.push_back(c);
                allCollections = std::move(collections);
                allContents = ContentRepository::GetAllContent();
                break;
            }
            hasContent = HasCatalogue();
            TimeOFCache = CurrentTime();
            // Needed to end the loop: with the old age kept, a filled catalogue would enter the
            // refresh branch again on every pass.
            totalCacheTimer = 0;
            FoundationSeams::LoadingBarHide();
        }
    }

    // The lists are passed by value, so the copies are skipped when nobody listens.
    if (OnDataLoaded.ListenerCount() > 0 || OnDataLoaded.GetPersistentEventCount() > 0)
        OnDataLoaded.Invoke(allCollections.value_or(EntityList{}), allContents.value_or(ContentList{}));

    // Lets the frame that delivered the lists finish before a prompt can open over them.
    co_yield platform::WaitForEndOfFrame{};
    const bool accepted = IsPushNotificationAccepted ? IsPushNotificationAccepted()
                                                     : PushNotificationsMaster::IsPushNotificiationAccepted();
    if (!VelmoroPrefs::GetBool(PushPromptKey) && !accepted) {
        // Once per installation, whatever the answer; but only once the child's parent has really
        // seen it, so a dialog that could not be made is offered again at the next load.
        const bool shown = ShowVelmoroSubscribeDialog ? ShowVelmoroSubscribeDialog()
                                                      : PushNotificationsMaster::ShowVelmoroSubscribeDialog();
        if (shown) VelmoroPrefs::SetBool(PushPromptKey, true);
        else platform::Log::Info("The push opt-in dialog could not be shown; it is offered again next time");
    }
}

// Being new wins over being stored. Given A stored, B new, C neither and D new, the result is B,
// D, A, C. Null entries are dropped, so the result can be shorter than the input.
ContentListLoader::ContentList ContentListLoader::SortContent(const ContentList& list) {
    ContentList fresh, stored, rest;
    for (const auto& content : list) {
        if (!content) continue;
        const bool isNew = IsNewEntity ? IsNewEntity(*content) : IsNewRibbonView::IsNewContent(*content);
        if (isNew) {
            fresh.push_back(content);
            continue;
        }
        // A queued story already counts as stored, which keeps its place in the order from
        // changing when the download completes.
        const bool queued =
            IsStoryDownloading
                ? IsStoryDownloading(*content)
                : Ver15::DownloadModule::DownloadQueueManager::Instance()->IsStoryDownloading(content.get());
        if (queued || AssetsBundleLoader::IsCached(*content)) stored.push_back(content);
        else rest.push_back(content);
    }
    fresh.insert(fresh.end(), stored.begin(), stored.end());
    fresh.insert(fresh.end(), rest.begin(), rest.end());
    return fresh;
}

// Clearing the time as well as the lists makes the next load refresh a catalogue that is already
// stored, instead of only copying it.
void ContentListLoader::ResetState() {
    allCollections.reset();
    allContents.reset();
    TimeOFCache.reset();
}

// An empty std::function tests false, which is what sends each caller back to the real service.
void ContentListLoader::ResetSeams() {
    ShowOfflineDialog = nullptr;
    RegisterStartAppEvent = nullptr;
    IsPushNotificationAccepted = nullptr;
    ShowVelmoroSubscribeDialog = nullptr;
    IsNewEntity = nullptr;
    IsStoryDownloading = nullptr;
    Now = nullptr;
}

} // namespace Velmoro::Engine::Repository
