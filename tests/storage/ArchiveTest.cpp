/*
 * Runs the content archive and the resource folder against real files in a temporary folder. Small
 * loaders registered here turn a zip entry or a loose file into a texture, sprite or material, and
 * the sprite and material loaders call back into the container for the texture they refer to. The
 * archive tests start from one valid zip, which some of them rewrite, cut or patch to provoke a
 * failure. Loaders have to be registered before anything of their type is loaded, and asynchronous
 * results appear when the test pumps the asset worker.
 */
#include "platform/storage/Codecs.h"
#include "platform/storage/ContentArchive.h"
#include "platform/storage/Files.h"
#include "platform/storage/Resources.h"

#include "platform/core/Log.h"
#include "tests/storage/ZipFixture.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using namespace platform::storage;
using platform::Asset;
using platform::LogCapture;
using platform::LogLevel;

namespace {

// Stand-ins for the asset types other facilities register: enough to test the registry, the
// references between assets and the two loading steps.
struct TestTexture : Asset {
    platform::Image image;
};
// Holds its texture through a shared pointer, so a cached sprite keeps that texture alive; the
// unload tests depend on this.
struct TestSprite : Asset {
    std::shared_ptr<TestTexture> texture;
    // An absent rect gives an empty vector, while an absent pivot gives the centre, 0.5 and 0.5.
    std::vector<float> rect, pivot;
    float pixelsPerUnit = 100;
};
struct TestMaterial : Asset {
    std::string shader;
    std::map<std::string, float> floats;
    // Stays null when the record lists no textures, as with "Ink".
    std::shared_ptr<TestTexture> mainTexture;
};

// Each asset type is registered under the name that manifest records use as their "type". The
// sprite and material loaders fetch textures by the name "texture", so the three registrations
// belong together.
void RegisterTestLoaders() {
    AssetLoader texture;
    // The produced C++ type lets a reference resolved by typeid find the matching record. A typeid
    // object lives for the whole program, so keeping its address is sound.
    texture.produces = &typeid(TestTexture);
    texture.extensions = {".png", ".jpg"};
    // First loading step: it gets the raw bytes but no container, so it can decode but not load
    // other assets. Null together with a filled error reports failure.
    texture.prepare = [](const AssetSource& source, std::string& error) -> std::shared_ptr<void> {
        auto image = std::make_shared<platform::Image>();
        if (!ImageCodec::Decode(source.bytes, *image, error)) return nullptr;
        return image;
    };
    texture.load = [](const AssetSource&, std::shared_ptr<void> prepared, AssetContainer&,
                      std::string&) -> std::shared_ptr<Asset> {
        auto t = std::make_shared<TestTexture>();
        // The cast is unchecked, so it must name exactly the type that the prepare step put behind
        // the void pointer.
        t->image = *std::static_pointer_cast<platform::Image>(prepared);
        return t;
    };
    AssetLoaders::Register("texture", texture);

    AssetLoader sprite;
    sprite.produces = &typeid(TestSprite);
    sprite.extensions = {".png"};
    sprite.load = [](const AssetSource& source, std::shared_ptr<void>, AssetContainer& container,
                     std::string& error) -> std::shared_ptr<Asset> {
        auto s = std::make_shared<TestSprite>();
        // Without a "texture" field the sprite uses the texture of its own name. "Cover" names
        // "Background", whereas "Paints/01" has no such field and so takes the texture "Paints/01"
        // from the same picture.
        std::string textureName = source.record.fields.value("texture", source.record.name);
        // Going through the container rather than decoding again is what makes the sprite and a
        // direct load share one texture object.
        s->texture = container.Load<TestTexture>(textureName, "texture");
        if (!s->texture) {
            error = "no texture " + textureName;
            return nullptr;
        }
        s->rect = source.record.fields.value("rect", std::vector<float>{});
        s->pivot = source.record.fields.value("pivot", std::vector<float>{0.5f, 0.5f});
        s->pixelsPerUnit = source.record.fields.value("pixelsPerUnit", 100.0f);
        return s;
    };
    AssetLoaders::Register("sprite", sprite);

    AssetLoader material;
    material.produces = &typeid(TestMaterial);
    // No extensions and no prepare step are set: a material is built from its record's fields
    // alone, so its manifest records need no "entry".
    material.load = [](const AssetSource& source, std::shared_ptr<void>, AssetContainer& container,
                       std::string&) -> std::shared_ptr<Asset> {
        auto m = std::make_shared<TestMaterial>();
        m->shader = source.record.fields.value("shader", "");
        m->floats = source.record.fields.value("floats", std::map<std::string, float>{});
        // The record is const, and indexing a const JSON object by an absent key is not allowed,
        // so presence is tested first. Unlike the sprite, a material whose texture cannot be
        // loaded still loads, with a null texture.
        if (source.record.fields.contains("textures")) {
            m->mainTexture =
                container.Load<TestTexture>(source.record.fields["textures"].value("_MainTex", ""), "texture");
        }
        return m;
    };
    AssetLoaders::Register("material", material);
}

// Makes a real PNG with a repeatable byte pattern. Values wrap at 256, so byte 9 gets 279 - 256 =
// 23.
std::string Png(int w, int h) {
    platform::Image image(w, h);
    for (size_t i = 0; i < image.rgba.size(); ++i) image.rgba[i] = static_cast<std::uint8_t>(i * 31);
    std::vector<std::uint8_t> png;
    std::string error;
    ImageCodec::EncodePng(image, png, error);
    return std::string(png.begin(), png.end());
}

// Each key is an asset name and each value its record, or an array of records when several types
// share the name, as with "Data". "Cover" refers to another asset instead of an entry, and "Lost"
// points at an entry that the zip deliberately lacks.
const char* Manifest = R"({
  "StoryData": {"type": "json", "entry": "StoryData.json"},
  "PageText": {"type": "text", "entry": "page.txt"},
  "Blob": {"type": "bytes", "entry": "blob.bin"},
  "Background": {"type": "texture", "entry": "bg.png"},
  "Cover": {"type": "sprite", "texture": "Background", "rect": [0, 0, 8, 4], "pivot": [0.5, 0], "pixelsPerUnit": 50},
  "Paper": {"type": "material", "shader": "Velmoro/Clip", "floats": {"_Cutoff": 0.25}, "textures": {"_MainTex": "Background"}},
  "Ink": {"type": "material", "shader": "Velmoro/Plain"},
  "Data": [{"type": "json", "entry": "data.json"}, {"type": "texture", "entry": "data.png"}],
  "Lost": {"type": "json", "entry": "not-in-the-zip.json"}
})";

