#pragma once
// Test seams of the stored-contents filter: each unset makes the real call noted beside it.
// Main thread only.
#include "app/model/Content.h"

#include <functional>

namespace Velmoro::Engine::Filter {

struct FilterSeams {
    // Unset: AssetsBundleLoader.IsCached.
    std::function<bool(const Velmoro::Engine::Ver_2::Content&)> IsCached;
    // Unset: DownloadQueueManager.IsStoryDownloading (queued or downloading).
    std::function<bool(const Velmoro::Engine::Ver_2::Content&)> IsStoryDownloading;

    static FilterSeams& Current() {
        static FilterSeams seams;
        return seams;
    }
    static void Reset() { Current() = FilterSeams{}; }

    static bool Cached(const Velmoro::Engine::Ver_2::Content& content);
    static bool Downloading(const Velmoro::Engine::Ver_2::Content& content);
};

} // namespace Velmoro::Engine::Filter
