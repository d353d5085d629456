// The home list: regrouping and dividers, the language cleaning, the category detector, filters
// and their listing modes, and the animated expansion, over the app's real row templates.
#include "app/catalogue/Downloader.h"
#include "app/library/covers/CoverPicture.h"
#include "app/library/filters/Favorite.h"
#include "app/library/filters/FilterNull.h"
#include "app/library/home/ContinousContentListView.h"
#include "app/library/home/VelmoroHierarchyStickyHeader.h"
#include "app/library/list/BasicVelmoroContentList.h"
#include "app/library/list/CollectionCoverView.h"
#include "app/library/list/CollectionVO.h"
#include "app/library/list/EmptyEntity.h"
#include "app/library/list/EntityViewHolder.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Texture.h"
#include "platform/storage/Files.h"
#include "platform/text/Localization.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ScrollRect.h"
#include "tests/library/LibraryTestSupport.h"

#include <filesystem>

using namespace librarytest;
using EntityPtr = ContinousContentListView::EntityPtr;
using EntityList = ContinousContentListView::EntityList;

namespace {

// Flattens the list so that one comparison checks both the order of the rows and where the
// dividers landed: a divider carries the category None.
std::vector<CategoryType> Categories(const EntityList& list) {
    std::vector<CategoryType> out;
    for (const auto& e : list) out.push_back(e->Category);
    return out;
}

// The kind check does not stop the function, and the static_cast after it is unchecked, so a
// caller must pass an entity it already knows to be a divider. The loop below filters on the
// category None first.
const EmptyEntity& Divider(const EntityPtr& e) {
    EXPECT_EQ(e->CachedType(), Velmoro::Engine::Ver_2::EntityKind::EmptyEntity);
    return static_cast<const EmptyEntity&>(*e);
}

} // namespace

TEST(HomeListDividers, GroupStartsGetDividersNamingTheCategoriesBesideThem) {
    using C = CategoryType;
    // Only the category matters for grouping here, so the collections share ID 1 and hold no
    // contents.
    auto col = [](C c) { return EntityPtr(MakeCollection(1, c, {})); };
    struct Case {
        std::vector<C> collections;
        // Indexes of the groups' first collections, counted in the list before insertion. The
        // first group is not listed, since no divider goes above it. A list with a single group
        // therefore has no starts.
        std::vector<size_t> starts;
        std::vector<C> shape;                  // categories after insertion (None: a divider)
        std::vector<std::pair<C, C>> dividers; // Left, Right of each divider in order
    } cases[] = {
        // A last group of one collection: Left and Right equal; a middle group of one: Right is
        // the divider of the group after it.
        {{C::Activity, C::Activity, C::Song, C::Story},
         {2, 3},
         {C::Activity, C::Activity, C::None, C::Song, C::None, C::Story},
         {{C::Song, C::None}, {C::Story, C::Story}}},
        {{C::Activity, C::Song, C::Song}, {1}, {C::Activity, C::None, C::Song, C::Song}, {{C::Song, C::Song}}},
        {{C::Story}, {}, {C::Story}, {}},
    };
    for (const Case& k : cases) {
        EntityList list;
        for (C c : k.collections) list.push_back(col(c));
        // Works in place, so each divider pushes the later starts down by one. In the first case
        // the starts 2 and 3 put dividers at 2 and 4: the Song moves from 2 to 3 and the Story
        // from 3 to 5.
        ContinousContentListView::InsertDividers(list, k.starts);
        EXPECT_EQ(Categories(list), k.shape);
        std::vector<std::pair<C, C>> dividers;
        for (const auto& e : list)
            if (e->Category == C::None) dividers.emplace_back(Divider(e).Left, Divider(e).Right);
        // In the first case the divider at 2 is followed by the Song at 3 and the divider at 4,
        // hence Left Song and Right None. The divider at 4 has just the Story behind it, so both
        // of its sides say Story.
        EXPECT_EQ(dividers, k.dividers);
    }
}

