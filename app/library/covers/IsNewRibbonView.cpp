/*
 * Decides whether a cover counts as new; content must pass every test, while other entities go by
 * their catalogue flag alone.
 */
#include "app/library/covers/IsNewRibbonView.h"

#include "app/catalogue/AssetsBundleLoader.h"
#include "app/catalogue/DownloadQueueManager.h"
#include "app/library/filters/Favorite.h"

bool IsNewRibbonView::IsNewContent(const Velmoro::Engine::Ver_2::Content& content) {
    // The plain flag comes first, so content not flagged new skips the cache, favourite and queue
    // lookups.
    return content.IsNew && !AssetsBundleLoader::IsCached(content) &&
           !Velmoro::Engine::Filter::Favorite::IsFavorite(content) && !AssetsBundleLoader::WasCachedBefore(content) &&
           !Velmoro::Engine::Ver15::DownloadModule::DownloadQueueManager::Instance()->IsStoryDownloading(&content);
}

bool IsNewRibbonView::IsNewEntity(const Velmoro::Engine::Ver_2::Entity& entity) {
    // The kind check is what makes the downcast valid.
    if (entity.CachedType() == Velmoro::Engine::Ver_2::EntityKind::Content)
        return IsNewContent(static_cast<const Velmoro::Engine::Ver_2::Content&>(entity));
    return entity.IsNew;
}