// Gives each test its own folder holding a freshly written valid archive, so a test may overwrite
// or damage it without affecting the next.
class Archive : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTestLoaders();
        path = dir.Str() + "/assets";
        storage_test::WriteZip(path, Entries());
    }
    // Returns a new map on each call, so a test can swap one entry and write the zip again. The
    // blob is built with an explicit length of 4 because its first byte is zero, which would
    // otherwise end the string at once.
    std::map<std::string, std::string> Entries() {
        return {{"manifest.json", Manifest},
                {"StoryData.json",
                 R"({"Data": [{"TemplateName": "Page01"}], "CameraSize": 5, "HasMute": true, "StoryWidth": 2730})"},
                {"page.txt", "one/two|three"},
                {"blob.bin", std::string("\0\1\2\3", 4)},
                {"bg.png", Png(8, 4)},
                {"data.json", R"({"Rows": 3, "Columns": 4})"},
                {"data.png", Png(2, 2)}};
    }
    platform::testing::TempDir dir;
    std::string path;
};

} // namespace

TEST_F(Archive, NamedLoadsGiveEveryTypeOnceShared) {
    std::string error;
    auto archive = ContentArchive::Open(path, error);
    ASSERT_TRUE(archive) << error;

    auto story = archive->Load<JsonAsset>("StoryData", "json");
    ASSERT_TRUE(story);
    EXPECT_EQ(story->name, "StoryData");
    EXPECT_EQ(story->address, "archive:StoryData");
    std::vector<std::string> keys;
    for (auto& [key, value] : story->data.items()) keys.push_back(key);
    // Alphabetical order would put "CameraSize" before "Data", so this fails if the JSON type
    // sorts its keys.
    EXPECT_EQ(keys, (std::vector<std::string>{"Data", "CameraSize", "HasMute", "StoryWidth"})) << "field order is kept";
    EXPECT_EQ(story->data["Data"][0]["TemplateName"], "Page01");

    EXPECT_EQ(archive->Load<TextAsset>("PageText", "text")->text, "one/two|three");
    EXPECT_EQ(archive->Load<BytesAsset>("Blob", "bytes")->bytes, (std::vector<std::uint8_t>{0, 1, 2, 3}));

    // Loaded before the sprite and the material, so the pointer comparisons below show that their
    // nested loads found this same object.
    auto texture = archive->Load<TestTexture>("Background", "texture");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->image.width, 8);
    auto sprite = archive->Load<TestSprite>("Cover", "sprite");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->texture, texture) << "the sprite shares the loaded texture";
    EXPECT_EQ(sprite->rect, (std::vector<float>{0, 0, 8, 4}));
    EXPECT_FLOAT_EQ(sprite->pixelsPerUnit, 50);
    auto paper = archive->Load<TestMaterial>("Paper", "material");
    ASSERT_TRUE(paper);
    EXPECT_EQ(paper->shader, "Velmoro/Clip");
    EXPECT_FLOAT_EQ(paper->floats["_Cutoff"], 0.25f);
    EXPECT_EQ(paper->mainTexture, texture);

    // "Data" exists with two types; each is found by its own.
    EXPECT_EQ(archive->Load<JsonAsset>("Data", "json")->data["Columns"], 4);
    // Width 2 comes from data.png; the other texture in the archive is 8 wide, so a mix-up would
    // show.
    EXPECT_EQ(archive->Load<TestTexture>("Data", "texture")->image.width, 2);

    // A loaded asset is one shared, mutable object.
    story->data["CameraSize"] = 7;
    // The file says 5; reading 7 proves that the second load returned the cached object and did
    // not parse the entry again.
    EXPECT_EQ(archive->Load<JsonAsset>("StoryData", "json")->data["CameraSize"], 7);
}

