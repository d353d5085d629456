// Records of the three catalogue files and what they become.
#include "CatalogueTestSupport.h"

#include "app/model/CatalogueFormatError.h"
#include "app/model/CollectionComparer.h"
#include "app/model/CollectionJson.h"
#include "app/model/ContentJson.h"
#include "app/model/JsonColorConverter.h"
#include "app/model/TagJson.h"
#include "app/model/Version.h"
#include "platform/core/Log.h"

using namespace Velmoro::Engine;
using namespace Velmoro::Engine::Ver_2;
using catalogue_test::CatalogueTest;
using Velmoro::Engine::Tags::JsonColorConverter;
using Velmoro::Engine::Tags::Tag;
using Velmoro::Engine::Tags::TagJson;

namespace {

// Checks how catalogue records turn into contents, collections and tags, and then the pieces those
// conversions rest on: version parsing, hex colours, padded ids and the order of entities. Content
// tests start from one helper that gives a record present but empty lists and a readable version,
// so a test sets only the fields it is about. The parameterised suites pair an input with its
// expected result. The engine version is kept process-wide after its first read, so tests that
// change the app version setting also reset the kept value, always after touching the setting.
ContentJson Record(int id, Category::CategoryType scene, std::string categoryData) {
    ContentJson r;
    r.ID = id;
    r.MinEngineVersion = "2.2.2";
    r.TagsIDs = std::vector<std::int32_t>{};
    r.SearchTagIDs = std::vector<std::int32_t>{};
    r.Pillars = std::vector<Content::PillarType>{};
    r.SceneCategory = scene;
    r.CategoryData = std::move(categoryData);
    return r;
}

class ContentConversion : public CatalogueTest {};

// The id is padded to eight digits inside the address, so 7 gives the folder 00000007. A song's
// own text, here "anything", is dropped in favour of that address, while the activity keeps
// "jigsaw" unchanged.
TEST_F(ContentConversion, SongCategoryDataIsItsVideoUrlOthersKeepTheirs) {
    const Content song = ContentJson::Convert(Record(7, Category::CategoryType::Song, "anything"));
    EXPECT_EQ(song.CategoryData, "http://cdn.test/engine-2-assets/Assets/00000007/Video.mp4");
    const Content activity = ContentJson::Convert(Record(7, Category::CategoryType::Activity, "jigsaw"));
    EXPECT_EQ(activity.CategoryData, "jigsaw");
}

TEST_F(ContentConversion, UrlsDerivedFromTheIdAndPlatform) {
    Content c = ContentJson::Convert(Record(12, Category::CategoryType::Story, ""));
    EXPECT_EQ(c.CoverImageURL, "http://cdn.test/engine-2-assets/Assets/00000012/Image_Cover.jpg");
    EXPECT_EQ(c.LandingPageImageURL, "http://cdn.test/engine-2-assets/Assets/00000012/Image_Landing.jpg");
    EXPECT_EQ(c.AssetBundleURL, "http://cdn.test/engine-2-assets/Assets/00000012/Android/AssetsBundle");
    platform::Settings::Set("platform", "iOS");
    // The platform is read while converting and the address is stored as text, so the record has
    // to be converted again for the iOS folder to show up.
    c = ContentJson::Convert(Record(12, Category::CategoryType::Story, ""));
    EXPECT_EQ(c.AssetBundleURL, "http://cdn.test/engine-2-assets/Assets/00000012/iOS/AssetsBundle");
    // Another platform has no folder: joined into the path it adds nothing.
    platform::Settings::Set("platform", "Desktop");
    EXPECT_EQ(ContentURLBases::Current().PlatformFolder, "");
    // The hook wins over the setting: the platform is still "Desktop" at this point, yet the
    // folder becomes "iOS".
    CatalogueHooks::Current().PlatformFolder = [] { return std::string("iOS"); };
    EXPECT_EQ(ContentURLBases::Current().PlatformFolder, "iOS");
}

TEST_F(ContentConversion, CopiesEveryField) {
    ContentJson r = Record(40, Category::CategoryType::Activity, "coloring");
    r.Version = 5;
    r.MinEngineVersion = "2.3";
    r.Title = "عنوان";
    r.EnglishTitle = "Title";
    r.Description = "desc";
    // The ids are deliberately out of order, because the conversion must keep the record's
    // sequence and not sort it.
    r.TagsIDs = std::vector<std::int32_t>{3, 1};
    r.SearchTagIDs = std::vector<std::int32_t>{9};
    // Category differs from the record's SceneCategory, which is Activity, so a conversion that
    // mixed up the two fields would fail below.
    r.Category = Category::CategoryType::Song;
    r.Pillars = std::vector<Content::PillarType>{Content::PillarType::Responsibility};
    r.CoverSize = Content::CoverSizeType::Landscape;
    r.AvailableDialects = std::vector<DialectType>{DialectType::Egypt, DialectType::Saudi};
    r.IsHomeListing = false;
    r.IsNew = true;
    r.writerName = "Writer";
    r.ContentLanguage = Entity::Language::English;
    r.hasTwin = true;
    const Content c = ContentJson::Convert(r);
    EXPECT_EQ(c.EntityVersion, 5);
    EXPECT_EQ(c.MinEngineVersion, Version(2, 3, 0));
    EXPECT_EQ(c.Title, "عنوان");
    EXPECT_EQ(c.EnglishTitle, "Title");
    EXPECT_EQ(c.Description, "desc");
    EXPECT_EQ(c.TagsIDs, (std::vector<std::int32_t>{3, 1}));
    EXPECT_EQ(c.SearchTagIDs, (std::vector<std::int32_t>{9}));
    EXPECT_EQ(c.Category, Category::CategoryType::Song);
    EXPECT_EQ(c.SceneCategory, Category::CategoryType::Activity);
    EXPECT_EQ(c.Pillars, (std::vector<Content::PillarType>{Content::PillarType::Responsibility}));
    EXPECT_EQ(c.CoverSize, Content::CoverSizeType::Landscape);
    EXPECT_EQ(c.AvailableDialects, (std::vector<DialectType>{DialectType::Egypt, DialectType::Saudi}));
    EXPECT_FALSE(c.IsHomeListing);
    EXPECT_TRUE(c.IsNew);
    EXPECT_EQ(c.writerName, "Writer");
    EXPECT_EQ(c.ContentLanguage, Entity::Language::English);
    EXPECT_TRUE(c.hasTwin);
    EXPECT_EQ(c.CachedType(), EntityKind::Content);
    // Fields no key sets keep the entity's defaults.
    EXPECT_FALSE(c.AnimatedCover);
    EXPECT_EQ(c.Complexity, 1);
    EXPECT_EQ(c.AgeGroup, nullptr);

    const ContentJson back = ContentJson::Convert(c);
    // The text is rebuilt from the three parsed numbers, so "2.3" comes back as "2.3.0": the round
    // trip keeps the version's value, not its spelling.
    EXPECT_EQ(back.MinEngineVersion, "2.3.0");
    EXPECT_EQ(back.AvailableDialects, r.AvailableDialects);
    EXPECT_EQ(back.writerName, "Writer");
}

TEST_F(ContentConversion, MissingRequiredOrBadVersionFailsTheConversion) {
    ContentJson r = Record(1, Category::CategoryType::Story, "");
    // An absent list is not the same as an empty one: the helper's empty Pillars convert without
    // complaint, while a missing Pillars stops the conversion.
    r.Pillars.reset();
    EXPECT_THROW(ContentJson::Convert(r), CatalogueFormatError);
    r = Record(1, Category::CategoryType::Story, "");
    // The version text is parsed as part of the conversion, so one bad part throws out of Convert
    // and no entity is produced.
    r.MinEngineVersion = "2.x.1";
    EXPECT_THROW(ContentJson::Convert(r), VersionFormatError);
}

TEST(CollectionConversion, CopiesFieldsAndStaysArabicAt222) {
    CollectionJson r;
    r.ContentIDs = std::vector<std::int32_t>{5, 2};
    r.Title = "مجموعة";
    r.ForceSort = true;
    r.IsNew = true;
    r.ID = 4;
    r.IndexToInsert = 3;
    r.Category = Category::CategoryType::Activity;
    const Collection c = CollectionJson::Convert(r);
    EXPECT_EQ(c.ContentIDs, (std::vector<std::int32_t>{5, 2}));
    // ForceSort in the record arrives in the entity member spelled ForceSoring.
    EXPECT_TRUE(c.ForceSoring);
    EXPECT_EQ(c.IndexToInsert, 3);
    EXPECT_TRUE(c.IsNew);
    EXPECT_EQ(c.ID, 4);
    EXPECT_EQ(c.Category, Category::CategoryType::Activity);
    // The record was given neither a language nor a version, so these two values hold for a
    // converted collection without any input.
    EXPECT_EQ(c.ContentLanguage, Entity::Language::Arabic);
    EXPECT_EQ(c.MinEngineVersion, Version(2, 2, 2));
    EXPECT_EQ(c.CachedType(), EntityKind::Collection);
    // Unlike Pillars on a content record, ContentIDs may be missing from a collection record and
    // then gives an empty list.
    EXPECT_TRUE(CollectionJson::Convert(CollectionJson{}).ContentIDs.empty());
}

// --- Versions

struct VersionCase {
    const char* text;
    Version expected;
};
class VersionParse : public ::testing::TestWithParam<VersionCase> {};
TEST_P(VersionParse, ReadsNumbersJoinedByPoints) { EXPECT_EQ(Version(GetParam().text), GetParam().expected); }
INSTANTIATE_TEST_SUITE_P(Texts, VersionParse,
                         ::testing::Values(VersionCase{"3", {3, 0, 0}}, VersionCase{"2.5", {2, 5, 0}},
                                           VersionCase{"2.3", {2, 3, 0}}, VersionCase{"1.2.3.4", {1, 2, 3}},
                                           VersionCase{" 2 .+3. 1 ", {2, 3, 1}}, VersionCase{"-1.0.7", {-1, 0, 7}}));

class VersionParseFails : public ::testing::TestWithParam<const char*> {};
TEST_P(VersionParseFails, EmptyOrNonNumericPart) {
    EXPECT_THROW(Version{std::string_view(GetParam())}, VersionFormatError);
}
// A trailing or doubled point leaves an empty part, which fails even though a shorter text such as
// "2.3" is fine. 99999999999 is all digits but exceeds 2147483647, and must throw, not wrap
// around.
INSTANTIATE_TEST_SUITE_P(Texts, VersionParseFails,
                         ::testing::Values("", "a.b.c", "2..3", "2.x", "2.3.", "2.3.1-rc1", "99999999999.0.0", "+"));

TEST(Version, StringForm) { EXPECT_EQ(Version("2.5").ToString(), "2.5.0"); }

struct CompareCase {
    const char* content;
    bool passes;
};
class VersionCompare : public ::testing::TestWithParam<CompareCase> {
protected:
    void SetUp() override {
        platform::Settings::Set("appVersion", "2.3.0");
        // Must come after the setting is written: otherwise the comparison could run against a
        // version kept from an earlier test.
        Version::ResetEngineVersion();
    }
    void TearDown() override {
        platform::Settings::Reset();
        Version::ResetEngineVersion();
    }
};
TEST_P(VersionCompare, NotAboveTheAppPasses) {
    // Despite its name, the call also answers true for an equal version: "2.3" passes against an
    // app at 2.3.0.
    EXPECT_EQ(Version::IsLessEngineVersion(Version(GetParam().content)), GetParam().passes) << GetParam().content;
}
// The first differing number decides. 1.99.99 passes because 1 is below 2, and 2.2.9 passes
// because 2 is below 3, whatever follows.
INSTANTIATE_TEST_SUITE_P(AgainstApp230, VersionCompare,
                         ::testing::Values(CompareCase{"2.3", true}, CompareCase{"2.3.0", true},
                                           CompareCase{"2.3.1", false}, CompareCase{"1.9.9", true},
                                           CompareCase{"2.2.9", true}, CompareCase{"2.4.0", false},
                                           CompareCase{"3.0.0", false}, CompareCase{"1.99.99", true}));

TEST(Version, ShippedAppVersionSettingIsNumeric) {
    platform::Settings::Reset();
    Version::ResetEngineVersion();
    platform::LogCapture log;
    const std::string text = platform::Settings::GetString("appVersion");
    // Stops the test here when the text is empty, since parsing an empty text throws and the later
    // lines parse it unguarded.
    ASSERT_FALSE(text.empty());
    EXPECT_NO_THROW(Version{std::string_view(text)});
    EXPECT_EQ(Version::EngineVersion(), Version(text));
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
}

TEST(Version, EngineVersionIsReadOnceAndKept) {
    platform::Settings::Set("appVersion", "2.3.0");
    Version::ResetEngineVersion();
    EXPECT_EQ(Version::EngineVersion(), Version(2, 3, 0));
    // Changing the setting has no effect on the kept version, so the next read still gives 2.3.0
    // until ResetEngineVersion is called.
    platform::Settings::Set("appVersion", "9.0.0");
    EXPECT_EQ(Version::EngineVersion(), Version(2, 3, 0));
    platform::Settings::Reset();
    Version::ResetEngineVersion();
}

// --- Colours

struct ColorCase {
    const char* text;
    platform::Color expected;
};
class ColorFromHex : public ::testing::TestWithParam<ColorCase> {};
TEST_P(ColorFromHex, ReadsRgbOrRgba) {
    const platform::Color c = JsonColorConverter::FromHex(GetParam().text);
    const platform::Color e = GetParam().expected;
    EXPECT_FLOAT_EQ(c.r, e.r);
    EXPECT_FLOAT_EQ(c.g, e.g);
    EXPECT_FLOAT_EQ(c.b, e.b);
    EXPECT_FLOAT_EQ(c.a, e.a);
}
// Hex 80 is 128, hence an alpha of 128/255, and six digits mean an alpha of 1. Other lengths give
// white: "#abc" is not widened to six digits, and seven digits are not cut short.
INSTANTIATE_TEST_SUITE_P(Texts, ColorFromHex,
                         ::testing::Values(ColorCase{"#FF000080", {1, 0, 0, 128.0f / 255.0f}},
                                           ColorCase{"00FF00", {0, 1, 0, 1}},
                                           ColorCase{"#3366cc", {0x33 / 255.0f, 0x66 / 255.0f, 0xcc / 255.0f, 1}},
                                           ColorCase{"#abc", {1, 1, 1, 1}}, ColorCase{"", {1, 1, 1, 1}},
                                           ColorCase{"FF00000", {1, 1, 1, 1}}));

TEST(JsonColorConverter, NonHexPairIsLoggedAndWhite) {
    platform::LogCapture log;
    // One unreadable pair turns the whole colour white; the readable zeros for green and blue are
    // not kept.
    EXPECT_EQ(JsonColorConverter::FromHex("GG0000"), platform::Color::White());
    EXPECT_EQ(log.Count(platform::LogLevel::Info), 1);
}

TEST(JsonColorConverter, NullOrNonTextGivesNoColourAndTheTagGetsZero) {
    EXPECT_FALSE(JsonColorConverter::ReadJson(nlohmann::json()).has_value());
    EXPECT_FALSE(JsonColorConverter::ReadJson(nlohmann::json(12)).has_value());
    TagJson r;
    r.ID = 3;
    // A record without a colour yields a fully transparent black, not the opaque grey that a
    // directly built Tag starts with.
    EXPECT_EQ(TagJson::Convert(r).BGColor, platform::Color(0, 0, 0, 0));
    EXPECT_EQ(Tag().BGColor, platform::Color(0.5f, 0.5f, 0.5f, 1));
}

TEST(JsonColorConverter, WritesEightUpperCaseDigits) {
    EXPECT_EQ(JsonColorConverter::WriteJson(platform::Color(1, 0, 0, 128.0f / 255.0f)), "FF000080");
    EXPECT_EQ(JsonColorConverter::WriteJson(platform::Color(0x33 / 255.0f, 0xab / 255.0f, 0, 1)), "33AB00FF");
    EXPECT_TRUE(JsonColorConverter::WriteJson(std::nullopt).is_null());
    const platform::Color c(0.2f, 0.4f, 0.6f, 0.8f);
    // Compares texts, not floats, because a channel is rounded to one of 256 steps. These channels
    // become 51, 102, 153 and 204, so the text 336699CC must survive being read and written again.
    EXPECT_EQ(JsonColorConverter::ToHex(JsonColorConverter::FromHex(JsonColorConverter::ToHex(c))),
              JsonColorConverter::ToHex(c));
}

// --- Ids and titles

struct IdCase {
    int id;
    const char* entity;
    const char* tag;
};
class IdStrings : public ::testing::TestWithParam<IdCase> {};
TEST_P(IdStrings, PaddedWithZeros) {
    Entity e;
    e.ID = GetParam().id;
    Tag t(GetParam().id);
    EXPECT_EQ(e.ID_string(), GetParam().entity);
    EXPECT_EQ(t.ID_string(), GetParam().tag);
}
// Entities pad to eight digits and tags to five. The sign is not counted, so -12 becomes -00012
// for a tag, and longer ids are never cut. The last case is the smallest 32-bit int, written as a
// subtraction because 2147483648 does not fit an int; its positive counterpart does not fit
// either.
INSTANTIATE_TEST_SUITE_P(Ids, IdStrings,
                         ::testing::Values(IdCase{12, "00000012", "00012"}, IdCase{3, "00000003", "00003"},
                                           IdCase{123456789, "123456789", "123456789"}, IdCase{0, "00000000", "00000"},
                                           IdCase{-12, "-00000012", "-00012"},
                                           IdCase{-2147483647 - 1, "-2147483648", "-2147483648"}));

TEST(Tag, TitleHasAHashInFrontWhateverTheLanguage) {
    Tag t(1);
    t.Title = "animals";
    EXPECT_EQ(t.GetTitle(Entity::Language::Arabic), "# animals");
    EXPECT_EQ(t.GetTitle(Entity::Language::English), "# animals");
}

// --- Comparer

TEST(CollectionComparer, CategoriesDescendingThenIndexToInsertDescending) {
    Collection a, b;
    a.Category = b.Category = Category::CategoryType::Song;
    a.IndexToInsert = 1;
    b.IndexToInsert = 4;
    // A positive result places the first argument later: with equal categories, index 1 comes
    // after index 4.
    EXPECT_GT(CollectionComparer::Compare(a, b), 0);
    EXPECT_LT(CollectionComparer::Compare(b, a), 0);
    Content story, activity;
    activity.Category = Category::CategoryType::Activity;
    EXPECT_LT(CollectionComparer::Compare(activity, story), 0);
    EXPECT_GT(CollectionComparer::Compare(story, activity), 0);
    Content other;
    // Two contents of the same category tie, as neither has an insert index to separate them.
    EXPECT_EQ(CollectionComparer::Compare(story, other), 0);
    b.Category = Category::CategoryType::Song;
    Content songContent;
    songContent.Category = Category::CategoryType::Song;
    // The insert index plays no part between a collection and a content: a has index 1, yet the
    // equal category alone gives a tie.
    EXPECT_EQ(CollectionComparer::Compare(a, songContent), 0);
}

} // namespace
