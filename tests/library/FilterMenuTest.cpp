// The filter buttons and the menu that shows which one is selected, over a home list that has
// had its (empty) data load.
#include "app/library/home/ContinousContentListView.h"
#include "app/library/home/FilterBy.h"
#include "app/library/home/FilterMenu.h"
#include "app/library/list/BasicVelmoroContentList.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Label.h"
#include "platform/ui/Widgets.h"
#include "tests/library/LibraryTestSupport.h"

using namespace librarytest;

namespace {

// Drives filter buttons by real presses and checks three things that must agree: the filter the
// list announces through OnUpdateFilter, the button name kept in the static FilterMenu::name, and
// each button's on/off state. SetUp builds the list and a listener that records announcements in
// received; a test then makes a menu and steps the runtime once before reading it. Static state
// outlives a runtime, so it is cleared both before and after a test.
class FilterButtons : public LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        FilterMenu::name.clear();
        ContinousContentListView::Reset();
        auto* listObject = platform::Object::Create("HomeList", nullptr, true);
        listObject->AddComponent<BasicVelmoroContentList>();
        list = listObject->AddComponent<ContinousContentListView>();
        // Attached before OnDataLoaded, so a filter announced by the load would be recorded too.
        // The first test expects exactly two entries after two presses, which also proves that
        // neither the load nor a menu with no remembered name announces one.
        list->OnUpdateFilter.AddListener([this](ContinousContentListView::FilterPtr f) { received.push_back(f); });
        list->OnDataLoaded({}, {});
    }
    void TearDown() override {
        FilterMenu::name.clear();
        // The scene objects go first, while the fixture members captured by the listener still
        // exist; the list's static state is reset after them.
        runtime.reset();
        ContinousContentListView::Reset();
        LibraryTest::TearDown();
    }
    // A menu of a category button and a favourites button, each with its label.
    FilterMenu* MakeMenu() {
        auto* menu = platform::Object::Create("Menu", nullptr, true);
        AddButton<FilterByCategory>(*menu, "Stories");
        AddButton<FilterByFavorite>(*menu, "Favorites");
        // Added last, so both buttons already hang under the menu when FilterMenu arrives.
        return menu->AddComponent<FilterMenu>();
    }
    template <typename B> B* AddButton(platform::Object& menu, const char* name) {
        // The object's name is the button's identity: selecting this button puts exactly this text
        // into FilterMenu::name.
        auto* o = platform::Object::Create(name, &menu, true);
        platform::Object::Create("Label", o, true)->AddComponent<platform::ui::Label>();
        o->AddComponent<platform::ui::Button>();
        o->AddComponent<SelectionFilter>();
        return o->AddComponent<B>();
    }
    static platform::Color LabelColour(platform::Object& menu, const char* button) {
        return menu.Find(button)->GetComponentInChildren<platform::ui::Label>()->color;
    }

    std::unique_ptr<platform::Runtime> runtime =
        std::make_unique<platform::Runtime>(platform::RuntimeOptions{true, false});
    // Belongs to the scene, so it dangles once TearDown has reset the runtime.
    ContinousContentListView* list = nullptr;
    std::vector<ContinousContentListView::FilterPtr> received;
};

} // namespace

TEST_F(FilterButtons, ClickingTheSameButtonTwiceHandsTheSameFilterAndSelectsIt) {
    FilterMenu* menu = MakeMenu();
    runtime->Step(1.0 / 60);
    auto* favourites = menu->object().Find("Favorites");
    int filtered = 0;
    favourites->GetComponent<FilterByFavorite>()->OnFilter.AddListener([&] { ++filtered; });
    favourites->GetComponent<platform::ui::Button>()->Press();
    favourites->GetComponent<platform::ui::Button>()->Press();
    ASSERT_EQ(received.size(), 2u);
    // The pointers are compared, not the contents: a button must keep one filter object, because
    // scroll positions are remembered per filter.
    EXPECT_EQ(received[0], received[1]);
    EXPECT_TRUE(dynamic_cast<const Velmoro::Engine::Filter::Favorite*>(received[0].get()));
    EXPECT_EQ(filtered, 2);
    EXPECT_EQ(FilterMenu::name, "Favorites");
    EXPECT_TRUE(favourites->GetComponent<SelectionFilter>()->IsOn());
    EXPECT_EQ(LabelColour(menu->object(), "Favorites"), SelectionFilter().OnTextColor);
    EXPECT_EQ(LabelColour(menu->object(), "Stories"), SelectionFilter().OffTextColor);

    FilterBy::SetSelectionMenuOff(); // as asking a collection filter does
    EXPECT_TRUE(FilterMenu::name.empty());
    EXPECT_FALSE(favourites->GetComponent<SelectionFilter>()->IsOn());
    EXPECT_FALSE(menu->DefaultFilter);
}

TEST_F(FilterButtons, TheRememberedButtonIsSelectedNextTimeAndOnlyANonCategoryOneFilters) {
    // Both remembered buttons come up selected, but "Favorites" announces its filter once while
    // "Stories" announces none.
    struct Case {
        const char* remembered;
        size_t filtersRun;
    } cases[] = {{"Favorites", 1}, {"Stories", 0}};
    for (const Case& k : cases) {
        received.clear();
        // Set before the menu exists, since the menu picks the name up as it starts.
        FilterMenu::name = k.remembered;
        FilterMenu* menu = MakeMenu();
        runtime->Step(1.0 / 60);
        EXPECT_TRUE(menu->object().Find(k.remembered)->GetComponent<SelectionFilter>()->IsOn()) << k.remembered;
        EXPECT_EQ(FilterMenu::name, k.remembered);
        EXPECT_EQ(received.size(), k.filtersRun) << k.remembered;
        // The step lets the destruction finish, so two menus never answer to the same static name
        // in the next round.
        platform::Object::Destroy(&menu->object());
        runtime->Step(1.0 / 60);
    }
}