TEST(HomeListLanguage, EachContentIsKeptOrDroppedByItsCategoryTwinAndLanguage) {
    using L = Language;
    struct Case {
        CategoryType category;
        // Whether the content has a twin, the third argument that varies in MakeContent. It
        // matters most for contents in Language::All: an activity without one stays under both
        // languages, while a song without one stays under neither.
        bool twin;
        L language;
        bool all, arabic, english; // kept under the setting All, Arabic, English
    } cases[] = {
        {CategoryType::Activity, false, L::All, true, true, true},
        {CategoryType::Activity, false, L::Arabic, true, true, false},
        {CategoryType::Activity, true, L::English, true, false, true},
        // Under All every content stays, twinned or not, as the category filter keeps it.
        {CategoryType::Story, false, L::Arabic, true, true, false},
        {CategoryType::Song, false, L::All, true, false, false},
        {CategoryType::Story, true, L::English, true, false, true},
    };
    for (const Case& k : cases) {
        // The check is static and reads nothing but the content and the setting passed in, so one
        // content can be asked about all three settings without building a list.
        const auto c = MakeContent(1, k.category, k.language, k.twin);
        EXPECT_EQ(ContinousContentListView::IsKeptForLanguage(*c, L::All), k.all);
        EXPECT_EQ(ContinousContentListView::IsKeptForLanguage(*c, L::Arabic), k.arabic);
        EXPECT_EQ(ContinousContentListView::IsKeptForLanguage(*c, L::English), k.english);
    }
}

