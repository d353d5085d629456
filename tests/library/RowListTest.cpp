// The row list and the cover packer: covers packed into rows and groups on a tablet, each under
// the packer on a phone; the row list's entities handed to its two rows in turn, its empty states,
// and the rows' reversed cells and sizes.
#include "LibraryTestSupport.h"

#include "app/library/filters/Favorite.h"
#include "app/library/home/HomeChrome.h"
#include "app/library/home/RowList.h"
#include "platform/core/Runtime.h"

#include <memory>

using namespace librarytest;
using platform::Object;
using Size = Content::CoverSizeType;

namespace {

class RowList : public LibraryTest {
protected:
    // The base fixture goes first, so the data directory and the settings are in place when the
    // runtime is built.
    void SetUp() override {
        LibraryTest::SetUp();
        runtime = std::make_unique<platform::Runtime>(platform::RuntimeOptions{true, false});
    }
    void TearDown() override {
        // The runtime goes before the base state, the reverse of SetUp. The filter and the scroll
        // position are static and would otherwise reach the next test.
        runtime.reset();
        MainPageFilterFlag::filter.reset();
        ContentListView::ParentsLayoutScrollPosition.reset();
        LibraryTest::TearDown();
    }
    // A tablet of 15 inches or a phone of 2.
    static void Device(bool tablet) { platform::Screen::SetSize(1536, 2048, tablet ? 170.0f : 1280.0f); }
    std::unique_ptr<platform::Runtime> runtime;
};

TEST_F(RowList, TheTabletPackerFillsRowsOfTwoSlotsInGroupsOfTwoRows) {
    // A screen of 1536 by 2048 has a diagonal of 2560 pixels, so 170 dots per inch give about 15
    // inches and 1280 give 2.
    Device(true);
    auto* packer = Object::Create("Packer", nullptr, true)->AddComponent<ContentListLayout>();
    std::vector<Object*> covers;
    // With two slots to a row and two rows to a group, covers 0 and 1 share a row, 2 and 3 fill
    // the next, and 4 opens the second group.
    for (int i = 0; i < 5; ++i) covers.push_back(packer->AddNewCover(Size::Square));
    auto rowOf = [](Object* cover) { return cover->parent(); };
    EXPECT_EQ(rowOf(covers[0]), rowOf(covers[1])) << "two squares fill the first row";
    EXPECT_NE(rowOf(covers[2]), rowOf(covers[1]));
    EXPECT_EQ(rowOf(covers[2])->parent(), rowOf(covers[0])->parent()) << "the second row in the same group";
    EXPECT_EQ(rowOf(covers[3]), rowOf(covers[2]));
    EXPECT_NE(rowOf(covers[4])->parent(), rowOf(covers[0])->parent()) << "the fifth starts a new group";
    EXPECT_EQ(rowOf(covers[0])->name(), "row");
    EXPECT_EQ(rowOf(covers[0])->parent()->name(), "Group");
    // Two squares of 487 leave 50 of the 1024 that a landscape cover spans.
    EXPECT_EQ(covers[0]->rectTransform()->sizeDelta, (platform::Vector2{487, 462}));

    // A landscape cover needs two slots: with only one free it opens a new row.
    auto* other = Object::Create("Other", nullptr, true)->AddComponent<ContentListLayout>();
    Object* square = other->AddNewCover(Size::Square);
    Object* wide = other->AddNewCover(Size::Landscape);
    EXPECT_NE(wide->parent(), square->parent());
    EXPECT_EQ(wide->rectTransform()->sizeDelta, (platform::Vector2{1024, 462}));
    Object* portrait = other->AddNewCover(Size::Portrait);
    EXPECT_EQ(portrait->parent(), &other->object()) << "a portrait cover takes no slot";
}

TEST_F(RowList, OnAPhoneEveryCoverGoesUnderThePackerAtTwiceTheSize) {
    Device(false);
    auto* packer = Object::Create("Packer", nullptr, true)->AddComponent<ContentListLayout>();
    for (Size s : {Size::Square, Size::Landscape, Size::Portrait}) {
        Object* cover = packer->AddNewCover(s);
        // No row or group object stands between cover and packer here, which is why the packer's
        // rows stay empty.
        EXPECT_EQ(cover->parent(), &packer->object());
        EXPECT_EQ(cover->rectTransform()->sizeDelta, ContentListLayout::CoverSize(s, 512, 50, false) * 2.0f);
    }
    EXPECT_TRUE(packer->rows.empty());
}

TEST_F(RowList, TheRowListHandsItsEntitiesToBothRowsInTurnAndShowsItsEmptyStates) {
    Object* root = Object::Create("RowList", nullptr, true);
    // The tree stays inactive while the rows and the empty state are attached, so the view becomes
    // active with its references already set.
    root->SetActive(false);
    auto* view = root->AddComponent<ContentListView>();
    ContentListRow* rows[2];
    for (int i = 0; i < 2; ++i) {
        rows[i] = Object::Create("Row" + std::to_string(i), root, true)->AddComponent<ContentListRow>();
        view->ParentsLayout[static_cast<size_t>(i)].Reset(rows[i]);
    }
    Object* fav = Object::Create("Fav", root, true);
    view->FavEmptyState.Reset(fav);
    root->SetActive(true);
    ASSERT_TRUE(ContentListView::ParentsLayoutScrollPosition);

    // Nothing before Init: a filter request ends at once.
    view->Filter(std::make_shared<Category>(CategoryType::Story));
    EXPECT_TRUE(rows[0]->List.empty());

    auto collection = MakeCollection(10, CategoryType::Story, {1, 2});
    // The song is there to be filtered out. The collection shows that AllContent takes contents
    // alone, and that its own 1 and 2 are not added a second time.
    view->Init({MakeContent(1), collection, MakeContent(2), MakeContent(3, CategoryType::Song), MakeContent(4)});
    ASSERT_TRUE(view->AllContent);
    EXPECT_EQ(IDs(*view->AllContent), (std::vector<int>{1, 2, 3, 4}));

    view->Filter(std::make_shared<Category>(CategoryType::Story));
    // Without song 3 the order is 1, 10, 2, 4. Dealt in turn, 1 and 2 go to the first row, 10 and
    // 4 to the second.
    std::vector<int> row0, row1;
    for (auto& e : rows[0]->List) row0.push_back(e->ID);
    for (auto& e : rows[1]->List) row1.push_back(e->ID);
    EXPECT_EQ(row0, (std::vector<int>{1, 2})) << "stories and the collection, handed out in turn";
    EXPECT_EQ(row1, (std::vector<int>{10, 4}));
    // The list itself stays 1, 2; the reversal happens on lookup, so cell 0 gives the last entry.
    EXPECT_EQ(rows[0]->EntityAt(0)->ID, 2) << "a row runs in reverse";
    // A collection spans 1024 even with the flag off; a single content does so with it on.
    EXPECT_FLOAT_EQ(ContentListRow::CellSize(*collection, false), 1024);
    EXPECT_FLOAT_EQ(ContentListRow::CellSize(*MakeContent(1), true), 1024);

    // Hidden first, so that finding it active afterwards proves the filter showed it.
    fav->SetActive(false);
    view->Filter(std::make_shared<Velmoro::Engine::Filter::Favorite>());
    EXPECT_TRUE(rows[0]->List.empty() && rows[1]->List.empty());
    EXPECT_TRUE(fav->activeSelf()) << "no favourites yet";
    EXPECT_FLOAT_EQ(rows[0]->Position(), 1);
}

} // namespace
