// The library's filters, the filter runner with its scroll memory, and the favourites store.
#include "app/catalogue/Downloader.h"
#include "app/foundation/settings/FilterAge.h"
#include "app/library/covers/BaseContentView.h"
#include "app/library/covers/FavoriteBtn.h"
#include "app/library/filters/Favorite.h"
#include "app/library/filters/FilterDownloaded.h"
#include "app/library/filters/FilterNull.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Widgets.h"
#include "tests/library/LibraryTestSupport.h"

#include <functional>
#include <set>

using namespace librarytest;
using namespace Velmoro::Engine::Filter;
using AgeGroup = FilterAge::AgeGroup;

namespace {

// Checks what a filter decides (which contents stay, whether collections show, whether it imposes
// an order) and how FilterMaster::Filter gathers those answers. One form returns only the list,
// another also writes the two flags, and the one taking a shared pointer exchanges scroll
// positions as well. FilterSeams functions replace the real cache and download queue, so a test
// states which ids are stored or queued. Favourites go through the preference store, and the last
// test ties them to the heart on a cover.
class Filters : public LibraryTest {};

ContentPtr WithAge(int id, AgeGroup group) {
    auto c = std::const_pointer_cast<Content>(MakeContent(id));
    // All leaves the content as MakeContent built it, without an age filter of its own.
    if (group != AgeGroup::All) c->AgeGroup = std::make_shared<FilterAge>(group);
    return c;
}

} // namespace

TEST_F(Filters, EachFilterKeepsShowsAndOrdersAsItsRowOfTheTableSays) {
    auto hidden = std::const_pointer_cast<Content>(MakeContent(2));
    // Content 2 tells FilterHomeListing from FilterNull: the first drops it, the second keeps it.
    hidden->IsHomeListing = false;
    // The Toddler row keeps 4 and drops 5, and also keeps 1, 2 and 3, which were given no age
    // group here: a content without one passes the age filter.
    const std::vector<ContentPtr> all{MakeContent(1), hidden, MakeContent(3), WithAge(4, AgeGroup::Toddler),
                                      WithAge(5, AgeGroup::School)};
    Favorite::MakeFavorite(3);
    // Contents 1 and 5 have their archives; 4 is queued.
    FilterSeams::Current().IsCached = [](const Content& c) { return c.ID == 1 || c.ID == 5; };
    FilterSeams::Current().IsStoryDownloading = [](const Content& c) { return c.ID == 4; };

    // The kept ids are compared in order, not as a set. With queued contents included, the input
    // order 1, 4, 5 becomes 4, 1, 5, because 4 is still on its way and goes ahead of the stored
    // ones.
    struct Row {
        const char* name;
        std::shared_ptr<IFilter> filter;
        std::vector<int> kept;
        bool showCollection;
        bool forced;
    } rows[] = {
        {"FilterNull", std::make_shared<FilterNull>(), {1, 2, 3, 4, 5}, true, false},
        {"FilterHomeListing", std::make_shared<FilterHomeListing>(), {1, 3, 4, 5}, true, false},
        {"Favorite", std::make_shared<Favorite>(), {3}, false, false},
        {"FilterAge Toddler", std::make_shared<FilterAge>(AgeGroup::Toddler), {1, 2, 3, 4}, false, false},
        {"FilterAge All", std::make_shared<FilterAge>(AgeGroup::All), {1, 2, 3, 4, 5}, false, false},
        {"FilterAvailable", std::make_shared<FilterAvailable>(), {1, 2, 3, 4, 5}, false, false},
        // Not-stored first, then stored, each in input order.
        {"FilterDownloaded", std::make_shared<FilterDownloaded>(false), {1, 5}, false, true},
        {"FilterDownloaded+queued", std::make_shared<FilterDownloaded>(true), {4, 1, 5}, false, true},
    };
    for (const Row& row : rows) {
        // Each flag starts as the opposite of the expected answer, so the check passes only if
        // Filter really writes it.
        bool show = !row.showCollection, forced = !row.forced;
        EXPECT_EQ(IDs(FilterMaster::Filter(*row.filter, all, show, forced)), row.kept) << row.name;
        EXPECT_EQ(show, row.showCollection) << row.name;
        EXPECT_EQ(forced, row.forced) << row.name;
        EXPECT_EQ(IDs(FilterMaster::Filter(*row.filter, all)).size(), row.kept.size()) << row.name;
    }
}

TEST_F(Filters, AnEmptyListStillAsksTheFilterForItsAnswers) {
    struct Asked : IFilter {
        // Mutable because the interface's methods are const; each answer counts itself and then
        // returns true.
        mutable int shown = 0, sorted = 0;
        bool IsIncluded(const Content&) const override { return true; }
        bool ShowCollection() const override { return ++shown, true; }
        bool ForceSorting(std::vector<ContentPtr>&) const override { return ++sorted, true; }
    } asked;
    bool show = false, forced = false;
    EXPECT_TRUE(FilterMaster::Filter(asked, {}, show, forced).empty());
    EXPECT_TRUE(show && forced);
    // Both flags turned true, so each question was asked at least once; a sum of 2 therefore means
    // exactly once each.
    EXPECT_EQ(asked.shown + asked.sorted, 2);
}

