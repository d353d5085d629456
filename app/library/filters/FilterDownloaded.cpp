/*
 * Selects contents stored on the device, optionally with those still on their way, and orders them
 * for the list. The FilterSeams lookups defined here use a replacement function when one is set
 * and the real loader or queue otherwise.
 */
#include "app/library/filters/FilterDownloaded.h"

#include "app/catalogue/AssetsBundleLoader.h"
#include "app/catalogue/DownloadQueueManager.h"
#include "app/catalogue/Downloader.h"
#include "app/library/filters/FilterSeams.h"

namespace Velmoro::Engine::Filter {

using Velmoro::Engine::Ver_2::Category;

bool FilterSeams::Cached(const Velmoro::Engine::Ver_2::Content& content) {
    const FilterSeams& s = Current();
    return s.IsCached ? s.IsCached(content) : AssetsBundleLoader::IsCached(content);
}

bool FilterSeams::Downloading(const Velmoro::Engine::Ver_2::Content& content) {
    const FilterSeams& s = Current();
    return s.IsStoryDownloading
               ? s.IsStoryDownloading(content)
               : Velmoro::Engine::Ver15::DownloadModule::DownloadQueueManager::Instance()->IsStoryDownloading(&content);
}

bool FilterDownloaded::IsIncluded(const Velmoro::Engine::Ver_2::Content& content) const {
    // A streamed video is looked up by its saved file, which bypasses the seams.
    const bool stored = content.SceneCategory == Category::CategoryType::VideoStream
                            ? Downloader::IsVideoCachedByID(content.ID_string())
                            : FilterSeams::Cached(content);
    return stored || (includeDownloading_ && FilterSeams::Downloading(content));
}

bool FilterDownloaded::ForceSorting(std::vector<ContentPtr>& list) const {
    // Only the archive counts here: a streamed video with its saved file still sorts first.
    std::vector<ContentPtr> notStored, stored;
    // Both groups keep their input order: with A and C stored, A B C D becomes B D A C. A null
    // entry counts as not stored.
    for (const ContentPtr& c : list) (c && FilterSeams::Cached(*c) ? stored : notStored).push_back(c);
    notStored.insert(notStored.end(), stored.begin(), stored.end());
    list = std::move(notStored);
    // Tells the caller that the list was reordered.
    return true;
}

} // namespace Velmoro::Engine::Filter