// The detector takes the rows in view and the row that just left, and answers with a category or
// nothing. The empty optional means there is nothing to report, which differs from reporting the
// category None: the divider case ending in None is a real answer, because None is not the
// category of the Story that left.
TEST(HomeListDetector, ReportsOnlyWhenOneOtherCategoryIsInView) {
    using C = CategoryType;
    auto content = [](C c) { return EntityPtr(MakeContent(1, c)); };
    auto divider = [](C l, C r) { return EntityPtr(std::make_shared<EmptyEntity>(l, r)); };
    struct Case {
        // Dividers count as rows in view: one divider and one song are enough for a report, while
        // a lone song is not. A divider inside a run of songs does not make it two categories
        // either, even when its Right names another one.
        std::vector<EntityPtr> visible;
        // May be null when no row has left; then nothing is reported, even if the view holds one
        // category.
        EntityPtr leaving;
        std::optional<C> reported;
    } cases[] = {
        {{content(C::Song)}, content(C::Story), std::nullopt},                       // one row in view
        {{content(C::Story), content(C::Song)}, content(C::Activity), std::nullopt}, // two categories
        {{content(C::Song), divider(C::Song, C::Story), content(C::Song)}, content(C::Story), C::Song},
        {{divider(C::Song, C::Song), content(C::Song)}, content(C::Story), C::Song},
        {{divider(C::Song, C::Song), content(C::Song)}, content(C::Song), std::nullopt}, // same category
        {{divider(C::Story, C::None), content(C::Story)}, content(C::Story), C::None},   // as the divider says
        {{content(C::Song), content(C::Song)}, nullptr, std::nullopt},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(BasicVelmoroContentList::DetectCategory(cases[i].visible, cases[i].leaving), cases[i].reported)
            << "case " << i;
}

// A phone-sized screen with the home list built from the app's row templates, fed by hand.
class HomeList : public LibraryTest {
protected:
    // The order matters: the base fixture comes first, then the language hook and the screen size,
    // so that both are in place when the runtime starts, and the scene is built last, inside that
    // runtime.
    void SetUp() override {
        LibraryTest::SetUp();
        // The default language matches the contents that Load makes without naming one, so a plain
        // Load keeps all four collections.
        Velmoro::Engine::Ver_2::CatalogueHooks::Current().GetContentLanguage = [] { return Language::Arabic; };
        platform::Settings::Set("screenWidth", 1080);
        platform::Settings::Set("screenHeight", 1920);
        runtime = std::make_unique<platform::Runtime>(platform::RuntimeOptions{true, true});
        // The mode, the category, the collapsed flag and the cleaned entities are static and
        // outlive a fixture. Without a reset, a test could start expanded or filtered because of
        // the one before it.
        ContinousContentListView::Reset();
        auto* cam = platform::Object::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<platform::Camera>();
        auto* canvasObject = platform::Object::Create("Canvas", nullptr, true);
        canvasObject->AddComponent<platform::ui::Canvas>()->UpdateRoot();
        auto* listObject = platform::Object::Create("HomeList", canvasObject, true);
        listObject->rectTransform()->StretchToParent();
        listObject->AddComponent<platform::ui::RectMask2D>();
        auto* scroll = listObject->AddComponent<platform::ui::ScrollRect>();
        auto* content = platform::Object::Create("Content", listObject, true);
        scroll->content.Reset(content);
        adapter = listObject->AddComponent<BasicVelmoroContentList>();
        adapter->horizontal = true;
        adapter->Parameters.ItemPrefab = "Home/ContentRow";
        adapter->Parameters.CollectionPrefab = "Home/CollectionRow";
        adapter->Parameters.DividerPrefab = "Home/DividerRow";
        list = listObject->AddComponent<ContinousContentListView>();
        favEmpty = platform::Object::Create("FavEmptyState", canvasObject, true);
        // Starts hidden, so a test that finds it active knows the list switched it on.
        favEmpty->SetActive(false);
        list->FavEmptyState.Reset(favEmpty);
        updates = 0;
        // Counts the filters that were really applied, which tells a filter that is waiting from
        // one that has run. The listener points at the fixture, which outlives the runtime
        // destroyed in TearDown.
        list->OnUpdateFilter.AddListener([this](ContinousContentListView::FilterPtr) { ++updates; });
        Step(2);
    }
    // The scene goes first, while the statics its components use are still in place; then the
    // statics are emptied for the next test, and the base fixture cleans up last.
    void TearDown() override {
        runtime.reset();
        ContinousContentListView::Reset();
        ContinousContentListView::CleanedEntities.clear();
        LibraryTest::TearDown();
    }
    // Advances simulated time at a fixed 60 frames a second, so timings do not depend on the
    // machine: Step(40) is about 0.67 seconds.
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) runtime->Step(1.0 / 60);
    }
    // Stories 1, 2 (collection 10), 3 (collection 11); songs 4, 5 (collection 20); activity 6
    // (collection 30); content 7 is in no collection. In the catalogue the collections come as
    // 10, 20, 11, 30.
    void Load() {
        ContentList contents;
        for (int id = 1; id <= 5; ++id)
            contents.push_back(MakeContent(id, id <= 3 ? CategoryType::Story : CategoryType::Song));
        // Language::All lets this activity survive both Arabic and English, so the list is not
        // empty after a switch to English.
        contents.push_back(MakeContent(6, CategoryType::Activity, Language::All));
        contents.push_back(MakeContent(7));
        // The two story collections are kept apart by the song collection on purpose: the list has
        // to regroup them, not just copy the catalogue's order.
        EntityList collections{
            MakeCollection(10, CategoryType::Story, {1, 2}), MakeCollection(20, CategoryType::Song, {4, 5}),
            MakeCollection(11, CategoryType::Story, {3}), MakeCollection(30, CategoryType::Activity, {6})};
        list->OnDataLoaded(collections, contents);
        Step(1);
    }
    // Reads the adapter's whole item list, including rows scrolled out of view, so it tells what
    // is listed and not what is on screen. Since 0 stands for a divider, no test entity may use
    // the ID 0.
    std::vector<int> ShownIDs() const {
        std::vector<int> ids;
        for (const auto& e : adapter->GetItems())
            ids.push_back(e->CachedType() == Velmoro::Engine::Ver_2::EntityKind::EmptyEntity ? 0 : e->ID);
        return ids;
    }
    using ContentList = ContinousContentListView::ContentList;

    std::unique_ptr<platform::Runtime> runtime;
    // These pointers do not own what they point at. They belong to the scene built in SetUp and
    // must not be used once TearDown has reset the runtime.
    BasicVelmoroContentList* adapter = nullptr;
    ContinousContentListView* list = nullptr;
    platform::Object* favEmpty = nullptr;
    int updates = 0;
};

