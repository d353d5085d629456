#include "platform/core/Prefab.h"
#include "platform/core/Runtime.h"
#include "platform/core/Types.h"
#include "platform/storage/AssetLoaders.h"
#include "platform/storage/ContentArchive.h"
#include "tests/storage/ZipFixture.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace platform::storage;

namespace prefabasset {
class PageData : public Component {
public:
    std::shared_ptr<JsonAsset> data;
    static void Describe(TypeBuilder<PageData>& t) { t.Field("data", &PageData::data); }
};
} // namespace prefabasset
PLATFORM_COMPONENT(prefabasset::PageData)

TEST(PrefabAssets, APageTemplateFromAnArchiveResolvesItsOwnArchiveAssets) {
    Runtime rt{{true, false}};
    platform::testing::TempDir dir;
    const std::string path = dir.Str() + "/assets";
    storage_test::WriteZip(path,
                           {
                               {"manifest.json", R"({"Page01": {"type": "prefab", "entry": "Page01.prefab.json"},
                              "Words": {"type": "json", "entry": "words.json"},
                              "Broken": {"type": "prefab", "entry": "broken.prefab.json"}})"},
                               {"Page01.prefab.json", R"({"format": "velmoro-prefab/1", "objects": [{"name": "Page01",
            "components": [{"type": "prefabasset.PageData", "fields": {"data": {"asset": "archive:Words"}}}]}]})"},
                               {"words.json", R"({"first": "one"})"},
                               {"broken.prefab.json", "{\"format\": "},
                           });
    std::string error;
    auto archive = ContentArchive::Open(path, error);
    ASSERT_TRUE(archive) << error;
    ContentArchive::SetCurrent(nullptr); // the page's own archive answers, not the current one
    auto page = std::dynamic_pointer_cast<Prefab>(archive->Load("Page01", "prefab"));
    ASSERT_TRUE(page);
    Object* made = page->Instantiate(nullptr, true, &error);
    ASSERT_TRUE(made) << error;
    auto* data = made->GetComponent<prefabasset::PageData>();
    ASSERT_TRUE(data && data->data);
    EXPECT_EQ(data->data->data["first"], "one");
    LogCapture log;
    EXPECT_FALSE(archive->Load("Broken", "prefab"));
    EXPECT_TRUE(log.Contains("JSON error"));
}
