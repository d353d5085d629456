#pragma once
// Typed asset loading shared by content archives and the app's resources. Each facility registers
// the loader of its asset types by the type name used in archive manifests ("texture", "sprite",
// "audioclip", "material", "prefab", "json", "animator", "animationclip", "font", ...). A loader has
// an optional prepare step (decoding; it may run on the loading worker) and a load step that makes
// the asset on the main thread.
#include "platform/core/Asset.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace platform::storage {

class AssetContainer;

// One asset as its container describes it. For archives, fields is the manifest record ("type",
// "entry" and the type's own fields); for resources, "type", "entry" and the file's optional sidecar
// "<file>.meta.json".
struct AssetRecord {
    std::string name;
    std::string type;
    std::string entry; // the entry (archive) or file (resources) holding the bytes; may be empty
    nlohmann::json fields = nlohmann::json::object();
};

struct AssetSource {
    const AssetRecord& record;
    const std::vector<std::uint8_t>& bytes; // the entry's bytes (empty when the record has no entry)
};

struct AssetLoader {
    // The C++ type the loader makes; lets a typed reference ("res:SFX/Tap" wanted as an audio clip)
    // find the manifest record of the right type.
    const std::type_info* produces = &typeid(Asset);
    // File extensions of the type for resources looked up by path, in preference order (".png").
    std::vector<std::string> extensions;
    // Optional. Turns the bytes into an intermediate value (decoded pixels, parsed JSON). Must not
    // touch anything but its arguments: it may run on the worker.
    std::function<std::shared_ptr<void>(const AssetSource& source, std::string& error)> prepare;
    // Main thread. Makes the asset; container loads the assets it refers to (a sprite's texture).
    std::function<std::shared_ptr<Asset>(const AssetSource& source, std::shared_ptr<void> prepared,
                                         AssetContainer& container, std::string& error)>
        load;
};

class AssetLoaders {
public:
    // Registers (or replaces) the loader of a type name.
    static void Register(const std::string& type, AssetLoader loader);
    static void Unregister(const std::string& type);
    static std::shared_ptr<const AssetLoader> Find(const std::string& type);
    // The registered type names whose loader makes exactly this C++ type.
    static std::vector<std::string> TypesProducing(const std::type_info& produced);
    static std::vector<std::string> Types();
    // The built-in types below: "json", "text" and "bytes".
    static void RegisterBuiltIns();
};

// The built-in asset types.
// "json": a data record, field order kept as written.
class JsonAsset : public Asset {
public:
    nlohmann::ordered_json data;
};
// "text": a text file.
class TextAsset : public Asset {
public:
    std::string text;
};
// "bytes": the entry as it is.
class BytesAsset : public Asset {
public:
    std::vector<std::uint8_t> bytes;
};

} // namespace platform::storage
