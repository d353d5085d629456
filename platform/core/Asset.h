#pragma once
// Assets referenced from prefabs: textures, sprites, clips, materials... Each facility defines its
// asset types (deriving from Asset); storage plugs in the resolvers that load them by address
// ("res:SFX/Tap" from the app's resources, "archive:Page03" from the content archive in use).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>

namespace platform {

class Asset {
public:
    virtual ~Asset() = default;
    // The address it was loaded from ("res:…", "archive:…"), kept so prefabs can be saved again.
    std::string address;
    std::string name;
};

// Resolves an address's path (the part after "scheme:") to an asset of the wanted type, or
// returns nullptr and sets error.
using AssetResolver =
    std::function<std::shared_ptr<Asset>(const std::string& path, const std::type_info& wanted, std::string& error)>;

class Assets {
public:
    // Registers the resolver of an address scheme ("res", "archive"). Replaces an earlier one.
    static void RegisterScheme(const std::string& scheme, AssetResolver resolver);
    static void UnregisterScheme(const std::string& scheme);
    // Resolves "scheme:path" for the wanted type; resolvers given here win over the registered ones
    // (a prefab loaded from an archive resolves "archive:" within that archive).
    static std::shared_ptr<Asset> Resolve(const std::string& address, const std::type_info& wanted, std::string& error,
                                          const std::map<std::string, AssetResolver>* local = nullptr);
};

} // namespace platform