TEST_F(HomeList, ADataLoadShowsTheCollectionsGroupedByCategoryWithDividers) {
    Load();
    // Reversed, then activities, songs, stories; 0 marks a divider.
    EXPECT_EQ(ShownIDs(), (std::vector<int>{30, 0, 20, 0, 11, 10}));
    // Six contents and four collections: 2+1 for 10, 2+1 for 20, 1+1 for 11 and 1+1 for 30.
    // Content 7 is in no collection and so is not counted.
    EXPECT_EQ(ContinousContentListView::CleanedEntities.size(), 10u) << "each collection's contents, then it";
    EXPECT_TRUE(list->IsReady());
    EXPECT_TRUE(adapter->ActiveCategoryDetector);
    EXPECT_GE(adapter->VisibleItemsCount(), 1);
    EXPECT_NEAR(adapter->GetNormalizedPosition(), 1.0, 1e-3) << "the list opens at its end, the stories";
}

TEST_F(HomeList, TheContentLanguageDropsCollectionsLeftWithoutContents) {
    Velmoro::Engine::Ver_2::CatalogueHooks::Current().GetContentLanguage = [] { return Language::English; };
    Load();
    // Only the language-All activity without twin is kept; the Arabic stories and songs go.
    EXPECT_EQ(ShownIDs(), (std::vector<int>{30}));
    Velmoro::Engine::Ver_2::CatalogueHooks::Current().GetContentLanguage = [] { return Language::Arabic; };
    // Changing what the hook returns does not tell the list anything; this flag marks the change,
    // and CheckUpdateLang consumes it.
    ContinousContentListView::ShouldUpdateLanguauge = true;
    list->CheckUpdateLang();
    EXPECT_FALSE(ContinousContentListView::ShouldUpdateLanguauge);
    // The dropped collections come back without another load, so cleaning must start from the
    // loaded data and not from the previous cleaned result. No frame is stepped in between: the
    // items change within the call.
    EXPECT_EQ(ShownIDs(), (std::vector<int>{30, 0, 20, 0, 11, 10}));
}

TEST_F(HomeList, FiltersBeforeTheDataWaitAndTheLastOneIsApplied) {
    Velmoro::Engine::Filter::Favorite::MakeFavorite(4);
    list->Filter(std::make_shared<Velmoro::Engine::Filter::FilterNull>());
    list->Filter(std::make_shared<Velmoro::Engine::Filter::Favorite>());
    EXPECT_EQ(updates, 0);
    Load();
    // Two filters were given but one update arrives: the later filter replaces the waiting one,
    // and FilterNull never runs.
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(ShownIDs(), (std::vector<int>{4}));
    EXPECT_EQ(ContinousContentListView::CurrentListingMode, ListingMode::Favorites);
}

