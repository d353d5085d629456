/*
 * Writes small zip archives with a manifest and prefab templates, opens them through
 * ContentArchive and checks what loading and instantiating them yields. Both tests set the current
 * archive to null, so an "archive:" reference has to resolve through the archive its template was
 * loaded from. The fixture registers a component with one JSON asset field, and the word read
 * through that field shows which entry was picked. Failures are checked by stage: unreadable
 * templates fail on load, a template that includes itself fails on instantiation.
 */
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
    // The name given here is the key that "fields" and "overrides" use in the templates below, so
    // renaming it means changing that JSON too.
    static void Describe(TypeBuilder<PageData>& t) { t.Field("data", &PageData::data); }
};
} // namespace prefabasset

namespace {
class PrefabAssets : public ::testing::Test {
protected:
    // Runs before each test body, so the type is known by the time a template names it. The
    // registered name uses "::" while the templates write a dot, so a rename has to touch both
    // spellings.
    PrefabAssets() { TypeRegistry::Shared().Register<prefabasset::PageData>("prefabasset::PageData"); }
};
} // namespace

TEST_F(PrefabAssets, APageTemplateFromAnArchiveResolvesItsOwnArchiveAssets) {
    Runtime rt{{true, false}};
    platform::testing::TempDir dir;
    const std::string path = dir.Str() + "/assets";
    // Broken stops after a key, which is a syntax error. Huge is well formed, but 1e400 is beyond
    // the largest double, about 1.8e308. Typed parses, then has the number 1 where the good
    // templates have a string as their format.
    storage_test::WriteZip(
        path, {
                  {"manifest.json", R"({"Page01": {"type": "prefab", "entry": "Page01.prefab.json"},
                              "Words": {"type": "json", "entry": "words.json"},
                              "Broken": {"type": "prefab", "entry": "broken.prefab.json"},
                              "Huge": {"type": "prefab", "entry": "huge.prefab.json"},
                              "Typed": {"type": "prefab", "entry": "typed.prefab.json"}})"},
                  {"Page01.prefab.json", R"({"format": "velmoro-prefab/1", "objects": [{"name": "Page01",
            "components": [{"type": "prefabasset.PageData", "fields": {"data": {"asset": "archive:Words"}}}]}]})"},
                  {"words.json", R"({"first": "one"})"},
                  {"broken.prefab.json", "{\"format\": "},
                  {"huge.prefab.json", R"({"format":"velmoro-prefab/1","objects":[{"name":"P","layer":1e400}]})"},
                  {"typed.prefab.json", R"({"format":1,"objects":[]})"},
              });
    std::string error;
    auto archive = ContentArchive::Open(path, error);
    ASSERT_TRUE(archive) << error;
    ContentArchive::SetCurrent(nullptr); // the page's own archive answers, not the current one
    // The cast gives null for a failed load and for an asset of another type alike, so one
    // assertion covers both.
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
    // Errors of the JSON library other than syntax, on both paths; an asynchronous load completes.
    for (const char* name : {"Huge", "Typed"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(archive->Load(name, "prefab"));
        // The capture spans both rounds, so matching on the asset's name ties the error to this
        // one.
        EXPECT_TRUE(log.Contains(LogLevel::Error, name));
        auto op = archive->LoadAsync(name, "prefab");
        // The operation's state is read only once the worker is idle; before that the load may
        // still be running.
        ASSERT_TRUE(AssetWorker::PumpUntilIdle(5));
        EXPECT_TRUE(op->IsDone());
        EXPECT_FALSE(op->Result());
        EXPECT_NE(op->Error().find(name), std::string::npos) << op->Error();
    }
}

TEST_F(PrefabAssets, APageTemplateBuildsTemplatesOfItsOwnArchive) {
    Runtime rt{{true, false}};
    platform::testing::TempDir dir;
    const std::string path = dir.Str() + "/assets";
    // Page02 includes Card twice. First keeps the card's own reference to Words and reads "one";
    // Second overrides the same field with Other and reads "two", which also shows that an
    // override does not spill over to its sibling.
    storage_test::WriteZip(
        path,
        {
            {"manifest.json", R"({"Page02": {"type": "prefab", "entry": "Page02.prefab.json"},
                              "Card": {"type": "prefab", "entry": "Card.prefab.json"},
                              "Loop": {"type": "prefab", "entry": "Loop.prefab.json"},
                              "Words": {"type": "json", "entry": "words.json"},
                              "Other": {"type": "json", "entry": "other.json"}})"},
            {"Page02.prefab.json", R"({"format": "velmoro-prefab/1", "objects": [{"name": "Page02", "children": [
            {"prefab": "archive:Card", "name": "First"},
            {"prefab": "archive:Card", "name": "Second",
             "overrides": {".:prefabasset.PageData": {"data": {"asset": "archive:Other"}}}}]}]})"},
            {"Card.prefab.json", R"({"format": "velmoro-prefab/1", "objects": [{"name": "Card",
            "components": [{"type": "prefabasset.PageData", "fields": {"data": {"asset": "archive:Words"}}}]}]})"},
            {"Loop.prefab.json",
             R"({"format": "velmoro-prefab/1", "objects": [{"name": "Loop", "children": [{"prefab": "archive:Loop"}]}]})"},
            {"words.json", R"({"first": "one"})"},
            {"other.json", R"({"first": "two"})"},
        });
    std::string error;
    auto archive = ContentArchive::Open(path, error);
    ASSERT_TRUE(archive) << error;
    ContentArchive::SetCurrent(nullptr); // the page's own archive answers, not the current one
    auto page = std::dynamic_pointer_cast<Prefab>(archive->Load("Page02", "prefab"));
    ASSERT_TRUE(page);
    Object* made = page->Instantiate(nullptr, true, &error);
    ASSERT_TRUE(made) << error;
    const std::vector<std::pair<std::string, std::string>> expected{{"First", "one"}, {"Second", "two"}};
    for (const auto& [name, word] : expected) {
        Object* card = made->Find(name);
        ASSERT_TRUE(card) << name;
        EXPECT_EQ(card->prefabSource, "archive:Card");
        auto* data = card->GetComponent<prefabasset::PageData>();
        ASSERT_TRUE(data && data->data) << name;
        EXPECT_EQ(data->data->data["first"], word);
    }
    // Loading a template that includes itself succeeds; the cycle is reported when Instantiate
    // follows the reference.
    auto loop = std::dynamic_pointer_cast<Prefab>(archive->Load("Loop", "prefab"));
    ASSERT_TRUE(loop);
    LogCapture log;
    EXPECT_FALSE(loop->Instantiate(nullptr, true, &error));
    EXPECT_NE(error.find("templates include each other: Loop -> Loop"), std::string::npos) << error;
}
