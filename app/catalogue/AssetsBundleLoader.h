#pragma once
// The store of per-content archives: where each lives, whether the stored one is current, loading
// it into memory with the callbacks that wait for it, forcing a fresh download, and deleting a
// content's stored files.
//
// A content's archive is in one of three states in memory: no entry, loading, loaded. Callers that
// ask while it loads are queued and called once each, in call order, when it is ready. When the
// load cannot give an archive (its download failed or was cancelled, or the stored file does not
// open), every waiting caller receives none and the entry goes, so a later request starts again and
// no screen waits for good. Loaded archives stay for the run; only a forced download unloads one.
// What was loaded from them stays only while something uses it: each scene load lets every loaded
// archive forget the assets that only it still holds (the pages and pictures of a story left), so
// a content played again starts from what it shows, not from all it showed the last time.
#include "app/foundation/base/Singleton.h"
#include "app/model/Content.h"
#include "platform/core/Routine.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform::storage {
class ContentArchive;
}

class AssetsBundleLoader : public Singleton<AssetsBundleLoader> {
public:
    using Archive = std::shared_ptr<platform::storage::ContentArchive>;
    using Callback = std::function<void(Archive)>;

    // P/AssetsBundle/<8-digit id>/assets; the folders are made when missing.
    static std::string AssetBundlePath(const Velmoro::Engine::Ver_2::Content& content);
    // The file exists and the stored version (0 when absent) is the content's EntityVersion.
    static bool IsCached(const Velmoro::Engine::Ver_2::Content& content);
    // A version was ever stored for the content, whatever its value (deleting leaves it).
    static bool WasCachedBefore(const Velmoro::Engine::Ver_2::Content& content);

    // Hands the content's archive to the callback: at once when loaded, else once it has loaded
    // from the store (when current) or been downloaded and stored first.
    void LoadAssetBundle(Velmoro::Engine::Ver_2::ContentPtr content, Callback callback);
    // Drops the loaded archive and its waiting callers, queues the callback, downloads and stores
    // the archive again and loads it; ends when that is over, whatever the outcome.
    platform::Routine ForceDownloadAsync(Velmoro::Engine::Ver_2::ContentPtr content, Callback callback);
    // Opens the stored file asynchronously, records it under the content's id and calls the id's
    // waiting callbacks with it (none when it does not open).
    platform::Routine LoadAssetBundleFromFile(Velmoro::Engine::Ver_2::ContentPtr content);
    // Unloads the loaded archive (what was loaded from it goes too) and forgets the entry and its
    // waiting callbacks.
    void UnloadAssetBundle(const Velmoro::Engine::Ver_2::Content& content);
    // Deletes the stored cover and landing images, the archive and the content's videos.
    void Delete(const Velmoro::Engine::Ver_2::Content& content);

    // The archive in memory for an id, none while loading or absent; whether an id is loading.
    Archive Loaded(std::int32_t id) const;
    bool IsLoading(std::int32_t id) const;
    size_t Waiting(std::int32_t id) const;

    // Listens for scene loads while the manager lives.
    void Awake() override;
    void OnDestroy() override;

    static void Describe(platform::TypeBuilder<AssetsBundleLoader>&) {}

private:
    struct Entry {
        Archive archive;        // none while loading
        std::uint64_t load = 0; // which load owns the entry; a late result of an older one is dropped
    };
    Entry& Begin(std::int32_t id);
    // The load's end: records the archive (none: the entry goes) and runs the id's callbacks once.
    void Settle(std::int32_t id, std::uint64_t load, Archive archive);
    platform::Routine DownloadAndSettle(Velmoro::Engine::Ver_2::ContentPtr content, std::uint64_t load);

    std::map<std::int32_t, Entry> dict;
    std::map<std::int32_t, std::vector<Callback>> actions;
    std::uint64_t loads_ = 0;
    int sceneListener_ = 0;
};