TEST_F(Archive, AllAssetsOfATypeInNameOrder) {
    std::string error;
    auto archive = ContentArchive::Open(path, error);
    ASSERT_TRUE(archive);
    auto materials = archive->LoadAll("material");
    ASSERT_EQ(materials.size(), 2u);
    // The manifest lists "Paper" before "Ink", so this order comes from sorting and not from the
    // file.
    EXPECT_EQ(materials[0]->name, "Ink");
    EXPECT_EQ(materials[1]->name, "Paper");
    // "Lost" is listed although its entry is absent: names come from the records, and a missing
    // entry shows up when the asset is loaded.
    EXPECT_EQ(archive->Names("json"), (std::vector<std::string>{"Data", "Lost", "StoryData"}));
}

TEST_F(Archive, AsyncOpenAndLoadsDeliverOnThePumpInRequestOrder) {
    auto open = ContentArchive::OpenAsync(path);
    // Even if the background work has already finished, completion becomes visible through the
    // pump, so this check does not depend on timing.
    EXPECT_FALSE(open->IsDone());
    ASSERT_TRUE(AssetWorker::PumpUntilIdle(5));
    ASSERT_TRUE(open->IsDone());
    auto archive = open->Archive();
    ASSERT_TRUE(archive) << open->Error();

    std::vector<std::string> delivered;
    // "Cover" is requested before the "Background" texture it needs, so the texture gets loaded on
    // the sprite's behalf ahead of its own request. "Nothing" has no record and must still be
    // answered in its turn.
    std::vector<std::pair<std::string, std::string>> wanted = {{"Cover", "sprite"},
                                                               {"StoryData", "json"},
                                                               {"Background", "texture"},
                                                               {"Nothing", "json"},
                                                               {"Data", "texture"}};
    std::vector<std::shared_ptr<AssetLoadOperation>> ops;
    for (auto& [name, type] : wanted) {
        ops.push_back(archive->LoadAsync(name, type));
        // The name is copied into the lambda because C++17 cannot capture a structured binding
        // directly. The list of deliveries is captured by reference and has to outlive the pump
        // below.
        ops.back()->OnLoaded(
            [&, name = name](std::shared_ptr<Asset> asset) { delivered.push_back(name + (asset ? "" : " (none)")); });
    }
    EXPECT_TRUE(delivered.empty()) << "nothing is delivered outside the pump";
    ASSERT_TRUE(AssetWorker::PumpUntilIdle(5));
    EXPECT_EQ(delivered, (std::vector<std::string>{"Cover", "StoryData", "Background", "Nothing (none)", "Data"}));
    // Both requests end with one texture object, although one reached it through the sprite and
    // the other by name.
    EXPECT_EQ(ops[0]->Get<TestSprite>()->texture, ops[2]->Get<TestTexture>());
    // A synchronous load afterwards finds what the asynchronous one cached.
    EXPECT_EQ(ops[1]->Result(), archive->Load("StoryData", "json"));
}