TEST_F(HomeList, TheFavouritesEmptyStateFollowsEachResultOfTheMode) {
    Load();
    auto favourites = std::make_shared<Velmoro::Engine::Filter::Favorite>();
    list->Filter(favourites);
    EXPECT_TRUE(favEmpty->activeSelf());
    EXPECT_TRUE(ShownIDs().empty());
    // Still in mode Favorites, the state follows the new result: a favourite hides it...
    Velmoro::Engine::Filter::Favorite::MakeFavorite(5);
    // The same filter object is given again. The list must work out the result afresh and not skip
    // it as unchanged, because the favourites behind it have changed.
    list->Filter(favourites);
    EXPECT_FALSE(favEmpty->activeSelf());
    EXPECT_EQ(ShownIDs(), (std::vector<int>{5}));
    // ...and its removal brings it back.
    Velmoro::Engine::Filter::Favorite::UnFavorite(5);
    list->Filter(favourites);
    EXPECT_TRUE(favEmpty->activeSelf());

    // A category brings the collapsed catalogue back and scrolls to its last collection.
    list->Filter(std::make_shared<Category>(CategoryType::Song));
    EXPECT_EQ(ContinousContentListView::CurrentListingMode, ListingMode::Velmoro);
    EXPECT_EQ(ContinousContentListView::CurrentCategoryType, CategoryType::Song);
    EXPECT_EQ(ShownIDs(), (std::vector<int>{30, 0, 20, 0, 11, 10}));
    EXPECT_TRUE(list->IsScrolling());
    Step(40);
    EXPECT_FALSE(list->IsScrolling());
    // Index 2 is collection 20 in the list 30, 0, 20, 0, 11, 10.
    EXPECT_NE(adapter->HolderOfItemIfVisible(2), nullptr) << "the song collection is in view";
}

TEST_F(HomeList, ExpandingInsertsTheContentsThenShowsAllAndAFilterGivenMeanwhileFollows) {
    Load();
    Velmoro::Engine::Filter::Favorite::MakeFavorite(5);
    auto* coverObject = platform::Object::Create("Cover", nullptr, true);
    auto* cover = coverObject->AddComponent<CollectionCoverView>();
    // The cast is unchecked, so the index must be that of a collection: 1 or 3 would be a divider.
    // The cover is a free-standing object, and ItemIndex below tells the list which row it stands
    // for.
    cover->Collection = std::static_pointer_cast<const Collection>(adapter->GetItems()[2]); // songs 4, 5
    cover->ItemIndex = 2;
    list->ToggleCollection(*cover);
    EXPECT_FALSE(ContinousContentListView::IsCollabsed) << "the flag flips at once";
    EXPECT_TRUE(list->IsScrolling());
    list->Filter(std::make_shared<Velmoro::Engine::Filter::Favorite>()); // waits for the expansion

    // The contents go in one by one at the cover's own index, last first, which keeps their order:
    // 5 goes in at 2 and pushes 20 to 3, then 4 goes in at 2 and pushes both on.
    runtime->StepFor(0.27, 1.0 / 60);
    EXPECT_EQ(ShownIDs(), (std::vector<int>{30, 0, 5, 20, 0, 11, 10})) << "the last content slides in first";
    runtime->StepFor(0.05, 1.0 / 60);
    EXPECT_EQ(ShownIDs(), (std::vector<int>{30, 0, 4, 5, 20, 0, 11, 10}));
    // At about 0.32 seconds both contents are in, yet the expansion still counts as running, so
    // the filter keeps waiting.
    EXPECT_EQ(updates, 0);
    runtime->StepFor(0.1, 1.0 / 60);
    EXPECT_FALSE(list->IsScrolling());
    EXPECT_EQ(updates, 1) << "the pending filter, once the expansion is done";
    // The fully expanded list is not seen here, because the waiting filter replaces it as soon as
    // the expansion ends.
    EXPECT_EQ(ShownIDs(), (std::vector<int>{5}));
    EXPECT_EQ(ContinousContentListView::CurrentListingMode, ListingMode::Favorites);
}

