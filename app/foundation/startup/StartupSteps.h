#pragma once
// The start-up steps that other rooms own: the local store, the account, the home list, the
// badges and the catalogue. The composition root (app/App.cpp) fills them before the splash scene
// starts; the splash calls them in its fixed order. A step that is unset is skipped, and an unset
// catalogue counts as published, so the splash still leaves.
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

#include <functional>

struct StartupSteps {
    // Downloader.Init: records the persistent data folder.
    std::function<void()> DownloaderInit;
    // AuthunticationMaster.Instance.Init: prepares the stored account.
    std::function<void()> AccountInit;
    // ContinousContentListView.Reset: the home list's remembered view state.
    std::function<void()> ResetHomeList;
    // BadgesMaster.Instance.Init: the badge table and stored scores.
    std::function<void()> InitBadges;
    // InternalAuthunticationMaster.Instance.IsLoggedIn.
    std::function<bool()> IsLoggedIn;
    // The user query for the current user, run on the splash (the owner): it keeps the active flag
    // of an answer and logs the user out without one.
    std::function<platform::Routine(platform::Component& owner)> RefreshUser;
    // ContentRepository.DownloadAllContentData, DownloadAllCollectionData, TagRepository.DownloadTagsData.
    std::function<platform::Routine()> DownloadAllContentData;
    std::function<platform::Routine()> DownloadAllCollectionData;
    std::function<platform::Routine()> DownloadTagsData;
    // TagRepository.TagsCache is published.
    std::function<bool()> TagsPublished;

    static StartupSteps& Current() {
        static StartupSteps steps;
        return steps;
    }
    static void Reset() { Current() = StartupSteps{}; }

    static void Run(const std::function<void()>& step) {
        if (step) step();
    }
};
