/*
 * Loads prefabs in two steps: ParsePrefab turns the asset's bytes into a JSON document, and
 * LoadPrefab builds the Prefab from it. The document passes between them as an untyped shared
 * pointer, so both functions must agree on its real type.
 */
#include "platform/storage/PrefabLoader.h"

#include "platform/core/Json.h"
#include "platform/core/Prefab.h"
#include "platform/storage/AssetContainer.h"
#include "platform/storage/AssetLoaders.h"

namespace platform::storage {
namespace {

std::shared_ptr<void> ParsePrefab(const AssetSource& source, std::string& error) {
    try {
        auto doc = std::make_shared<nlohmann::json>(ReadJson(AsText(source.bytes)));
        return doc;
    } catch (const std::exception& e) {
        // Any of the library's errors (a number out of range is not a parse_error) is this asset's.
        error = source.record.name + ": JSON error: " + e.what();
        return nullptr;
    }
}

std::shared_ptr<Asset> LoadPrefab(const AssetSource& source, std::shared_ptr<void> prepared, AssetContainer& container,
                                  std::string& error) {
    auto doc = std::static_pointer_cast<nlohmann::json>(prepared);
    if (!doc) return nullptr;
    // The document is moved from, so one prepared result serves one load and must not be used
    // again.
    auto prefab = Prefab::FromJson(std::move(*doc), source.record.name, error);
    if (!prefab) return nullptr;
    // Set on this prefab alone, so each prefab keeps the resolver of the container it came from.
    prefab->localResolvers["archive"] = container.Resolver();
    return prefab;
}

} // namespace

void RegisterPrefabLoader() {
    AssetLoader loader;
    loader.produces = &typeid(Prefab);
    loader.extensions = {".prefab.json"};
    loader.prepare = ParsePrefab;
    loader.load = LoadPrefab;
    AssetLoaders::Register("prefab", std::move(loader));
}
} // namespace platform::storage
