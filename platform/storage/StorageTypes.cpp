/*
 * Fills the asset loader table and the address schemes through static calls, so the registry
 * argument stays unnamed and untouched.
 */
#include "platform/storage/StorageTypes.h"

#include "platform/core/Types.h"
#include "platform/storage/AssetLoaders.h"
#include "platform/storage/ContentArchive.h"
#include "platform/storage/PrefabLoader.h"
#include "platform/storage/Resources.h"

namespace platform::storage {

void RegisterTypes(platform::TypeRegistry&) {
    AssetLoaders::RegisterBuiltIns();
    RegisterPrefabLoader();
    Resources::RegisterScheme();
    ContentArchive::RegisterScheme();
}

} // namespace platform::storage
