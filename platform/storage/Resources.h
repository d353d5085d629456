#pragma once
// The app's built-in resources, loaded by path with the same typed loaders as archives: "SFX/Tap"
// as an audio clip is the first of SFX/Tap.ogg, .wav, .mp3 (the extensions the clip loader lists)
// under the resources folder. A file may have a sidecar "<file>.meta.json" whose fields go to the
// loader as an archive record's would (a sprite's rectangle and pivot). Paths are UTF-8 and must stay
// inside the folder. "res:" references resolve here.
#include "platform/storage/AssetContainer.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::storage {

class ResourceFolder : public AssetContainer {
public:
    static std::shared_ptr<ResourceFolder> Create(const std::string& root);
    const std::string& Root() const { return root_; }
    std::vector<std::string> Names(const std::string& type) override;
    std::string Describe() const override { return "the resources " + root_; }
    std::string Scheme() const override { return "res"; }

protected:
    bool Locate(const std::string& name, const std::string& type, AssetRecord& out) override;
    bool ReadEntry(const AssetRecord& record, std::vector<std::uint8_t>& out, std::string& error) override;

private:
    explicit ResourceFolder(std::string root) : root_(std::move(root)) {}
    std::string root_;
};

class Resources {
public:
    // The folder of Settings::ResourcesDir(), made again when that changes.
    static ResourceFolder& Folder();
    // Makes "res:" addresses resolve in the folder.
    static void RegisterScheme();
    static std::shared_ptr<Asset> Load(const std::string& path, const std::string& type) {
        return Folder().Load(path, type);
    }
    template <typename T> static std::shared_ptr<T> Load(const std::string& path, const std::string& type) {
        return Folder().Load<T>(path, type);
    }
    static std::shared_ptr<AssetLoadOperation> LoadAsync(const std::string& path, const std::string& type) {
        return Folder().LoadAsync(path, type);
    }
    static void UnloadUnused() { Folder().UnloadUnused(); }
};

} // namespace platform::storage
