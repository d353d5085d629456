// Reading the catalogue files: names or numbers, defaults, unknown keys, and what fails a file.
#include "CatalogueTestSupport.h"

#include "app/model/CatalogueReader.h"
#include "app/model/CatalogueWriter.h"

using namespace Velmoro::Engine;
using namespace Velmoro::Engine::Ver_2;
using catalogue_test::CatalogueTest;
using catalogue_test::FileOf;
using catalogue_test::MinimalContent;
using nlohmann::json;

namespace {

// Base for the content-file tests, including the parameterised ones, which derive from it to use
// Read and ReadOne.
class ContentsFile : public CatalogueTest {
protected:
    // Checks the reader's verdict against expectOk and prints the reader's error on a mismatch.
    // The list is returned either way, so a caller expecting success should still look at its
    // size.
    std::vector<ContentPtr> Read(const std::string& text, bool expectOk = true) {
        std::vector<ContentPtr> out;
        std::string error;
        EXPECT_EQ(CatalogueReader::ReadContents(text, ContentURLBases::Current(), out, &error), expectOk) << error;
        return out;
    }
    // Wraps one record as a whole file and reads it. The reference points into last, so it holds
    // only until the next ReadOne call in the same test. The size check is an EXPECT because
    // ASSERT needs a void function; at() then throws on an empty list instead of reading past its
    // end.
    const Content& ReadOne(const json& record) {
        last = Read(FileOf(json::array({record})));
        EXPECT_EQ(last.size(), 1u);
        return *last.at(0);
    }
    // Owns the items behind the reference that ReadOne returns; a local list would leave that
    // reference dangling.
    std::vector<ContentPtr> last;
};

// MinimalContent gives little beyond what a record must have, so the values below come from the
// entity's defaults. IsHomeListing is the one flag here that defaults to true.
TEST_F(ContentsFile, AbsentKeysKeepTheDefaults) {
    const Content& c = ReadOne(MinimalContent(12));
    EXPECT_EQ(c.ID, 12);
    EXPECT_EQ(c.EntityVersion, 0);
    EXPECT_EQ(c.Category, Category::CategoryType::Story);
    EXPECT_EQ(c.SceneCategory, Category::CategoryType::Story);
    EXPECT_EQ(c.CoverSize, Content::CoverSizeType::Square);
    EXPECT_TRUE(c.AvailableDialects.empty());
    EXPECT_TRUE(c.IsHomeListing);
    EXPECT_FALSE(c.IsNew);
    EXPECT_FALSE(c.hasTwin);
    EXPECT_EQ(c.ContentLanguage, Entity::Language::Arabic);
    EXPECT_EQ(c.writerName, "");
    // The cover address comes from no key: it is built from the URL bases and the ID, with 12
    // padded to 00000012.
    EXPECT_EQ(c.CoverImageURL, "http://cdn.test/engine-2-assets/Assets/00000012/Image_Cover.jpg");
}

// False differs from the default, so this proves that the key is read. A record with true would
// pass even if it were ignored.
TEST_F(ContentsFile, IsHomeListingFalseIsKept) {
    json r = MinimalContent(1);
    r["IsHomeListing"] = false;
    EXPECT_FALSE(ReadOne(r).IsHomeListing);
}

// The value is json so that a row can hold a name, a number or an array, and expected is an int so
// that one row type serves several enumerations.
struct EnumCase {
    const char* key;
    json value;
    int expected;
};
class EnumsByNameOrNumber : public ContentsFile, public ::testing::WithParamInterface<EnumCase> {};
TEST_P(EnumsByNameOrNumber, Read) {
    json r = MinimalContent(1);
    r[GetParam().key] = GetParam().value;
    const Content& c = ReadOne(r);
    const std::string key = GetParam().key;
    // No row expects -1, so a key that has no branch below fails the comparison instead of passing
    // by chance. A new key in the table needs its own branch here.
    int got = -1;
    if (key == "Category") got = static_cast<int>(c.Category);
    if (key == "SceneCategory") got = static_cast<int>(c.SceneCategory);
    if (key == "CoverSize") got = static_cast<int>(c.CoverSize);
    if (key == "ContentLanguage") got = static_cast<int>(c.ContentLanguage);
    if (key == "AvailableDialects") got = static_cast<int>(c.AvailableDialects.at(0));
    if (key == "Pillars") got = static_cast<int>(c.Pillars.at(0));
    EXPECT_EQ(got, GetParam().expected);
}
// A name, a number and a number written as text are all accepted: "Song" gives 1, 2 gives 2 and
// "4" gives 4. For the list keys each array element is converted in this way, so ["UAE"] gives 3
// and [4] gives 4.
INSTANTIATE_TEST_SUITE_P(Values, EnumsByNameOrNumber,
                         ::testing::Values(EnumCase{"Category", "Song", 1}, EnumCase{"Category", 2, 2},
                                           EnumCase{"Category", "4", 4}, EnumCase{"SceneCategory", "VideoStream", 4},
                                           EnumCase{"SceneCategory", 3, 3}, EnumCase{"CoverSize", "Portrait", 2},
                                           EnumCase{"CoverSize", 1, 1}, EnumCase{"ContentLanguage", "English", 1},
                                           EnumCase{"ContentLanguage", 2, 2},
                                           EnumCase{"AvailableDialects", json::array({"UAE"}), 3},
                                           EnumCase{"AvailableDialects", json::array({4}), 4},
                                           EnumCase{"Pillars", json::array({"Imagination"}), 1},
                                           EnumCase{"Pillars", json::array({2}), 2}));

// Keys are matched by exact case, so "title" leaves Title empty. The nested value under the
// unheard key shows that skipped data may have any shape.
TEST_F(ContentsFile, UnknownKeysAreIgnored) {
    json r = MinimalContent(3);
    r["Unheard"] = json{{"nested", json::array({1, "x", nullptr})}};
    r["AnimatedCover"] = true; // a field of the entity, but no key of the file
    r["title"] = "wrong case";
    const Content& c = ReadOne(r);
    EXPECT_EQ(c.ID, 3);
    EXPECT_FALSE(c.AnimatedCover);
    EXPECT_EQ(c.Title, "");
}

// The IDs 5, 2, 9 are neither ascending nor descending, so a sort in either direction would show.
TEST_F(ContentsFile, KeepsFileOrder) {
    EXPECT_EQ(
        catalogue_test::IdsOf(Read(FileOf(json::array({MinimalContent(5), MinimalContent(2), MinimalContent(9)})))),
        (std::vector<int>{5, 2, 9}));
}

class RequiredKeys : public ContentsFile, public ::testing::WithParamInterface<const char*> {};
// The good record comes first and the list already holds item 99. The reader must therefore
// neither deliver record 1 on its own nor clear the list before it knows that the whole file is
// good. The error text has to name the missing key.
TEST_P(RequiredKeys, ARecordWithoutOneFailsTheWholeFile) {
    json bad = MinimalContent(2);
    // MinimalContent must contain each key listed below; erasing an absent one changes nothing,
    // and the read would then succeed.
    bad.erase(GetParam());
    std::vector<ContentPtr> out{catalogue_test::MakeContent(99)};
    std::string error;
    EXPECT_FALSE(CatalogueReader::ReadContents(FileOf(json::array({MinimalContent(1), bad})),
                                               ContentURLBases::Current(), out, &error));
    EXPECT_NE(error.find(GetParam()), std::string::npos) << error;
    EXPECT_EQ(catalogue_test::IdsOf(out), std::vector<int>{99}); // the caller's list is left alone
}
// Unlike the keys with defaults, these four must be present even when their value would be empty.
INSTANTIATE_TEST_SUITE_P(Keys, RequiredKeys,
                         ::testing::Values("MinEngineVersion", "TagsIDs", "SearchTagIDs", "Pillars"));

// The parameter is the text of a whole file, so that faults in the JSON itself fit in the same
// table as faults in a record.
class BadFiles : public ContentsFile, public ::testing::WithParamInterface<std::string> {};
TEST_P(BadFiles, FailTheFile) { Read(GetParam(), false); }
// The record faults come first, each a minimal record with one value spoiled by a lambda called on
// the spot. Then come a null among the records, a root that is an array, a list that is a number,
// text that isn't JSON, a file cut off before its closing brackets, and text after the closing
// brace.
INSTANTIATE_TEST_SUITE_P(Texts, BadFiles,
                         ::testing::Values(FileOf(json::array({[] {
                                               json r = MinimalContent(1);
                                               r["MinEngineVersion"] = "2.x";
                                               return r;
                                           }()})),
                                           FileOf(json::array({[] {
                                               json r = MinimalContent(1);
                                               // An empty version fails just as a malformed one
                                               // does; it isn't treated as absent or as zero.
                                               r["MinEngineVersion"] = "";
                                               return r;
                                           }()})),
                                           FileOf(json::array({[] {
                                               json r = MinimalContent(1);
                                               // An unknown name fails the file rather than falling
                                               // back to Story, the default for an absent key.
                                               r["Category"] = "Poem";
                                               return r;
                                           }()})),
                                           FileOf(json::array({[] {
                                               json r = MinimalContent(1);
                                               // Numbers are checked against the enumeration too,
                                               // so 9 isn't simply cast.
                                               r["Category"] = 9;
                                               return r;
                                           }()})),
                                           FileOf(json::array({[] {
                                               json r = MinimalContent(1);
                                               r["ID"] = "seven";
                                               return r;
                                           }()})),
                                           FileOf(json::array({[] {
                                               json r = MinimalContent(1);
                                               // This is 2 to the power 32. Cut to 32 bits it would
                                               // become 0, a plausible ID, so the range has to be
                                               // checked before narrowing.
                                               r["ID"] = 4294967296LL;
                                               return r;
                                           }()})),
                                           FileOf(json::array({[] {
                                               json r = MinimalContent(1);
                                               // A fraction is refused, not truncated to tag 1.
                                               r["TagsIDs"] = json::array({1.5});
                                               return r;
                                           }()})),
                                           FileOf(json::array({MinimalContent(1), nullptr})), std::string("[]"),
                                           std::string("{\"list\": 3}"), std::string("<html>portal</html>"),
                                           std::string("{\"list\": [") + MinimalContent(1).dump(),
                                           std::string("{\"list\": []} trailing")));

// These read successfully with no items, which Read checks through its default expectOk. They
// differ from "[]" and a numeric list above, where a value of the wrong type is present and fails
// the file.
TEST_F(ContentsFile, NullRootOrNoListIsAnEmptyCatalogue) {
    EXPECT_TRUE(Read("null").empty());
    EXPECT_TRUE(Read("{\"other\": 1}").empty());
    EXPECT_TRUE(Read("{\"list\": null}").empty());
}

// Writes a filled record, reads it back and compares the two as JSON, which covers the written
// keys in one comparison. The Arabic title also takes non-ASCII text through dump, which requires
// valid UTF-8.
TEST_F(ContentsFile, WrittenRecordsReadBackTheSame) {
    ContentJson r;
    r.ID = 31;
    r.Version = 2;
    r.MinEngineVersion = "2.3.0";
    // Title and EnglishTitle differ, so a mix-up of the two would show.
    r.Title = "قصة";
    r.EnglishTitle = "Story";
    r.TagsIDs = std::vector<std::int32_t>{1, 2};
    r.SearchTagIDs = std::vector<std::int32_t>{2};
    r.Category = Category::CategoryType::Activity;
    r.SceneCategory = Category::CategoryType::Activity;
    r.CategoryData = "drag_drop";
    r.Pillars = std::vector<Content::PillarType>{Content::PillarType::Knowledge};
    r.CoverSize = Content::CoverSizeType::Portrait;
    r.AvailableDialects = std::vector<DialectType>{DialectType::Lebanon};
    r.IsNew = true;
    r.writerName = "W";
    r.ContentLanguage = Entity::Language::All;
    r.hasTwin = true;
    const std::string text = CatalogueWriter::ToJson(ContentJsonHolder{{r}}).dump();
    ContentJsonHolder holder;
    // Both checks are ASSERTs because list[0] below would be out of bounds after a failed read.
    ASSERT_TRUE(CatalogueReader::ReadContentHolder(text, holder));
    ASSERT_EQ(holder.list.size(), 1u);
    EXPECT_EQ(CatalogueWriter::ToJson(holder.list[0]), CatalogueWriter::ToJson(r));
    // The default dump writes no spaces, so the searched text has none after the colon.
    EXPECT_NE(text.find("\"CoverSize\":\"Portrait\""), std::string::npos); // enumerations by name
}

class CollectionsFile : public CatalogueTest {};

// The first record sets each key to something other than its default; the second has only an ID
// and must still be read, as collections have no required keys like those of contents.
TEST_F(CollectionsFile, ReadsRecordsWithDefaults) {
    const std::string text = FileOf(json::array({json{{"ID", 1},
                                                      {"Title", "A"},
                                                      {"ContentIDs", json::array({3, 1})},
                                                      {"ForceSort", true},
                                                      {"IndexToInsert", 2},
                                                      {"Category", "Song"},
                                                      {"IsNew", true},
                                                      {"ContentLanguage", "English"}},
                                                 json{{"ID", 2}}}));
    std::vector<CollectionPtr> out;
    std::string error;
    ASSERT_TRUE(CatalogueReader::ReadCollections(text, out, &error)) << error;
    ASSERT_EQ(out.size(), 2u);
    // The order 3, 1 must survive reading, since a forced sort follows ContentIDs.
    EXPECT_EQ(out[0]->ContentIDs, (std::vector<std::int32_t>{3, 1}));
    // The key in the file is ForceSort, while the field it fills is ForceSoring.
    EXPECT_TRUE(out[0]->ForceSoring);
    EXPECT_EQ(out[0]->IndexToInsert, 2);
    EXPECT_EQ(out[0]->Category, Category::CategoryType::Song);
    EXPECT_TRUE(out[0]->IsNew);
    EXPECT_EQ(out[0]->ContentLanguage, Entity::Language::Arabic); // collections have no language key
    EXPECT_TRUE(out[1]->ContentIDs.empty());
    EXPECT_FALSE(out[1]->ForceSoring);
    EXPECT_EQ(out[1]->Category, Category::CategoryType::Story);
}

class TagsFile : public CatalogueTest {};

// Colour text is read as red, green, blue and alpha: FF gives 1, 00 gives 0 and 80 is 128, so
// alpha is 128/255. Null and the number 7 give a fully transparent black, while the text "abc"
// gives white. None of them fails the file.
TEST_F(TagsFile, ReadsColoursAndKeepsDuplicatesInOrder) {
    const std::string text =
        FileOf(json::array({json{{"ID", 3}, {"Title", "a"}, {"BGColor", "#FF000080"}, {"HasImage", true}},
                            json{{"ID", 4}, {"BGColor", nullptr}}, json{{"ID", 5}, {"BGColor", 7}},
                            json{{"ID", 3}, {"Title", "b"}, {"BGColor", "abc"}}}));
    std::vector<Velmoro::Engine::Tags::TagPtr> out;
    std::string error;
    ASSERT_TRUE(CatalogueReader::ReadTags(text, out, &error)) << error;
    // ID 3 occurs twice and both records stay, the second in last place with its own title. The
    // reader doesn't merge them, so code that looks tags up by ID has to expect repeats.
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[0]->BGColor, platform::Color(1, 0, 0, 128.0f / 255.0f));
    EXPECT_TRUE(out[0]->HasImage);
    EXPECT_EQ(out[1]->BGColor, platform::Color(0, 0, 0, 0));
    EXPECT_FALSE(out[1]->HasImage);
    EXPECT_EQ(out[2]->BGColor, platform::Color(0, 0, 0, 0));
    EXPECT_EQ(out[3]->Title, "b");
    EXPECT_EQ(out[3]->BGColor, platform::Color::White());
}

} // namespace
