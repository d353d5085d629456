#include "app/catalogue/AssetsBundleLoader.h"

#include "app/catalogue/Downloader.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scenes.h"
#include "platform/storage/ContentArchive.h"
#include "platform/storage/Files.h"
#include "platform/storage/PreferenceStore.h"

using platform::storage::ContentArchive;
using platform::storage::Files;
using platform::storage::Preferences;
using Velmoro::Engine::Ver_2::Content;
using Velmoro::Engine::Ver_2::ContentPtr;
using CategoryType = Velmoro::Engine::Ver_2::Category::CategoryType;

std::string AssetsBundleLoader::AssetBundlePath(const Content& content) { return Downloader::AssetBundlePath(content); }

bool AssetsBundleLoader::IsCached(const Content& content) {
    return Files::IsFile(AssetBundlePath(content)) &&
           Preferences::GetInt(Downloader::AssetBundleVersionKey(content), 0) == content.EntityVersion;
}

bool AssetsBundleLoader::WasCachedBefore(const Content& content) {
    return Preferences::HasKey(Downloader::AssetBundleVersionKey(content));
}

void AssetsBundleLoader::Awake() {
    // By the time a load is announced, the scenes it replaced are destroyed: what they used and
    // nothing else holds can go.
    platform::Handle<AssetsBundleLoader> self(this);
    sceneListener_ = platform::SceneManager::SceneLoaded().AddListener([self](const std::string&) {
        if (AssetsBundleLoader* loader = self.Get())
            for (const auto& [id, entry] : loader->dict)
                if (entry.archive) entry.archive->UnloadUnused();
    });
}

void AssetsBundleLoader::OnDestroy() {
    if (platform::Runtime::CurrentOrNull()) platform::SceneManager::SceneLoaded().RemoveListener(sceneListener_);
}

AssetsBundleLoader::Entry& AssetsBundleLoader::Begin(std::int32_t id) {
    Entry& entry = dict[id];
    entry.archive.reset();
    entry.load = ++loads_;
    return entry;
}

void AssetsBundleLoader::LoadAssetBundle(ContentPtr content, Callback callback) {
    if (!content) {
        // A caller waiting for an archive must hear back, even about nothing.
        platform::Log::Error("LoadAssetBundle was asked for no content");
        if (callback) callback(nullptr);
        return;
    }
    const std::int32_t id = content->ID;
    auto it = dict.find(id);
    if (it != dict.end() && it->second.archive) {
        if (callback) callback(it->second.archive);
        return;
    }
    if (callback) actions[id].push_back(std::move(callback));
    if (it != dict.end()) return; // loading: the callback waits with the others
    const std::uint64_t load = Begin(id).load;
    if (IsCached(*content)) StartRoutine(LoadAssetBundleFromFile(content));
    else StartRoutine(DownloadAndSettle(content, load));
}

platform::Routine AssetsBundleLoader::ForceDownloadAsync(ContentPtr content, Callback callback) {
    if (!content) {
        if (callback) callback(nullptr);
        co_return;
    }
    const std::int32_t id = content->ID;
    // Callers already waiting for this content keep waiting, now for the fresh archive: dropping
    // them would leave their screens waiting for good.
    std::vector<Callback> waiting;
    if (auto it = actions.find(id); it != actions.end()) {
        waiting = std::move(it->second);
        actions.erase(it);
    }
    UnloadAssetBundle(*content);
    const std::uint64_t load = Begin(id).load;
    if (callback) waiting.push_back(std::move(callback));
    if (!waiting.empty()) actions[id] = std::move(waiting);
    platform::Routine download = DownloadAndSettle(content, load);
    co_yield std::move(download);
}

platform::Routine AssetsBundleLoader::DownloadAndSettle(ContentPtr content, std::uint64_t load) {
    {
        platform::Routine download = Downloader::Instance()->DownloadAssetBundle(content);
        co_yield std::move(download);
    }
    // A stored archive is opened at once, which settles the entry; a download that failed, was
    // cancelled or could not start leaves it loading, and its callers get none.
    if (IsCached(*content)) {
        platform::Routine open = LoadAssetBundleFromFile(content);
        co_yield std::move(open);
    }
    auto it = dict.find(content->ID);
    if (it != dict.end() && it->second.load == load && !it->second.archive) {
        platform::Log::Warning("The archive of " + content->ID_string() + " could not be downloaded");
        // A download that could not even start (offline) ends at once; the answer still comes in
        // a later frame, never inside the call that asked.
        co_yield nullptr;
        Settle(content->ID, load, nullptr);
    }
}

