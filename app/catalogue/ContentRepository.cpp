/*
 * Keeps the run's content and collection lists as snapshots in two atomic slots, fills them from
 * downloaded JSON, and loads assets out of the one active archive. A worker builds each new list
 * privately and swaps it in whole, so a reader gets the old list or the new one, never a
 * half-filled one. A null slot means nothing has been published yet; a failed download or read
 * publishes an empty list instead. SetActiveAssetBundle has to come before the song and page
 * loaders: they read from that archive and ignore the content passed to them.
 */
#include "app/catalogue/ContentRepository.h"

#include "app/catalogue/CatalogueJob.h"
#include "app/model/CatalogueHooks.h"
#include "app/model/CatalogueReader.h"
#include "app/model/ContentServer.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"
#include "platform/core/Prefab.h"
#include "platform/core/Settings.h"
#include "platform/render/Material.h"
#include "platform/storage/ContentArchive.h"
#include "platform/storage/PreferenceStore.h"

#include <algorithm>
#include <atomic>

namespace Velmoro::Engine::Repository {
namespace {

// A function-local static is built on the first call, and the language makes that thread-safe, so
// main thread and worker may both be first.
std::atomic<std::shared_ptr<const ContentList>>& ContentSlot() {
    static std::atomic<std::shared_ptr<const ContentList>> slot;
    return slot;
}
std::atomic<std::shared_ptr<const CollectionList>>& CollectionSlot() {
    static std::atomic<std::shared_ptr<const CollectionList>> slot;
    return slot;
}

} // namespace

std::string ContentRepository::ContentServerOrigin() { return Ver_2::ContentServer::Origin(); }
std::string ContentRepository::ContentJsonAPI() { return Ver_2::ContentServer::JsonAPI(); }
std::string ContentRepository::ContentAssetsCloud() { return Ver_2::ContentServer::AssetsCloud(); }
std::string ContentRepository::CollectionsImagesCloud() { return Ver_2::ContentServer::CollectionsImagesCloud(); }
std::string ContentRepository::CollectionsVOCloud() { return Ver_2::ContentServer::CollectionsVOCloud(); }

bool ContentRepository::IsDebugMode() { return platform::storage::Preferences::GetInt("debugmode", 0) == 1; }

// The preference is read on each call, so a changed debug mode counts from the next download. For
// a platform text P the file is P_Dev.json when debugmode is 1, else P.json.
std::string ContentRepository::ContentsURL() {
    return ContentJsonAPI() + Ver_2::CatalogueHooks::Platform() + (IsDebugMode() ? "_Dev" : "") + ".json";
}
std::string ContentRepository::CollectionsURL() {
    return ContentJsonAPI() + "Collections" + (IsDebugMode() ? "_Dev" : "") + ".json";
}

std::shared_ptr<const ContentList> ContentRepository::ContentCache() { return ContentSlot().load(); }
std::shared_ptr<const CollectionList> ContentRepository::CollectionCache() { return CollectionSlot().load(); }

// The caller gets its own vector and may sort or filter it without touching the snapshot. No cache
// and an empty cache look alike here; ContentCache tells them apart.
ContentList ContentRepository::GetAllContent() {
    auto cache = ContentCache();
    return cache ? *cache : ContentList{};
}
CollectionList ContentRepository::GetAllCollection() {
    auto cache = CollectionCache();
    return cache ? *cache : CollectionList{};
}
bool ContentRepository::HasContent() {
    auto cache = ContentCache();
    return cache && !cache->empty();
}

// The local pointer keeps this snapshot alive through the search even if a worker swaps the slot
// meanwhile. On duplicate ids the first in cache order wins, which after a download is the one
// latest in the file.
Ver_2::ContentPtr ContentRepository::GetContentByIDString(const std::string& id) {
    auto cache = ContentCache();
    if (!cache) return nullptr;
    for (const auto& content : *cache)
        if (content && content->ID_string() == id) return content;
    return nullptr;
}

platform::Routine ContentRepository::DownloadAllContentData() {
    // The bases are read here, on the main thread, before the worker starts.
    const Ver_2::ContentURLBases bases = Ver_2::ContentURLBases::Current();
    platform::Routine job = detail::DownloadAndPublish(
        ContentsURL(), "Content",
        [bases](const std::string& text, std::string& error) {
            auto list = std::make_shared<ContentList>();
            if (!Ver_2::CatalogueReader::ReadContents(text, bases, *list, &error)) return false;
            // The cache runs opposite to the list as read: 7, 8, 9 becomes 9, 8, 7. This must
            // precede the store, since readers may hold the list from then on.
            std::reverse(list->begin(), list->end());
            ContentSlot().store(std::move(list));
            return true;
        },
        [] { ContentSlot().store(std::make_shared<const ContentList>()); });
    co_yield std::move(job);
}

// Same path as the contents, but the collections keep the order in which they were read.
platform::Routine ContentRepository::DownloadAllCollectionData() {
    platform::Routine job = detail::DownloadAndPublish(
        CollectionsURL(), "Collections",
        [](const std::string& text, std::string& error) {
            auto list = std::make_shared<CollectionList>();
            if (!Ver_2::CatalogueReader::ReadCollections(text, *list, &error)) return false;
            CollectionSlot().store(std::move(list));
            return true;
        },
        [] { CollectionSlot().store(std::make_shared<const CollectionList>()); });
    co_yield std::move(job);
}

// Sets the engine's current archive and this class's own together, so they agree; null clears
// both. The copy goes first because the move leaves the parameter empty.
void ContentRepository::SetActiveAssetBundle(std::shared_ptr<platform::storage::ContentArchive> archive) {
    platform::storage::ContentArchive::SetCurrent(archive);
    ActiveAssetBundle = std::move(archive);
}

namespace {

// Loads one asset of the active archive and waits for it, moving the engine's loading worker on
// every frame; none when no archive is active.
platform::Routine LoadFromActive(std::string name, std::string type,
                                 std::shared_ptr<std::shared_ptr<platform::Asset>> out) {
    // A pointer of its own keeps the archive object alive over the frames of the wait, even if
    // another becomes active.
    auto archive = ContentRepository::ActiveAssetBundle;
    if (!archive) co_return;
    auto operation = archive->LoadAsync(name, type);
    co_yield platform::storage::AssetWorker::Await(operation);
    *out = operation->Result();
}

// The shared box carries the result out of the inner routine. With no active archive, or an asset
// that is not an audio clip, the callback still runs, with null.
platform::Routine LoadClip(std::string name, std::function<void(std::shared_ptr<platform::AudioClip>)> callback) {
    auto result = std::make_shared<std::shared_ptr<platform::Asset>>();
    co_yield LoadFromActive(std::move(name), "audioclip", result);
    if (callback) callback(std::dynamic_pointer_cast<platform::AudioClip>(*result));
}

// Points each material of the archive at the shader this program finds under the same name. A
// material whose shader is not found keeps the one it has.
void RefreshShaders(platform::storage::ContentArchive& archive) {
    for (const auto& asset : archive.LoadAll("material")) {
        auto material = std::dynamic_pointer_cast<platform::Material>(asset);
        if (!material) continue;
        const std::string shaderName = material->shaderName();
        if (const platform::Shader* shader = platform::Shader::Find(shaderName)) {
            material->SetShader(shader);
        } else {
            platform::Log::Warning("unable to refresh shader: " + shaderName + " in material " + material->name);
        }
    }
}

} // namespace

platform::Routine ContentRepository::SongMusic(Ver_2::ContentPtr,
                                               std::function<void(std::shared_ptr<platform::AudioClip>)> callback) {
    platform::Routine load = LoadClip("Music", std::move(callback));
    co_yield std::move(load);
}

platform::Routine ContentRepository::SongVO(Ver_2::ContentPtr,
                                            std::function<void(std::shared_ptr<platform::AudioClip>)> callback) {
    platform::Routine load = LoadClip("VO", std::move(callback));
    co_yield std::move(load);
}

// The clip is handed on as a plain asset with no type check, and as null when no archive is
// active.
platform::Routine ContentRepository::SongVideoClip(Ver_2::ContentPtr,
                                                   std::function<void(std::shared_ptr<platform::Asset>)> callback) {
    auto result = std::make_shared<std::shared_ptr<platform::Asset>>();
    co_yield LoadFromActive("Video", "videoclip", result);
    if (callback) callback(*result);
}

platform::Routine ContentRepository::LoadStoryPage(Ver_2::ContentPtr, std::string name,
                                                   std::function<void(std::shared_ptr<platform::Prefab>)> callback) {
    auto result = std::make_shared<std::shared_ptr<platform::Asset>>();
    co_yield LoadFromActive(std::move(name), "prefab", result);
    // Done before the callback, so the page's receiver finds the materials already relinked. It
    // covers the archive's materials on each page load, not just this page's.
    if (ActiveAssetBundle) RefreshShaders(*ActiveAssetBundle);
    if (callback) callback(std::dynamic_pointer_cast<platform::Prefab>(*result));
}

void ContentRepository::PublishContent(ContentList contents) {
    ContentSlot().store(std::make_shared<const ContentList>(std::move(contents)));
}

// Back to null rather than to empty lists, so the state is again that of a run before its first
// download. Snapshots already handed out stay valid for their holders.
void ContentRepository::ResetCaches() {
    ContentSlot().store(nullptr);
    CollectionSlot().store(nullptr);
    SetActiveAssetBundle(nullptr);
}

} // namespace Velmoro::Engine::Repository
