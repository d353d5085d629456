#pragma once
// What the filters and filter buttons ask of screens and services built elsewhere: the archive
// store and the download queue (for the stored-contents filter), the home chrome's back-to-all
// button and the delete controls on covers. The composition root (app/App.cpp) fills them; an
// unset seam gives the plain answer noted beside it. Main thread only.
#include "app/model/Content.h"
#include "platform/core/Object.h"

#include <functional>

namespace Velmoro::Engine::Filter {

struct FilterSeams {
    // AssetsBundleLoader.IsCached. Unset: the archive file exists at the catalogue's version.
    std::function<bool(const Velmoro::Engine::Ver_2::Content&)> IsCached;
    // DownloadQueueManager.IsStoryDownloading: queued or downloading. Unset: false.
    std::function<bool(const Velmoro::Engine::Ver_2::Content&)> IsStoryDownloading;
    // MainPagePanel.ShowBackToFilterNull / HideBackToFilterNull. Unset: nothing.
    std::function<void()> ShowBackToFilterNull;
    std::function<void()> HideBackToFilterNull;
    // Switches every delete control on covers under `listRoot` on or off, inactive ones included.
    // Unset: nothing (there are none).
    std::function<void(platform::Object& listRoot, bool shown)> SetDeleteControlsShown;

    static FilterSeams& Current() {
        static FilterSeams seams;
        return seams;
    }
    static void Reset() { Current() = FilterSeams{}; }

    static bool Cached(const Velmoro::Engine::Ver_2::Content& content);
    static bool Downloading(const Velmoro::Engine::Ver_2::Content& content);
};

} // namespace Velmoro::Engine::Filter
