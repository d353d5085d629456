// Category, collection and tag as list filters, under each content-language setting.
#include "CatalogueTestSupport.h"

#include "app/model/Collection.h"
#include "app/model/InterfaceLanguage.h"
#include "app/model/Tag.h"
#include "platform/text/Localization.h"

using namespace Velmoro::Engine::Ver_2;
using catalogue_test::CatalogueTest;
using catalogue_test::IdsOf;
using catalogue_test::MakeContent;
using Velmoro::Engine::Tags::Tag;
using Lang = Entity::Language;
using Type = Category::CategoryType;

namespace {

// One row of the table below. The setting goes to SetContentLanguage, the filter builds the
// Category under test, and category, language and homeListed describe the item offered to it. Rows
// are filled by position, and filter and category share a type, as do homeListed and included, so
// a swapped pair still compiles and quietly tests something else.
struct CategoryCase {
    Lang setting;
    Type filter;
    Type category;
    Lang language;
    bool homeListed;
    bool included;
};

// Shared by TEST_P and TEST_F cases. Only the TEST_P ones have a row, so GetParam must not be
// called from the others.
class CategoryFilter : public CatalogueTest, public ::testing::WithParamInterface<CategoryCase> {};

TEST_P(CategoryFilter, IncludesHomeListedItemsOfItsCategoryInTheSettingsLanguage) {
    const CategoryCase& p = GetParam();
    SetContentLanguage(p.setting);
    Content c;
    c.Category = p.category;
    c.ContentLanguage = p.language;
    c.IsHomeListing = p.homeListed;
    // The same item is passed as a Content and then through an Entity reference, as the verdict
    // must not depend on the static type the caller holds.
    EXPECT_EQ(Category(p.filter).IsIncluded(c), p.included);
    EXPECT_EQ(Category(p.filter).IsIncluded(static_cast<const Entity&>(c)), p.included);
}

// An item is in when three conditions hold together: it is home-listed, its category equals the
// filter, and its language fits. The language fits when it equals the setting, when the setting is
// All, or when the filter is Activity. The first row fails on language alone, the last on category
// alone.
INSTANTIATE_TEST_SUITE_P(Settings, CategoryFilter,
                         ::testing::Values(
                             // English: an Arabic story is out, an Arabic activity under Activity is in.
                             CategoryCase{Lang::English, Type::Story, Type::Story, Lang::Arabic, true, false},
                             CategoryCase{Lang::English, Type::Story, Type::Story, Lang::English, true, true},
                             CategoryCase{Lang::English, Type::Activity, Type::Activity, Lang::Arabic, true, true},
                             // All: both languages are in.
                             CategoryCase{Lang::All, Type::Story, Type::Story, Lang::Arabic, true, true},
                             CategoryCase{Lang::All, Type::Story, Type::Story, Lang::English, true, true},
                             CategoryCase{Lang::All, Type::Activity, Type::Activity, Lang::English, true, true},
                             // Arabic: an English song is out, an English activity is in.
                             CategoryCase{Lang::Arabic, Type::Song, Type::Song, Lang::English, true, false},
                             CategoryCase{Lang::Arabic, Type::Song, Type::Song, Lang::Arabic, true, true},
                             CategoryCase{Lang::Arabic, Type::Activity, Type::Activity, Lang::English, true, true},
                             // A language-All item matches only the All setting (outside activities).
                             CategoryCase{Lang::Arabic, Type::Story, Type::Story, Lang::All, true, false},
                             // Not home-listed, or another category: out whatever the language.
                             CategoryCase{Lang::All, Type::Story, Type::Story, Lang::Arabic, false, false},
                             CategoryCase{Lang::Arabic, Type::Activity, Type::Activity, Lang::Arabic, false, false},
                             CategoryCase{Lang::All, Type::Story, Type::Song, Lang::Arabic, true, false}));

// The expected value is worked out from the loop variable: Story gives true under Arabic and All
// and false under English, while Song and Activity stay false under all three.
TEST_F(CategoryFilter, ShowsCollectionsOnlyForStoriesOutsideEnglish) {
    for (Lang setting : {Lang::Arabic, Lang::English, Lang::All}) {
        SetContentLanguage(setting);
        EXPECT_EQ(Category(Type::Story).ShowCollection(), setting != Lang::English);
        EXPECT_FALSE(Category(Type::Song).ShowCollection());
        EXPECT_FALSE(Category(Type::Activity).ShowCollection());
    }
}

// Items 2 and 4 both match, since case is ignored. Only the later one, 4, moves to the front; 2
// keeps its place between 1 and 3.
TEST_F(CategoryFilter, ActivitiesPutTheLastDrawingFirst) {
    std::vector<ContentPtr> list{MakeContent(1, "jigsaw"), MakeContent(2, "drawing"), MakeContent(3, "coloring"),
                                 MakeContent(4, "DRAWING"), MakeContent(5, "story")};
    EXPECT_TRUE(Category(Type::Activity).ForceSorting(list));
    EXPECT_EQ(IdsOf(list), (std::vector<int>{4, 1, 2, 3, 5}));

    // With no drawing to move, the result is false and the list is left untouched, so the return
    // value tells the caller whether an order was imposed.
    std::vector<ContentPtr> none{MakeContent(1, "jigsaw"), MakeContent(2, "coloring")};
    EXPECT_FALSE(Category(Type::Activity).ForceSorting(none));
    EXPECT_EQ(IdsOf(none), (std::vector<int>{1, 2}));

    // Two drawings make no difference to a Story filter: the rule belongs to the category of the
    // filter, not to the data of the items.
    std::vector<ContentPtr> stories{MakeContent(1, "drawing"), MakeContent(2, "drawing")};
    EXPECT_FALSE(Category(Type::Story).ForceSorting(stories));
    EXPECT_EQ(IdsOf(stories), (std::vector<int>{1, 2}));
}

class CollectionFilter : public CatalogueTest {
protected:
    // Counts calls of the SortContent hook. GoogleTest builds a new fixture object for each test,
    // so it starts at zero every time.
    int sorts = 0;
    // The base SetUp has to be called by hand because this override replaces it. The hook captures
    // this, so it is valid only while the fixture lives.
    void SetUp() override {
        CatalogueTest::SetUp();
        // Stands for the standard order: reversed, so that its use shows.
        CatalogueHooks::Current().SortContent = [this](const std::vector<ContentPtr>& l) {
            ++sorts;
            return std::vector<ContentPtr>(l.rbegin(), l.rend());
        };
    }
};

// An empty ContentIDs takes in nothing, rather than everything. With {4, 1}, item 1 is in although
// it stands second: membership counts, not position.
TEST_F(CollectionFilter, IncludesItsContentIDsOnly) {
    Collection c;
    EXPECT_FALSE(c.IsIncluded(*MakeContent(1)));
    c.ContentIDs = {4, 1};
    EXPECT_TRUE(c.IsIncluded(*MakeContent(1)));
    EXPECT_FALSE(c.IsIncluded(*MakeContent(2)));
}

// Items 9 and 8 are not in ContentIDs, so they lead in the order they had; 3, 1, 2 then follow
// ContentIDs. The zero count shows that a forced order bypasses the SortContent hook.
TEST_F(CollectionFilter, ForcedOrderFollowsContentIDsWithStrangersFirst) {
    Collection c;
    c.ContentIDs = {3, 1, 2};
    c.ForceSoring = true;
    std::vector<ContentPtr> list{MakeContent(1), MakeContent(2), MakeContent(9), MakeContent(3), MakeContent(8)};
    EXPECT_TRUE(c.ForceSorting(list));
    EXPECT_EQ(IdsOf(list), (std::vector<int>{9, 8, 3, 1, 2}));
    EXPECT_EQ(sorts, 0);
}

// The first call takes the hook's order, turning 2, 3, 1 into 1, 3, 2, and sets ForceSoring on the
// collection itself. That lasting change sends the second call down the forced path, which gives
// 1, 2, 3 without another use of the hook.
TEST_F(CollectionFilter, UnforcedWithNothingCompletedSortsOnceThenKeepsItsOrder) {
    Collection c;
    c.ContentIDs = {1, 2, 3};
    std::vector<ContentPtr> list{MakeContent(2), MakeContent(3), MakeContent(1)};
    EXPECT_TRUE(c.ForceSorting(list));
    EXPECT_EQ(IdsOf(list), (std::vector<int>{1, 3, 2}));
    EXPECT_TRUE(c.ForceSoring);
    EXPECT_TRUE(c.ForceSorting(list));
    EXPECT_EQ(IdsOf(list), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(sorts, 1);
}

// Once a completion is reported, false comes back and neither the list nor ForceSoring changes.
// Had the hook been used, the list would read 1, 3, 2.
TEST_F(CollectionFilter, UnforcedAfterACompletionKeepsTheCatalogueOrder) {
    CatalogueHooks::Current().HasCompletedAnyContent = [] { return true; };
    Collection c;
    c.ContentIDs = {1, 2, 3};
    std::vector<ContentPtr> list{MakeContent(2), MakeContent(3), MakeContent(1)};
    EXPECT_FALSE(c.ForceSorting(list));
    EXPECT_EQ(IdsOf(list), (std::vector<int>{2, 3, 1}));
    EXPECT_FALSE(c.ForceSoring);
}

// This query has a side effect: each call runs the SetSelectionMenuOff hook, so it can't be
// repeated freely just to read the answer.
TEST_F(CollectionFilter, ShowCollectionSwitchesTheMenuSelectionOff) {
    int calls = 0;
    CatalogueHooks::Current().SetSelectionMenuOff = [&] { ++calls; };
    EXPECT_FALSE(Collection().ShowCollection());
    EXPECT_EQ(calls, 1);
}

// The interface language decides only when the setting is All. The first two rows pair a setting
// with the opposite interface language to show that the setting wins.
struct CoverCase {
    Lang setting;
    const char* interfaceLanguage;
    bool english;
};
class CollectionCovers : public CatalogueTest, public ::testing::WithParamInterface<CoverCase> {};
TEST_P(CollectionCovers, EnglishFilesWhenTheLanguageAsks) {
    SetContentLanguage(GetParam().setting);
    auto& table = platform::text::Localization::Shared();
    // A copy of the name is kept because the next line changes the shared table, which later tests
    // also read. The checks use EXPECT, not ASSERT, so that a failure still reaches the restoring
    // line.
    const std::string previous = table.CurrentLanguage();
    table.SetCurrentLanguage(GetParam().interfaceLanguage);
    Collection c;
    c.ID = 5;
    // File names are the ID padded to eight digits plus this suffix: ID 5 gives 00000005E.png in
    // English and 00000005.png otherwise.
    const std::string e = GetParam().english ? "E" : "";
    EXPECT_EQ(c.ShouldBeEnglish(), GetParam().english);
    EXPECT_EQ(c.CoverURL(), "http://cdn.test/engine-2-assets/Collections/Images/00000005" + e + ".png");
    EXPECT_EQ(c.VOAudioURL(), "http://cdn.test/engine-2-assets/Collections/Audio/00000005" + e + ".mp3");
    table.SetCurrentLanguage(previous);
}
INSTANTIATE_TEST_SUITE_P(Settings, CollectionCovers,
                         ::testing::Values(CoverCase{Lang::English, "Arabic", true},
                                           CoverCase{Lang::Arabic, "English", false},
                                           CoverCase{Lang::All, "English", true}, CoverCase{Lang::All, "Arabic", false},
                                           CoverCase{Lang::All, "English (UK)", true}));

// Every decision that follows the interface language reads the table's name in one way.
TEST(InterfaceLanguageName, ANameWithEnglishIsEnglishAndAnyOtherArabic) {
    // "English (UK)" shows that the name need only contain English, and the empty name that Arabic
    // is the fallback.
    const std::pair<const char*, InterfaceLanguage> cases[] = {{"Arabic", InterfaceLanguage::Arabic},
                                                               {"English", InterfaceLanguage::English},
                                                               {"English (UK)", InterfaceLanguage::English},
                                                               {"", InterfaceLanguage::Arabic}};
    auto& table = platform::text::Localization::Shared();
    const std::string previous = table.CurrentLanguage();
    for (const auto& [name, language] : cases) {
        EXPECT_EQ(InterfaceLanguageOf(name), language) << name;
        // The name is first judged as an argument, then as the table's current language, so both
        // ways in must agree for each row.
        table.SetCurrentLanguage(name);
        EXPECT_EQ(CurrentInterfaceLanguage(), language) << name;
    }
    table.SetCurrentLanguage(previous);
}

class TagFilter : public CatalogueTest {};

TEST_F(TagFilter, IncludesBySearchTagsAndAlwaysImposesTheStandardOrder) {
    // Reversal makes the hook's work visible even on a list of two.
    CatalogueHooks::Current().SortContent = [](const std::vector<ContentPtr>& l) {
        return std::vector<ContentPtr>(l.rbegin(), l.rend());
    };
    Tag t(7);
    // Tag 7 is in TagsIDs of one item and in SearchTagIDs of the other. Only the second is
    // included, so a tag that is merely in TagsIDs doesn't make an item match.
    auto shownOnly = std::make_shared<Content>();
    shownOnly->TagsIDs = {7};
    auto searchable = std::make_shared<Content>();
    searchable->SearchTagIDs = {2, 7};
    EXPECT_FALSE(t.IsIncluded(*shownOnly));
    EXPECT_TRUE(t.IsIncluded(*searchable));
    EXPECT_FALSE(t.ShowCollection());
    std::vector<ContentPtr> list{MakeContent(1), MakeContent(2)};
    EXPECT_TRUE(t.ForceSorting(list));
    EXPECT_EQ(IdsOf(list), (std::vector<int>{2, 1}));
}

} // namespace
