/*
 * Fills the local store ahead of use by asking for tag pictures and then queueing contents in the
 * order of the caller's list, not of PreDownloadIDs. Tags must have been published first, or the
 * picture loop has nothing to walk.
 */
#include "app/catalogue/FirstTimePreDownloadContent.h"

#include "app/catalogue/AssetsBundleLoader.h"
#include "app/catalogue/DownloadQueueManager.h"
#include "app/catalogue/TagRepository.h"

#include <algorithm>

using Velmoro::Engine::Repository::TagRepository;
using Velmoro::Engine::Ver15::DownloadModule::DownloadQueueManager;

void FirstTimePreDownloadContent::StartDownloading(const std::vector<Velmoro::Engine::Ver_2::ContentPtr>& contents) {
    for (const auto& tag : TagRepository::GetAllTags()) {
        // No callback, as only the stored copy is wanted here.
        if (tag && tag->HasImage) TagRepository::GetTagSprite(*tag, nullptr);
    }
    DownloadQueueManager* queue = DownloadQueueManager::Instance();
    for (const auto& content : contents) {
        if (!content) continue;
        if (std::find(PreDownloadIDs.begin(), PreDownloadIDs.end(), content->ID) == PreDownloadIDs.end()) continue;
        if (AssetsBundleLoader::WasCachedBefore(*content) || queue->IsStoryDownloading(content)) continue;
        queue->DownloadStory(content);
    }
}
