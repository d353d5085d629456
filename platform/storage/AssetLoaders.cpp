/*
 * Keeps a process-wide table from type name to loader, guarded by one mutex because the loading
 * worker looks loaders up as well. Entries are shared and immutable, so a loader already found
 * stays usable after it is replaced or unregistered. Of the built-in types, only json decodes in a
 * prepare step; text and bytes just copy the data when the asset is made.
 */
#include "platform/storage/AssetLoaders.h"

#include "platform/core/Json.h"

#include <map>
#include <mutex>

namespace platform::storage {
namespace {

struct Registry {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<const AssetLoader>> loaders;
};

Registry& TheRegistry() {
    static Registry r;
    return r;
}

} // namespace

void AssetLoaders::RegisterBuiltIns() {
    AssetLoader json;
    json.produces = &typeid(JsonAsset);
    json.extensions = {".json"};
    json.prepare = [](const AssetSource& source, std::string& error) -> std::shared_ptr<void> {
        std::string why;
        auto parsed = std::make_shared<nlohmann::ordered_json>(ParseOrderedJson(AsText(source.bytes), &why));
        // A parse failure shows up as a discarded value, not an exception. Setting error here
        // keeps AssetContainer::Finish from calling load with a null value.
        if (parsed->is_discarded()) {
            error = "Not a JSON text: " + why;
            return nullptr;
        }
        return parsed;
    };
    json.load = [](const AssetSource&, std::shared_ptr<void> prepared, AssetContainer&,
                   std::string&) -> std::shared_ptr<Asset> {
        auto asset = std::make_shared<JsonAsset>();
        // Relies on prepare having made exactly this type, since the void pointer carries no
        // check. The tree is moved, so a prepared value serves one load.
        asset->data = std::move(*std::static_pointer_cast<nlohmann::ordered_json>(prepared));
        return asset;
    };
    AssetLoaders::Register("json", std::move(json));

    AssetLoader text;
    text.produces = &typeid(TextAsset);
    text.extensions = {".txt", ".text"};
    text.load = [](const AssetSource& source, std::shared_ptr<void>, AssetContainer&,
                   std::string&) -> std::shared_ptr<Asset> {
        auto asset = std::make_shared<TextAsset>();
        // Bytes are taken over unchanged, with no check of encoding or line endings.
        asset->text.assign(source.bytes.begin(), source.bytes.end());
        return asset;
    };
    AssetLoaders::Register("text", std::move(text));

    AssetLoader bytes;
    bytes.produces = &typeid(BytesAsset);
    bytes.extensions = {".bytes", ".bin"};
    bytes.load = [](const AssetSource& source, std::shared_ptr<void>, AssetContainer&,
                    std::string&) -> std::shared_ptr<Asset> {
        auto asset = std::make_shared<BytesAsset>();
        asset->bytes = source.bytes;
        return asset;
    };
    AssetLoaders::Register("bytes", std::move(bytes));
}

void AssetLoaders::Register(const std::string& type, AssetLoader loader) {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    r.loaders[type] = std::make_shared<const AssetLoader>(std::move(loader));
}

void AssetLoaders::Unregister(const std::string& type) {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    r.loaders.erase(type);
}

std::shared_ptr<const AssetLoader> AssetLoaders::Find(const std::string& type) {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    auto it = r.loaders.find(type);
    // Null for an unknown type; the container turns that into a "no loader" error.
    return it == r.loaders.end() ? nullptr : it->second;
}

std::vector<std::string> AssetLoaders::TypesProducing(const std::type_info& produced) {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    std::vector<std::string> types;
    for (const auto& [name, loader] : r.loaders) {
        // Compares the type_info objects, not their addresses, and needs produces to be non-null.
        // Derived types do not match: asking for Asset does not return "json". Names come out in
        // the map's alphabetical order, which is the order LoadFor tries them in.
        if (*loader->produces == produced) types.push_back(name);
    }
    return types;
}

std::vector<std::string> AssetLoaders::Types() {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    std::vector<std::string> types;
    for (const auto& entry : r.loaders) types.push_back(entry.first);
    return types;
}

} // namespace platform::storage
