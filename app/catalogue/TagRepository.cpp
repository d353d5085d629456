/*
 * Holds the catalogue's tags as two immutable snapshots, a list and an id map built from it, each
 * in an atomic slot that is swapped whole. DownloadTagsData() parses a text into a fresh list and
 * publishes both; the getters load a slot once and work on that snapshot, so a later publication
 * cannot change it under them. Both slots are null until the first publication.
 */
#include "app/catalogue/TagRepository.h"

#include "app/catalogue/CatalogueJob.h"
#include "app/catalogue/ContentRepository.h"
#include "app/catalogue/Downloader.h"
#include "app/model/CatalogueReader.h"

#include <atomic>

namespace Velmoro::Engine::Repository {
namespace {

std::atomic<std::shared_ptr<const TagList>>& ListSlot() {
    static std::atomic<std::shared_ptr<const TagList>> slot;
    return slot;
}
std::atomic<std::shared_ptr<const TagMap>>& MapSlot() {
    static std::atomic<std::shared_ptr<const TagMap>> slot;
    return slot;
}

// Null entries are left out of the map but stay in the list, so code walking the list must check
// each pointer.
void Publish(std::shared_ptr<const TagList> list) {
    auto map = std::make_shared<TagMap>();
    for (const auto& tag : *list)
        if (tag) (*map)[tag->ID] = tag;
    MapSlot().store(std::move(map));
    ListSlot().store(std::move(list));
}

} // namespace

std::string TagRepository::TagsAssetsCloud() {
    return ContentRepository::ContentServerOrigin() + "/engine-2-assets/Tags/";
}
std::string TagRepository::TagsJsonAPI() {
    return ContentRepository::ContentServerOrigin() + "/engine-2-assets/API/Tags/";
}
std::string TagRepository::TagsURL() { return TagsJsonAPI() + "all.json"; }

std::shared_ptr<const TagList> TagRepository::TagsCache() { return ListSlot().load(); }
std::shared_ptr<const TagMap> TagRepository::Tags() { return MapSlot().load(); }

bool TagRepository::HasTags() {
    auto list = TagsCache();
    return list && !list->empty();
}

// Returns a copy of the vector whose elements still point to the shared tags.
TagList TagRepository::GetAllTags() {
    auto list = TagsCache();
    return list ? *list : TagList{};
}

Tags::TagPtr TagRepository::GetByID(std::int32_t id) {
    auto map = Tags();
    if (!map) return nullptr;
    auto it = map->find(id);
    return it == map->end() ? nullptr : it->second;
}

void TagRepository::GetTagSprite(const Tags::Tag& tag,
                                 std::function<void(std::shared_ptr<platform::Sprite>)> callback) {
    Downloader::Instance()->GetSprite(TagsAssetsCloud() + tag.ID_string() + ".png", std::move(callback), false);
}

platform::Routine TagRepository::DownloadTagsData() {
    platform::Routine job = detail::DownloadAndPublish(
        TagsURL(), "Tags",
        [](const std::string& text, std::string& error) {
            // A failed parse returns before Publish, leaving the slots as they were.
            auto list = std::make_shared<TagList>();
            if (!Ver_2::CatalogueReader::ReadTags(text, *list, &error)) return false;
            Publish(std::move(list));
            // Publishes an empty list, not null: TagsCache() is then set while HasTags() stays
            // false.
            return true;
        },
        [] { Publish(std::make_shared<const TagList>()); });
    co_yield std::move(job);
}

// Snapshots that callers already hold stay valid; only the slots let go.
void TagRepository::ResetCaches() {
    MapSlot().store(nullptr);
    ListSlot().store(nullptr);
}

} // namespace Velmoro::Engine::Repository