platform::Routine AssetsBundleLoader::LoadAssetBundleFromFile(ContentPtr content) {
    if (!content) co_return;
    const std::int32_t id = content->ID;
    auto it = dict.find(id);
    // A file stored outside a load of ours (a plain download) starts a load of its own.
    const std::uint64_t load = (it != dict.end() && !it->second.archive) ? it->second.load : Begin(id).load;
    const std::string path = AssetBundlePath(*content);
    auto open = ContentArchive::OpenAsync(path);
    // Never settles inside the call that started it: every caller of this frame is queued before
    // any of them hears back.
    do {
        co_yield nullptr;
        platform::storage::AssetWorker::Pump();
    } while (!open->IsDone());
    Archive archive = open->Archive();
    if (!archive && Files::IsFile(path)) {
        // A stored file that does not open would fail every later request too; without it the
        // next request downloads the archive again.
        platform::Log::Error("The stored archive of " + content->ID_string() + " does not open and is removed");
        Files::Delete(path);
    }
    Settle(id, load, std::move(archive));
}

void AssetsBundleLoader::Settle(std::int32_t id, std::uint64_t load, Archive archive) {
    auto it = dict.find(id);
    if (it == dict.end() || it->second.load != load) {
        // An older load finishing after the entry was dropped or restarted: its archive is no one's.
        if (archive) archive->Unload();
        return;
    }
    if (archive) it->second.archive = archive;
    else dict.erase(it);
    std::vector<Callback> callbacks;
    if (auto waiting = actions.find(id); waiting != actions.end()) {
        callbacks = std::move(waiting->second);
        actions.erase(waiting);
    }
    // Each waiting callback runs once; one that asks again finds the entry already settled.
    for (auto& callback : callbacks) {
        if (callback) callback(archive);
    }
}

void AssetsBundleLoader::UnloadAssetBundle(const Content& content) {
    const std::int32_t id = content.ID;
    if (auto it = dict.find(id); it != dict.end()) {
        if (it->second.archive) it->second.archive->Unload();
        dict.erase(it);
    }
    std::vector<Callback> callbacks;
    if (auto waiting = actions.find(id); waiting != actions.end()) {
        callbacks = std::move(waiting->second);
        actions.erase(waiting);
    }
    // Callers still waiting hear that there is nothing, rather than nothing at all.
    for (auto& callback : callbacks) {
        if (callback) callback(nullptr);
    }
}

void AssetsBundleLoader::Delete(const Content& content) {
    platform::Log::Info("DELETE :: " + content.Title + ", " + platform::EnumToName(content.SceneCategory));
    auto remove = [](const std::string& path) {
        if (Files::IsFile(path)) Files::Delete(path);
    };
    if (!content.CoverImageURL.empty()) remove(Downloader::ImagePath(content.CoverImageURL));
    if (!content.LandingPageImageURL.empty()) remove(Downloader::ImagePath(content.LandingPageImageURL));
    remove(AssetBundlePath(content));
    if (content.SceneCategory == CategoryType::Song && !content.CategoryData.empty())
        remove(Downloader::SongVideoPath(content.CategoryData));
    if (content.SceneCategory == CategoryType::VideoStream) remove(Downloader::SongVideoPathByID(content.ID_string()));
}

AssetsBundleLoader::Archive AssetsBundleLoader::Loaded(std::int32_t id) const {
    auto it = dict.find(id);
    return it == dict.end() ? nullptr : it->second.archive;
}

bool AssetsBundleLoader::IsLoading(std::int32_t id) const {
    auto it = dict.find(id);
    return it != dict.end() && !it->second.archive;
}

size_t AssetsBundleLoader::Waiting(std::int32_t id) const {
    auto it = actions.find(id);
    return it == actions.end() ? 0 : it->second.size();
}