TEST_F(Filters, StoredContentsAreTheArchivesAndSavedVideosAndQueuedOnesOnlyWhenAsked) {
    auto video = std::const_pointer_cast<Content>(MakeContent(7, CategoryType::VideoStream));
    const auto queued = MakeContent(8);
    // Nothing is cached, so content 8 can be included only through its place in the queue.
    FilterSeams::Current().IsCached = [](const Content&) { return false; };
    FilterSeams::Current().IsStoryDownloading = [](const Content& c) { return c.ID == 8; };
    EXPECT_FALSE(FilterDownloaded(false).IsIncluded(*queued));
    EXPECT_TRUE(FilterDownloaded(true).IsIncluded(*queued));
    EXPECT_TRUE(FilterDownloaded(true).IncludeDownloading());
    EXPECT_FALSE(FilterDownloaded(false).IsIncluded(*video));
    // A streamed video counts as stored by its saved file, named by its 8-digit id.
    platform::testing::WriteFile(data.Path() / "Songs" / "00000007", "video");
    Downloader::persistentDataPath = data.Str();
    EXPECT_TRUE(FilterDownloaded(false).IsIncluded(*video));
    // A static path, cleared so that later tests don't look for saved videos in this test's
    // folder.
    Downloader::persistentDataPath.clear();
}

TEST_F(Filters, ScrollPositionsAreExchangedPerFilterAndNeverByAReusedAddress) {
    auto a = std::make_shared<FilterNull>();
    auto b = std::make_shared<Favorite>();
    // Works both ways: on entry it holds where the rows stand under the current filter, on return
    // where they should stand under the new one.
    FilterMaster::Positions positions{0.3f, 0.4f};
    bool show = false, forced = false;

    FilterMaster::Filter(a, {}, show, forced, positions);
    EXPECT_EQ(positions, (FilterMaster::Positions{1, 1})) << "a filter never seen starts at the start";
    EXPECT_TRUE(FilterMaster::ScrollPositions->empty()) << "nothing was current before";

    positions = {0.25f, 0.75f}; // where the rows stood under A
    // Stores 0.25, 0.75 under A, the filter being left, then answers 1, 1 because B has no entry
    // yet.
    FilterMaster::Filter(b, {}, show, forced, positions);
    EXPECT_EQ(positions, (FilterMaster::Positions{1, 1}));
    EXPECT_EQ(FilterMaster::PreviousFiler.lock(), a);

    positions = {0.5f, 0.5f};
    FilterMaster::Filter(a, {}, show, forced, positions);
    EXPECT_EQ(positions, (FilterMaster::Positions{0.25f, 0.75f})) << "A's positions as they stood when B came";
    EXPECT_EQ(FilterMaster::CurrentFilter.lock(), a);

    // The row list's one-shot value wins once.
    FilterMaster::internalLastScrollPostions = FilterMaster::Positions{0.1f, 0.2f};
    // B already has 0.5, 0.5 stored from the previous switch, so getting 0.1, 0.2 shows that the
    // one-shot value takes precedence; it is then emptied.
    FilterMaster::Filter(b, {}, show, forced, positions);
    EXPECT_EQ(positions, (FilterMaster::Positions{0.1f, 0.2f}));
    EXPECT_FALSE(FilterMaster::internalLastScrollPostions);

    // A new filter made where a dead one lived is a new filter: it starts at 1, 1.
    std::set<std::uint64_t> seen{a->FilterId(), b->FilterId()};
    // A is released before C is made, which lets the allocator hand out the same address. The ids
    // were copied beforehand, and FilterMaster holds the filters weakly, so nothing keeps A alive.
    a.reset();
    auto c = std::make_shared<FilterNull>();
    EXPECT_FALSE(seen.count(c->FilterId()));
    FilterMaster::Filter(c, {}, show, forced, positions);
    EXPECT_EQ(positions, (FilterMaster::Positions{1, 1}));
}

TEST_F(Filters, FavouritesPersistAndAnUnsetOneIsNotAFavourite) {
    EXPECT_FALSE(Favorite::IsFavorite(42));
    Favorite::MakeFavorite(*MakeContent(42));
    // Content 43 was never a favourite; the call still writes a false value, so its key exists
    // afterwards.
    Favorite::UnFavorite(43);
    platform::storage::Preferences::Close(); // as after a restart
    EXPECT_TRUE(Favorite::IsFavorite(42));
    EXPECT_TRUE(Favorite::IsFavorite(*MakeContent(42)));
    EXPECT_FALSE(Favorite::IsFavorite(43));
    EXPECT_TRUE(platform::storage::Preferences::HasKey("bool_Player1_IsFavorite_43")) << "stored explicitly";
    Favorite::UnFavorite(*MakeContent(42));
    EXPECT_FALSE(Favorite::IsFavorite(42));
}

TEST_F(Filters, TheHeartShowsTheBoundContentsFlagQuietlyAndStoresTaps) {
    platform::Runtime runtime{{true, false}};
    auto* cover = platform::Object::Create("Cover", nullptr, true)->AddComponent<BaseContentView>();
    auto* heart = platform::Object::Create("Heart", &cover->object(), true);
    auto* toggle = heart->AddComponent<platform::ui::Toggle>();
    auto* button = heart->AddComponent<FavoriteBtn>();
    int notified = 0;
    toggle->onValueChanged.AddListener([&](bool) { ++notified; });
    // Lets the heart start before the cover is given a content.
    runtime.Step(1.0 / 60);

    Favorite::MakeFavorite(5);
    cover->SetContent(MakeContent(5));
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(button->id, 5);
    // Content 6 has no stored flag, so the heart must go off rather than keep the state of content
    // 5.
    cover->SetContent(MakeContent(6)); // the row recycled for another content
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(notified, 0) << "binding never counts as a tap (no sound)";

    // From here a change is written under the id bound last, 6; content 5 keeps its own flag.
    toggle->SetIsOn(true); // the child's tap
    EXPECT_TRUE(Favorite::IsFavorite(6));
    toggle->SetIsOn(false);
    EXPECT_FALSE(Favorite::IsFavorite(6));
    EXPECT_TRUE(Favorite::IsFavorite(5));
}
