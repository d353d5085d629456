#pragma once
// The tags of the catalogue, for the whole run, and where the content server keeps the tag list and
// the tags' images. The worker publishes the id map before the list, so a reader that sees a new
// list also sees its map.
#include "app/model/Tag.h"
#include "platform/core/Routine.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class Sprite;
}

namespace Velmoro::Engine::Repository {

using TagList = std::vector<Tags::TagPtr>;
using TagMap = std::map<std::int32_t, Tags::TagPtr>;

class TagRepository {
public:
    static std::string TagsAssetsCloud(); // origin + "/engine-2-assets/Tags/"
    static std::string TagsJsonAPI();     // origin + "/engine-2-assets/API/Tags/"
    static std::string TagsURL();         // TagsJsonAPI + "all.json" (no debug variant)

    // The published list in file order, none before the first publication (start-up polls it).
    static std::shared_ptr<const TagList> TagsCache();
    // From tag id to tag; a repeated id: the later record wins.
    static std::shared_ptr<const TagMap> Tags();
    static bool HasTags();
    static TagList GetAllTags();
    static Tags::TagPtr GetByID(std::int32_t id);
    // The tag's picture: TagsAssetsCloud + the tag's 5-digit id + ".png", not optimised.
    static void GetTagSprite(const Tags::Tag& tag, std::function<void(std::shared_ptr<platform::Sprite>)> callback);

    // Download, parse and publish (map, then list); ends when they are published.
    static platform::Routine DownloadTagsData();

    static void ResetCaches();
};

} // namespace Velmoro::Engine::Repository