TEST_F(HomeList, ExpandedCollectionsCollapseOnAnyCoverTap) {
    Load();
    auto* cover = platform::Object::Create("Cover", nullptr, true)->AddComponent<CollectionCoverView>();
    cover->Collection = std::static_pointer_cast<const Collection>(adapter->GetItems()[0]); // activity 6
    cover->ItemIndex = 0;
    list->ToggleCollection(*cover);
    runtime->StepFor(0.5, 1.0 / 60);
    // Expanding one collection ends with all of them open. Each collection follows its own
    // contents, and the dividers are gone.
    EXPECT_EQ(ShownIDs(), (std::vector<int>{6, 30, 4, 5, 20, 3, 11, 1, 2, 10}));
    // Content 6 now sits in front of collection 30, which has moved from index 0 to 1; the cover
    // must name the new position.
    cover->ItemIndex = 1;
    list->ToggleCollection(*cover);
    EXPECT_TRUE(ContinousContentListView::IsCollabsed);
    runtime->StepFor(0.5, 1.0 / 60);
    EXPECT_EQ(ShownIDs(), (std::vector<int>{30, 0, 20, 0, 11, 10}));
}

TEST_F(HomeList, AnUnknownItemKindIsLoggedAndItsRowLeftOut) {
    platform::LogCapture log;
    // Fills the adapter directly, past the list view's cleaning and grouping. The plain Entity is
    // neither a content, a collection nor a divider, so no row template fits it. It keeps its
    // index all the same, which is why the second content is looked up at 2.
    adapter->SetItems(EntityList{MakeContent(1), std::make_shared<Entity>(), MakeContent(2)});
    Step(2);
    EXPECT_TRUE(log.Contains("Unrecognized model type: Entity"));
    EXPECT_NE(adapter->HolderOfItemIfVisible(0), nullptr);
    EXPECT_EQ(adapter->HolderOfItemIfVisible(1), nullptr);
    EXPECT_NE(adapter->HolderOfItemIfVisible(2), nullptr);
    EXPECT_EQ(log.CountContaining("Unrecognized model type"), 1) << "reported once, not every frame";
}

TEST_F(HomeList, TheVoiceOverPlayerIsAHandleThatGoesQuietWithItsObject) {
    auto* voObject = platform::Object::Create("VO");
    voObject->AddComponent<CollectionVO>();
    Step(1);
    ASSERT_TRUE(CollectionVO::Instance);
    platform::Object::Destroy(voObject);
    // Destruction takes effect with the frame, so the handle is checked after a step.
    Step(1);
    EXPECT_FALSE(CollectionVO::Instance);
    CollectionVO::PlayAudio(platform::AudioClip::Create("name", 10, 1, 44100)); // nothing, and no crash
}

namespace {

// A cover outside the list, with its image on a child object. The tests use the texture, null at
// first, as the sign that a picture has arrived.
CollectionCoverView* MakeCover(const char* name) {
    auto* o = platform::Object::Create(name, nullptr, true);
    auto* cover = o->AddComponent<CollectionCoverView>();
    cover->CoverImage.Reset(platform::Object::Create("Cover", o, true)->AddComponent<platform::ui::RawImage>());
    return cover;
}

// Puts a picture where the downloader keeps the one for this address, so the cover can load it
// from disk. Downloader::persistentDataPath must be set before the call. One flat colour makes a
// single pixel enough to tell whose picture is shown.
void WritePicture(const std::string& url, platform::Color colour) {
    platform::Texture picture(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) picture.SetPixel(x, y, colour);
    platform::storage::Files::WriteBytes(Downloader::ImagePath(url), picture.EncodeToPNG());
}

} // namespace

