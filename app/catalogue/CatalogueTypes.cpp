/*
 * Registers the three catalogue service types with the registry it is handed, each under a text
 * name; the queue manager's name carries its full namespace, the other two are global.
 */
#include "app/catalogue/CatalogueTypes.h"

#include "app/catalogue/AssetsBundleLoader.h"
#include "app/catalogue/DownloadQueueManager.h"
#include "app/catalogue/Downloader.h"
#include "platform/core/Types.h"

namespace app::catalogue {

void RegisterTypes(platform::TypeRegistry& registry) {
    registry.Register<AssetsBundleLoader>("AssetsBundleLoader");
    registry.Register<Velmoro::Engine::Ver15::DownloadModule::DownloadQueueManager>(
        "Velmoro::Engine::Ver15::DownloadModule::DownloadQueueManager");
    registry.Register<Downloader>("Downloader");
}

} // namespace app::catalogue