TEST_F(Archive, MissingAssetsGiveNone) {
    std::string error;
    auto archive = ContentArchive::Open(path, error);
    ASSERT_TRUE(archive);
    LogCapture log;
    EXPECT_FALSE(archive->Load("Nothing", "json"));
    EXPECT_FALSE(archive->Load("StoryData", "texture")) << "another type is another asset";
    EXPECT_FALSE(archive->Load("storydata", "json")) << "names are case-sensitive";
    // An unknown name is an ordinary answer and logs no error. The count has to be taken before
    // "Lost" is loaded, since that one does log.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    // A record whose entry is not in the zip is a broken archive: none, with an error.
    EXPECT_FALSE(archive->Load("Lost", "json"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Lost"));
}

TEST_F(Archive, DamagedEntryGivesNoneWithAnError) {
    auto entries = Entries();
    entries["StoryData.json"] = R"({"Data": [], "Padding": "................................................"})";
    // Storing without compression leaves the JSON text readable in the zip, so the search below
    // can find a byte to change.
    storage_test::WriteZip(path, entries, /*store*/ true);
    std::string bytes = platform::testing::ReadFile(path);
    auto at = bytes.find("Padding");
    ASSERT_NE(at, std::string::npos);
    // "Padding" becomes "Xadding": the length is unchanged and the text is still valid JSON, so
    // neither the sizes nor the parser would notice. What no longer fits is the CRC-32 that the
    // zip keeps for the entry.
    bytes[at] = 'X';
    platform::testing::WriteFile(path, bytes);
    std::string error;
    auto archive = ContentArchive::Open(path, error);
    // Opening still succeeds because the manifest is intact; the damage comes to light when the
    // entry itself is loaded.
    ASSERT_TRUE(archive) << error;
    LogCapture log;
    EXPECT_FALSE(archive->Load("StoryData", "json"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "StoryData"));
    EXPECT_TRUE(archive->Load("PageText", "text")) << "the other entries still load";
}

// The name becomes the suffix of the test's name, so it must be unique and free of spaces and
// punctuation. The function receives the path to write to and the bytes of a valid archive to
// spoil; "missing" writes nothing at all.
struct BrokenCase {
    const char* name;
    std::function<void(const std::string& path, const std::string& valid)> make;
};

// The inherited set-up still runs for each case, which is where the valid bytes come from.
class BrokenArchive : public Archive, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenArchive, OpensAsNoneWithAnErrorLog) {
    std::string valid = platform::testing::ReadFile(path);
    std::string broken = dir.Str() + "/broken";
    GetParam().make(broken, valid);
    LogCapture log;
    std::string error;
    EXPECT_FALSE(ContentArchive::Open(broken, error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot open the content archive"));
    // The asynchronous route has to finish as well: a failed open is done with a null archive, so
    // a caller waiting for it does not hang.
    auto op = ContentArchive::OpenAsync(broken);
    ASSERT_TRUE(AssetWorker::PumpUntilIdle(5));
    EXPECT_TRUE(op->IsDone());
    EXPECT_FALSE(op->Archive());
}

INSTANTIATE_TEST_SUITE_P(
    Files, BrokenArchive,
    ::testing::Values(
        BrokenCase{"missing", [](const std::string&, const std::string&) {}},
        BrokenCase{"garbage", [](const std::string& p,
                                 const std::string&) { platform::testing::WriteFile(p, std::string(3000, 'z')); }},
        BrokenCase{"truncated",
                   [](const std::string& p, const std::string& v) {
                       // Keeps the first two thirds, for example 2000 of 3000 bytes. A zip's
                       // directory is located from a record at the very end, which this cuts off.
                       platform::testing::WriteFile(p, v.substr(0, v.size() * 2 / 3));
                   }},
        BrokenCase{"empty", [](const std::string& p, const std::string&) { platform::testing::WriteFile(p, ""); }},
        BrokenCase{"noManifest",
                   [](const std::string& p, const std::string&) {
                       storage_test::WriteZip(p, {{"a.json", "{}"}});
                   }},
        BrokenCase{"manifestNotJson",
                   [](const std::string& p, const std::string&) {
                       storage_test::WriteZip(p, {{"manifest.json", "{oops"}});
                   }},
        BrokenCase{"recordWithoutType",
                   [](const std::string& p, const std::string&) {
                       // The manifest is valid JSON here, yet one record without a type makes the
                       // whole open fail instead of being skipped.
                       storage_test::WriteZip(p, {{"manifest.json", R"({"A": {"entry": "a.json"}})"}});
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

// A manifest that declares more than a manifest may hold is refused by its declared size, before a
// byte of it is read (the size is written into both zip headers; the bytes behind are few).
TEST_F(Archive, AManifestDeclaringTooMuchIsRefusedBeforeItIsRead) {
    const std::string liar = dir.Str() + "/liar.zip";
    storage_test::WriteZip(liar, {{"manifest.json", "{}"}}, /*store*/ true);
    std::string bytes = platform::testing::ReadFile(liar);
    // Overwrites the four-byte size found at a fixed offset from the first match of a header
    // signature. With a single entry in the zip, the first match is the right header. An ASSERT
    // inside the lambda leaves the lambda, not the test.
    const auto declare = [&](const char* signature, size_t sizeAt) {
        const size_t at = bytes.find(signature);
        ASSERT_NE(at, std::string::npos);
        const std::uint32_t size = 512u << 20;
        // Zip numbers are little-endian. 512 << 20 is 536870912, or 0x20000000, so the bytes
        // written are 00 00 00 20.
        for (int i = 0; i < 4; ++i) bytes[at + sizeAt + i] = static_cast<char>((size >> (8 * i)) & 0xff);
    };
    declare("PK\x03\x04", 22); // the local header's uncompressed size
    declare("PK\x01\x02", 24); // the central directory's
    platform::testing::WriteFile(liar, bytes);
    std::string error;
    EXPECT_FALSE(ContentArchive::Open(liar, error));
    // The message carries both the declared size and the limit of 16 MiB, which tells this refusal
    // apart from an ordinary read failure.
    EXPECT_NE(error.find("declares 536870912 bytes, more than the 16777216 allowed"), std::string::npos) << error;
}

TEST_F(Archive, UnloadDropsEverythingLoadedFromIt) {
    std::string error;
    auto archive = ContentArchive::Open(path, error);
    ASSERT_TRUE(archive);
    // Weak pointers watch the assets without holding them, so the archive's own references are
    // what keeps them alive until the unload.
    std::weak_ptr<Asset> texture = archive->Load("Background", "texture");
    std::weak_ptr<Asset> sprite = archive->Load("Cover", "sprite");
    // Requested before the unload but not pumped until after it, so the result arrives at an
    // archive that is already unloaded.
    auto pending = archive->LoadAsync("StoryData", "json");
    ASSERT_FALSE(texture.expired());
    archive->Unload();
    EXPECT_TRUE(texture.expired());
    EXPECT_TRUE(sprite.expired());
    EXPECT_TRUE(archive->IsUnloaded());
    EXPECT_FALSE(archive->Load("StoryData", "json"));
    ASSERT_TRUE(AssetWorker::PumpUntilIdle(5));
    EXPECT_TRUE(pending->IsDone());
    EXPECT_FALSE(pending->Result()) << "a load that ends after the unload gives none";
}

// An asset counts as unheld when nothing outside the cache refers to it, directly or through
// another asset.
TEST_F(Archive, UnloadUnusedForgetsOnlyUnheldAssetsOfTheGivenTypes) {
    std::string error;
    auto archive = ContentArchive::Open(path, error);
    ASSERT_TRUE(archive);
    std::weak_ptr<Asset> sprite = archive->Load("Cover", "sprite");
    std::weak_ptr<Asset> texture = archive->Load("Background", "texture");
    std::weak_ptr<Asset> data = archive->Load("StoryData", "json");
    std::weak_ptr<Asset> small = archive->Load("Data", "texture");
    // The same object that the weak pointer above watches; this strong reference is what must
    // protect it from both unload calls.
    auto held = archive->Load<TestTexture>("Data", "texture");
    ASSERT_FALSE(sprite.expired());

    // The texture becomes free once its sprite has gone, so a single pass that looked at the
    // texture first would leave it cached.
    archive->UnloadUnused({"sprite", "texture"});
    EXPECT_TRUE(sprite.expired());
    EXPECT_TRUE(texture.expired()) << "the texture goes with the sprite that held it";
    EXPECT_FALSE(data.expired()) << "another type stays cached";
    EXPECT_EQ(archive->Load("Data", "texture"), held) << "a held asset stays the one shared object";

    // Forgotten assets load again, from the archive.
    auto again = archive->Load<TestSprite>("Cover", "sprite");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->texture->image.width, 8);
    EXPECT_EQ(archive->Load("Background", "texture"), again->texture);
    // Releases the sprite, and with it the last outside hold on its texture, before everything
    // unheld is dropped.
    again.reset();
    archive->UnloadUnused();
    EXPECT_TRUE(data.expired()) << "no types: every unheld asset";
    EXPECT_FALSE(small.expired());
}

TEST_F(Archive, ReferencesResolveThroughTheArchiveScheme) {
    std::string error;
    auto archive = ContentArchive::Open(path, error);
    ASSERT_TRUE(archive);
    // The "archive:" scheme follows this process-wide setting, so it must be set before resolving
    // and cleared at the end, or later tests would see this archive.
    ContentArchive::SetCurrent(archive);
    auto viaScheme = platform::Assets::Resolve("archive:Cover", typeid(TestSprite), error);
    EXPECT_EQ(viaScheme, archive->Load("Cover", "sprite"));
    // "Data" exists twice: the wanted C++ type picks the record.
    auto data = platform::Assets::Resolve("archive:Data", typeid(JsonAsset), error);
    ASSERT_TRUE(std::dynamic_pointer_cast<JsonAsset>(data));
    // A table of resolvers by scheme can be passed for one call, which ties the reference to a
    // particular archive.
    std::map<std::string, platform::AssetResolver> local = {{"archive", archive->Resolver()}};
    EXPECT_TRUE(std::dynamic_pointer_cast<TestTexture>(
        platform::Assets::Resolve("archive:Data", typeid(TestTexture), error, &local)));
    EXPECT_FALSE(platform::Assets::Resolve("archive:Nothing", typeid(JsonAsset), error));
    ContentArchive::SetCurrent(nullptr);
    EXPECT_FALSE(platform::Assets::Resolve("archive:Cover", typeid(TestSprite), error));
}

TEST(Resources, LoadByPathWithAnyKnownExtension) {
    RegisterTestLoaders();
    platform::testing::TempDir dir;
    platform::testing::WriteFile(dir.Path() / "Paints/01.png", Png(4, 4));
    // The file beside the picture supplies the record fields that a manifest would give. It sets
    // just the pivot, so the texture name falls back to the sprite's own.
    platform::testing::WriteFile(dir.Path() / "Paints/01.png.meta.json", R"({"pivot": [0, 1]})");
    // The name holds non-ASCII bytes, which must survive the trip to the file system and back. The
    // second escape ends at "R" because that is not a hex digit; a letter from A to F there would
    // be read as part of it.
    platform::testing::WriteFile(dir.Path() / "Dialogs/\xD9\x8DRecommendations.json", R"({"b": 1, "a": 2})");
    platform::testing::WriteFile(dir.Path() / "outside.json", "{}");
    // Rooted one level below outside.json. That file really exists, so the refusal of "../outside"
    // further down cannot be put down to a missing file.
    auto folder = ResourceFolder::Create((dir.Path() / "Dialogs").string());
    auto whole = ResourceFolder::Create(dir.Str());

    auto sprite = whole->Load<TestSprite>("Paints/01", "sprite");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->address, "res:Paints/01");
    EXPECT_EQ(sprite->pivot, (std::vector<float>{0, 1}));
    auto dialog = whole->Load<JsonAsset>("Dialogs/\xD9\x8DRecommendations", "json");
    ASSERT_TRUE(dialog);
    // "b" comes first in the file, so this checks that key order is kept here too.
    EXPECT_EQ(dialog->data.begin().key(), "b");
    EXPECT_FALSE(whole->Load("Paints/01", "json")) << "a wrong type gives none";
    EXPECT_FALSE(whole->Load("Paints/02", "sprite"));
    EXPECT_FALSE(folder->Load("../outside", "json")) << "paths stay inside the folder";
    // Names are relative to the folder, without extension and sorted. The .meta.json file is not
    // listed as an asset of its own.
    EXPECT_EQ(whole->Names("json"), (std::vector<std::string>{"Dialogs/\xD9\x8DRecommendations", "outside"}));

    std::weak_ptr<Asset> weak = dialog;
    dialog.reset();
    whole->UnloadUnused();
    EXPECT_TRUE(weak.expired());
    EXPECT_FALSE(std::weak_ptr<Asset>(sprite).expired()) << "what is still held stays";

    auto op = whole->LoadAsync("Paints/01", "texture");
    ASSERT_TRUE(AssetWorker::PumpUntilIdle(5));
    // The sprite already loaded this texture, so the asynchronous request returns that shared
    // object.
    EXPECT_EQ(op->Get<TestTexture>(), sprite->texture);
}

TEST(Resources, TheResSchemeReadsTheAppResources) {
    std::string error;
    auto settings = platform::Assets::Resolve("res:settings", typeid(JsonAsset), error);
    ASSERT_TRUE(std::dynamic_pointer_cast<JsonAsset>(settings)) << error;
    EXPECT_TRUE(std::dynamic_pointer_cast<JsonAsset>(settings)->data.contains("contentServerOrigin"));
    // The scheme and the direct call share one cache, so both give the same object.
    EXPECT_EQ(Resources::Load("settings", "json"), settings);
}