TEST_F(HomeList, SwitchingCollectionsQuicklyShowsOnlyTheLastOnesCover) {
    Downloader::persistentDataPath = data.Str();
    auto first = MakeCollection(1, CategoryType::Story, {});
    auto second = MakeCollection(2, CategoryType::Story, {});
    WritePicture(first->CoverURL(), {1, 0, 0, 1});
    WritePicture(second->CoverURL(), {0, 0, 1, 1});
    CollectionCoverView* cover = MakeCover("Cover");
    cover->SetCollection(first);
    cover->SetCollection(second);
    // Loading is asynchronous, so the test waits for the first texture, for at most five seconds.
    // Red here would mean the first collection's answer got through.
    ASSERT_TRUE(runtime->RunUntil([&] { return cover->CoverImage->texture != nullptr; }, 5, 1.0 / 60));
    runtime->StepFor(0.2, 1.0 / 60); // whatever answer comes late is dropped
    // Sampled in the middle, away from the rounded corners that are checked next.
    EXPECT_EQ(cover->CoverImage->texture->GetPixel(32, 32), platform::Color(0, 0, 1, 1));
    EXPECT_LT(cover->CoverImage->texture->GetPixel(0, 0).a, 0.05f) << "the corners are cut round";
    auto shown = cover->CoverImage->texture;
    cover->SetCollection(second); // the one shown already: nothing is fetched or cleared
    // Compares the texture itself and not its pixels: a reload of the same picture would look
    // alike but be another texture.
    EXPECT_EQ(cover->CoverImage->texture, shown);
    Downloader::persistentDataPath.clear();
}

// A row bound while put away (a recycled row), whose picture answers meanwhile, shows the picture
// once it shows again.
TEST_F(HomeList, ACoverPictureThatAnswersWhileItsRowIsAwayShowsWhenTheRowComesBack) {
    Downloader::persistentDataPath = data.Str();
    CoverPicture::Forget(); // no picture kept from before: this one is fetched
    auto collection = MakeCollection(1, CategoryType::Story, {});
    WritePicture(collection->CoverURL(), {0, 1, 0, 1});
    CollectionCoverView* cover = MakeCover("Cover");
    // Put away before the collection is bound, so the whole request runs while the row is
    // inactive.
    cover->object().SetActive(false);
    cover->SetCollection(collection);
    runtime->StepFor(0.5, 1.0 / 60);
    EXPECT_EQ(cover->CoverImage->texture, nullptr);
    cover->object().SetActive(true);
    EXPECT_TRUE(runtime->RunUntil([&] { return cover->CoverImage->texture != nullptr; }, 5, 1.0 / 60));
    Downloader::persistentDataPath.clear();
}

TEST_F(HomeList, ATapOnACollectionBlocksTapsOnEveryCollectionForATenthOfASecond) {
    Load();
    CollectionCoverView* a = MakeCover("A");
    CollectionCoverView* b = MakeCover("B");
    a->Collection = std::static_pointer_cast<const Collection>(adapter->GetItems()[0]);
    b->Collection = std::static_pointer_cast<const Collection>(adapter->GetItems()[2]);
    a->OnClick();
    b->OnClick();
    // A second toggle would have flipped the flag back to true, so false proves that the tap on B
    // was ignored although B is another cover.
    EXPECT_FALSE(ContinousContentListView::IsCollabsed) << "only the first tap toggled";
    // Long enough for both the tap block and the expansion to end, so the next tap counts and
    // collapses the list.
    runtime->StepFor(0.6, 1.0 / 60);
    b->OnClick();
    EXPECT_TRUE(ContinousContentListView::IsCollabsed);
}

TEST_F(HomeList, WhileCollapsedBothStickyHeadersStayHidden) {
    // Both headers start out active, so finding them inactive later shows that the sticky header
    // component hid them.
    CollectionCoverView* active = MakeCover("ActiveHeader");
    CollectionCoverView* expected = MakeCover("ExpectedHeader");
    auto* header = list->object().AddComponent<VelmoroHierarchyStickyHeader>();
    header->ActiveHeader.Reset(active);
    header->ExpectedHeader.Reset(expected);
    Load();
    Step(2);
    EXPECT_FALSE(active->object().activeSelf());
    EXPECT_FALSE(expected->object().activeSelf());
}

