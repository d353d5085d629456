/*
 * Serves assets from a plain folder: a name plus a type becomes a file by trying the extensions of
 * that type's loader in order. Locate fills the record, ReadEntry later reads the path stored in
 * it, and Names walks the tree the other way, from files back to names.
 */
#include "platform/storage/Resources.h"

#include "platform/core/Json.h"
#include "platform/core/Settings.h"
#include "platform/storage/Files.h"

#include <filesystem>
#include <mutex>

namespace fs = std::filesystem;

namespace platform::storage {
void Resources::RegisterScheme() {
    Assets::RegisterScheme("res", [](const std::string& path, const std::type_info& wanted, std::string& error) {
        return Resources::Folder().LoadFor(path, wanted, error);
    });
}

std::shared_ptr<ResourceFolder> ResourceFolder::Create(const std::string& root) {
    return std::shared_ptr<ResourceFolder>(new ResourceFolder(root));
}

bool ResourceFolder::Locate(const std::string& name, const std::string& type, AssetRecord& out) {
    auto loader = AssetLoaders::Find(type);
    if (!loader) return false;
    for (const auto& extension : loader->extensions) {
        std::string path;
        // SafeJoin comes first, so a name that would leave the root is skipped before the disk is
        // asked about it.
        if (!Files::SafeJoin(root_, name + extension, path) || !Files::IsFile(path)) continue;
        out = AssetRecord();
        out.name = name;
        out.type = type;
        out.entry = path;
        std::string meta;
        if (Files::ReadText(path + ".meta.json", meta)) {
            auto fields = ParseJson(meta);
            if (fields.is_object()) out.fields = std::move(fields);
        }
        // Set after the sidecar's fields are taken over, so a sidecar cannot change the type or
        // the entry.
        out.fields["type"] = type;
        out.fields["entry"] = name + extension;
        return true;
    }
    return false;
}

bool ResourceFolder::ReadEntry(const AssetRecord& record, std::vector<std::uint8_t>& out, std::string& error) {
    return Files::ReadBytes(record.entry, out, &error);
}

std::vector<std::string> ResourceFolder::Names(const std::string& type) {
    std::vector<std::string> names;
    auto loader = AssetLoaders::Find(type);
    std::error_code ec;
    if (!loader || !fs::is_directory(root_, ec)) return names;
    for (auto it = fs::recursive_directory_iterator(root_, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        std::string rel = fs::relative(it->path(), root_, ec).generic_string();
        static const std::string sidecar = ".meta.json";
        // Without this skip, a loader for ".json" would list "Tap.ogg.meta.json" as an asset named
        // "Tap.ogg.meta".
        if (rel.size() > sidecar.size() && rel.compare(rel.size() - sidecar.size(), sidecar.size(), sidecar) == 0)
            continue;
        for (const auto& extension : loader->extensions) {
            if (rel.size() > extension.size() &&
                rel.compare(rel.size() - extension.size(), extension.size(), extension) == 0) {
                names.push_back(rel.substr(0, rel.size() - extension.size()));
                break;
            }
        }
    }
    // "Tap.ogg" and "Tap.wav" both give "Tap"; sorting puts such twins side by side, which unique
    // needs to drop them.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

// The lock covers only choosing the folder. Fetch the reference anew for each use, since a changed
// root replaces the folder behind it.
ResourceFolder& Resources::Folder() {
    static std::mutex mutex;
    static std::shared_ptr<ResourceFolder> folder;
    std::lock_guard lock(mutex);
    std::string root = Settings::ResourcesDir();
    if (!folder || folder->Root() != root) folder = ResourceFolder::Create(root);
    return *folder;
}

} // namespace platform::storage