TEST_F(HomeList, ALanguageChangeMarkedWhileTheListWasAwayIsAppliedWhenItIsShownAgain) {
    // Marked before the data load: the load cleans by the setting stored now, which honours it.
    ContinousContentListView::ShouldUpdateLanguauge = true;
    Load();
    EXPECT_FALSE(ContinousContentListView::ShouldUpdateLanguauge);
    EXPECT_EQ(ShownIDs(), (std::vector<int>{30, 0, 20, 0, 11, 10}));

    // Changed while something covered the list: nothing moves until it is shown again.
    list->object().SetActive(false);
    Velmoro::Engine::Ver_2::CatalogueHooks::Current().GetContentLanguage = [] { return Language::English; };
    ContinousContentListView::ShouldUpdateLanguauge = true;
    // The flag alone changes nothing while the list is inactive; the work is done when the list is
    // activated.
    EXPECT_EQ(ShownIDs(), (std::vector<int>{30, 0, 20, 0, 11, 10}));
    list->object().SetActive(true);
    Step(1);
    EXPECT_FALSE(ContinousContentListView::ShouldUpdateLanguauge);
    EXPECT_EQ(ShownIDs(), (std::vector<int>{30}));
    // Content 6 and its collection 30 are what English leaves.
    EXPECT_EQ(ContinousContentListView::CleanedEntities.size(), 2u);

    // Shown again with nothing marked: the list stays as it is.
    Velmoro::Engine::Ver_2::CatalogueHooks::Current().GetContentLanguage = [] { return Language::Arabic; };
    list->object().SetActive(false);
    list->object().SetActive(true);
    // The hook says Arabic again, but without the flag the list keeps its English result: the mark
    // triggers the cleaning, not a comparison of languages.
    EXPECT_EQ(ShownIDs(), (std::vector<int>{30}));
}

TEST_F(HomeList, AShortFilterResultSitsWhereTheInterfaceLanguageIsRead) {
    Velmoro::Engine::Filter::Favorite::MakeFavorite(4);
    Load();
    auto* canvas = platform::ui::CanvasOf(list->object());
    ASSERT_NE(canvas, nullptr);
    const platform::Rect view = canvas->ScreenRectOf(*list->object().rectTransform());
    for (const char* language : {"Arabic", "English"}) {
        SCOPED_TRACE(language);
        platform::text::Localization::Shared().SetCurrentLanguage(language);
        // Leaves the Favorites mode of the previous round, so each language gets a fresh switch to
        // the short result. The 40 frames let the scroll to the stories finish first.
        list->Filter(std::make_shared<Category>(CategoryType::Story)); // back to the catalogue first
        Step(40);
        list->Filter(std::make_shared<Velmoro::Engine::Filter::Favorite>());
        Step(3);
        ASSERT_EQ(ShownIDs(), (std::vector<int>{4}));
        auto* holder = adapter->HolderOfItemIfVisible(0);
        ASSERT_NE(holder, nullptr);
        const platform::Rect row = canvas->ScreenRectOf(*holder->Root()->rectTransform());
        // Guards the edge checks below: a row as wide as the list would touch both sides and prove
        // nothing about alignment.
        ASSERT_LT(row.width, view.width - 100) << "one row is shorter than the list";
        // For a look by eye under the test's build folder.
        std::filesystem::create_directories("screenshots");
        ASSERT_TRUE(runtime->GetSystem<platform::RenderSystem>()->SaveScreenshot(
            std::string("screenshots/HomeList-OneFavourite-") + language + ".png"));
        if (std::string(language) == "Arabic") {
            // Arabic is read from the right, so the single row must touch the right edge; in
            // English it must touch the left one.
            EXPECT_NEAR(row.xMax(), view.xMax(), 1.0f);
        } else {
            EXPECT_NEAR(row.xMin(), view.xMin(), 1.0f);
        }
        // The catalogue, longer than the screen, still fills it from its start.
        list->Filter(std::make_shared<Category>(CategoryType::Story));
        Step(40);
        // The shift that aligns a short result must not stay behind: with the long catalogue, the
        // first item is back at the plain start padding.
        EXPECT_NEAR(adapter->ItemOffset(0), adapter->paddingStart, 0.01f);
    }
    // The localization is shared by the whole process, so the language chosen here is cleared for
    // later tests.
    platform::text::Localization::Shared().Clear();
}
