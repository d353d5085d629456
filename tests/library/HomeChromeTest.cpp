// The home chrome: the background following the category in view, the top menu, the search button
// and panel, the page filter, and a tag search raising the search score and the badge splash.
#include "LibraryTestSupport.h"
#include "ProgressTestSupport.h"

#include "app/catalogue/DownloadsNotifications.h"
#include "app/foundation/actions/CallableFunc.h"
#include "app/foundation/settings/ContentLanguageMaster.h"
#include "app/foundation/text/ArabicFix.h"
#include "app/library/home/ContinousContentListView.h"
#include "app/library/home/FilterBy.h"
#include "app/library/home/FilterMenu.h"
#include "app/library/home/HomeChrome.h"
#include "app/library/home/TagChips.h"
#include "app/library/progress/BadgesMaster.h"
#include "app/library/progress/EventsMaster.h"
#include "app/model/Tag.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Widgets.h"

#include <memory>
#include <string>

using namespace librarytest;
using platform::Object;

namespace {

// Builds pieces of the home page by hand, wires their references and checks how they react to
// announced filters, presses and calls. The list's OnUpdateFilter is the hub for the background
// and the filter menu: invoking it is enough to move colour, sound and selection. The search tests
// go through SearchPanel, whose icons and title SearchScene sets up. Objects whose components need
// settings or references first are created inactive, filled in and then activated, and tests step
// the runtime where a result takes time.
Object* Child(Object* parent, const std::string& name, bool active = true) {
    Object* o = Object::Create(name, parent, true);
    o->SetActive(active);
    return o;
}

class HomeChrome : public LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        runtime = std::make_unique<platform::Runtime>(platform::RuntimeOptions{true, true});
        root = Object::Create("Home", nullptr, true);
        // Made first, so that later components have a list to listen to.
        list = Child(root, "HomeList")->AddComponent<ContinousContentListView>();
    }
    void TearDown() override {
        // Destroys the scene, and with it root and list, before the static leftovers are released.
        runtime.reset();
        platform::AudioMixer::ReleaseKept();
        ContinousContentListView::Reset();
        // Init leaves a page filter alone once one is set, so a leftover would stop the next
        // test's button from supplying its own.
        MainPageFilterFlag::filter.reset();
        LibraryTest::TearDown();
    }
    // Fixed frames of 1/30 second: half a second is about 15 frames, however fast the machine is.
    void StepFor(double seconds) { runtime->StepFor(seconds, 1.0 / 30); }

    std::unique_ptr<platform::Runtime> runtime;
    Object* root = nullptr;
    ContinousContentListView* list = nullptr;
};

// A sound with a clip of its own, played by its PlayAudio action.
Velmoro::Engine::Ver15::PlayAudio* Sound(Object* parent, const std::string& name) {
    // Inactive until playOnAwake is off and the clip is in place; otherwise the source could wake
    // with its default settings.
    Object* o = Child(parent, name, false);
    auto* source = o->AddComponent<platform::AudioSource>();
    source->playOnAwake = false;
    source->clip = platform::AudioClip::Create(name, 44100, 1, 22050);
    auto* play = o->AddComponent<Velmoro::Engine::Ver15::PlayAudio>();
    o->SetActive(true);
    return play;
}

TEST_F(HomeChrome, TheBackgroundTakesTheColourAndSoundOfTheCategoryInView) {
    // The filter menu with a button per category.
    Object* menuObject = Child(root, "FilterMenu", false);
    menuObject->AddComponent<FilterMenu>();
    std::map<CategoryType, SelectionFilter*> buttons;
    for (CategoryType c : {CategoryType::Story, CategoryType::Song, CategoryType::Activity}) {
        Object* b = Child(menuObject, platform::EnumToName(c));
        b->AddComponent<platform::ui::Image>();
        buttons[c] = b->AddComponent<SelectionFilter>();
        // The category is set while the menu is still inactive, so it is known before the buttons
        // wake.
        b->AddComponent<FilterByCategory>()->Category = c;
    }
    menuObject->SetActive(true);

    Object* backgroundObject = Child(root, "Background", false);
    auto* image = backgroundObject->AddComponent<platform::ui::Image>();
    const platform::Color start{1, 1, 1, 1};
    image->color = start;
    auto* background = backgroundObject->AddComponent<MainContainerBackground>();
    // Given before activation, so the background has its list when it wakes.
    background->ListView.Reset(list);
    auto* stories = Sound(backgroundObject, "StoriesAudio");
    auto* songs = Sound(backgroundObject, "SongsAudio");
    auto* games = Sound(backgroundObject, "GamesAudio");
    background->StoriesAudio.Reset(stories);
    background->SongsAudio.Reset(songs);
    background->GamesAudio.Reset(games);
    backgroundObject->SetActive(true);

    auto playing = [](Velmoro::Engine::Ver15::PlayAudio* p) {
        return p->GetComponent<platform::AudioSource>()->isPlaying();
    };
    // Channels are bytes divided by 255, for example 172 / 255 = 0.675 for the red of Song. The
    // last check uses exact equality, so the fade has to end on the target itself and not merely
    // near it.
    const struct {
        CategoryType category;
        platform::Color colour;
        Velmoro::Engine::Ver15::PlayAudio* sound;
    } cases[] = {
        {CategoryType::Song, {172 / 255.0f, 228 / 255.0f, 236 / 255.0f, 1}, songs},
        {CategoryType::Activity, {207 / 255.0f, 219 / 255.0f, 86 / 255.0f, 1}, games},
        {CategoryType::Story, {236 / 255.0f, 164 / 255.0f, 68 / 255.0f, 1}, stories},
    };
    platform::Color before = image->color;
    for (const auto& c : cases) {
        SCOPED_TRACE(platform::EnumToName(c.category));
        // Silences the sound of the previous case, so whatever plays afterwards was started by
        // this announcement.
        for (auto* s : {stories, songs, games}) s->GetComponent<platform::AudioSource>()->Stop();
        // No button is pressed: the selection must follow the list's announcement alone.
        list->OnUpdateFilter.Invoke(std::make_shared<Category>(c.category));
        EXPECT_TRUE(buttons[c.category]->IsOn());
        for (const auto& [other, button] : buttons) {
            if (other != c.category) {
                EXPECT_FALSE(button->IsOn());
            }
        }
        EXPECT_TRUE(playing(c.sound));
        for (auto* s : {stories, songs, games}) {
            if (s != c.sound) {
                EXPECT_FALSE(playing(s));
            }
        }
        // About halfway through the one-second fade, the colour must equal neither end.
        StepFor(0.5);
        EXPECT_NE(image->color, before) << "on its way";
        EXPECT_NE(image->color, c.colour);
        // Brings the total to 1.1 seconds, just past the end of the fade.
        StepFor(0.6);
        EXPECT_EQ(image->color, c.colour) << "there after 1 second";
        // The next fade starts from here: Song from white, Activity from Song's colour, Story from
        // Activity's.
        before = image->color;
    }

    // A collection, a tag or any filter other than exactly a category leaves it alone.
    for (auto* s : {stories, songs, games}) s->GetComponent<platform::AudioSource>()->Stop();
    // Three near misses: a collection that carries the Song category without being a Category
    // filter, a tag, and a Category whose value is None.
    list->OnUpdateFilter.Invoke(MakeCollection(10, CategoryType::Song, {1}));
    list->OnUpdateFilter.Invoke(std::make_shared<Velmoro::Engine::Tags::Tag>(3));
    list->OnUpdateFilter.Invoke(std::make_shared<Category>(CategoryType::None));
    // Longer than a whole fade, so one started by mistake would have changed the colour by now.
    StepFor(1.2);
    EXPECT_EQ(image->color, before);
    for (auto* s : {stories, songs, games}) EXPECT_FALSE(playing(s));
}

TEST_F(HomeChrome, TheTopMenuSwapsItsButtons) {
    auto* panel = root->AddComponent<MainPagePanel>();
    Object* menu = Child(root, "Menu");
    Object* search = Child(root, "Search");
    Object* share = Child(root, "Share");
    // Both back buttons start hidden, so the checks below see them really being switched on.
    Object* backToMenu = Child(root, "BackToMenu", false);
    Object* backToAll = Child(root, "BackToFilterNull", false);
    panel->Menu.Reset(menu), panel->SearchIcon.Reset(search), panel->Share.Reset(share);
    panel->BackToMenu.Reset(backToMenu), panel->BackToFilterNull.Reset(backToAll);

    panel->HideTopMenu();
    EXPECT_FALSE(menu->activeSelf() || search->activeSelf() || share->activeSelf());
    EXPECT_TRUE(backToMenu->activeSelf());
    panel->ShowMenu();
    EXPECT_TRUE(menu->activeSelf() && search->activeSelf() && share->activeSelf());
    EXPECT_FALSE(backToMenu->activeSelf());
    // ShowMenu has just hidden this button, so it can be showing only because of this call.
    panel->ShowBackToMenu(true);
    EXPECT_TRUE(backToMenu->activeSelf());
    panel->ShowBackToFilterNull();
    EXPECT_TRUE(backToAll->activeSelf());
    panel->HideBackToFilterNull();
    EXPECT_FALSE(backToAll->activeSelf());
}

TEST_F(HomeChrome, TheSearchButtonIsOffForEnglishContent) {
    for (const char* language : {"Arabic", "All", "English"}) {
        SCOPED_TRACE(language);
        // Set before the button is created, because SearchButton applies the language when it
        // starts.
        ContentLanguageMaster::SetContentLanguage(language);
        Object* o = Child(root, "SearchIcon");
        auto* image = o->AddComponent<platform::ui::Image>();
        auto* button = o->AddComponent<platform::ui::Button>();
        o->AddComponent<SearchButton>();
        StepFor(0.05);
        const bool on = std::string(language) != "English";
        // Button and image are switched together: with English content the icon is neither
        // pressable nor drawn, though its object stays in place.
        EXPECT_EQ(button->enabled(), on);
        EXPECT_EQ(image->enabled(), on);
    }
}

TEST_F(HomeChrome, ThePageFilterTakesTheDefaultButtonsFilterOnce) {
    Object* o = Child(root, "Stories", false);
    auto* stories = o->AddComponent<FilterByCategory>();
    o->SetActive(true);
    auto* flag = root->AddComponent<MainPageFilterFlag>();
    flag->DefaultFilterBy.Reset(stories);
    flag->Init();
    ASSERT_TRUE(MainPageFilterFlag::filter);
    // Compares pointers: the page shares the very filter object of its default button.
    EXPECT_EQ(MainPageFilterFlag::filter, stories->PublicGetFilter());
    const auto kept = std::make_shared<Velmoro::Engine::Tags::Tag>(5);
    MainPageFilterFlag::filter = kept;
    // The second call finds a filter already set and must leave it, so a choice made earlier
    // survives a repeated Init.
    flag->Init();
    EXPECT_EQ(MainPageFilterFlag::filter, kept);
}

// An observer of the trash button's notification.
class TrashProbe : public platform::Component {
public:
    int updates = 0;
    void UpdateTrashIconState(const platform::Notification&) { ++updates; }
};

// The search panel's objects in the top bar and the page.
struct SearchScene {
    // Starts like a home page with search closed: share, search, filter menu and trash show, while
    // both back buttons and the page are hidden, which Shown would give as "1111000".
    explicit SearchScene(Object* root) {
        share = Child(root, "Share");
        search = Child(root, "Search");
        filters = Child(root, "FilterMenu");
        trash = Child(root, "Trash");
        backToSearch = Child(root, "BackToSearch", false);
        backToHome = Child(root, "BackToHome", false);
        title = Child(root, "TagTitle")->AddComponent<platform::ui::Label>();
        Object* page = Child(root, "SearchPanel", false);
        // Added to an inactive page, so the panel has to be findable and usable before it has ever
        // been shown.
        panel = page->AddComponent<SearchPanel>();
        panel->ShareIcon.Reset(share), panel->SearchIcon.Reset(search), panel->FilterMenu.Reset(filters);
        panel->TrashIcon.Reset(trash), panel->BackToSearch.Reset(backToSearch), panel->BackToHome.Reset(backToHome);
        panel->TagTitle.Reset(title);
    }
    // Which of share, search, filter menu, trash, back-to-search, back-to-home and the page show.
    std::string Shown() const {
        // One digit per object in the order of the loop, from each object's own active flag and
        // not its parents'. "0000100", for instance, means that only back-to-search is on.
        std::string s;
        for (Object* o : {share, search, filters, trash, backToSearch, backToHome, &panel->object()})
            s += o->activeSelf() ? '1' : '0';
        return s;
    }
    // Plain pointers to objects owned by the scene, valid only while the root given to the
    // constructor lives.
    Object *share, *search, *filters, *trash, *backToSearch, *backToHome;
    platform::ui::Label* title;
    SearchPanel* panel;
};

TEST_F(HomeChrome, TheSearchPanelOpensChoosesATagAndCloses) {
    SearchScene scene(root);
    auto* probe = root->AddComponent<TrashProbe>();
    platform::NotificationCenter::AddObserver(
        *probe, Velmoro::Engine::Ver15::DownloadModule::DownloadsNotifications::UpdateTrashIconState,
        &TrashProbe::UpdateTrashIconState);
    EXPECT_EQ(SearchPanel::Find(), scene.panel) << "found while hidden";

    // Some text to begin with, so that the empty title afterwards proves that Show clears it.
    scene.title->SetText("old");
    scene.panel->Show();
    // The four top-bar objects give way to back-to-home and the page.
    EXPECT_EQ(scene.Shown(), "0000011");
    EXPECT_EQ(scene.title->text(), "");

    Velmoro::Engine::Tags::Tag tag(12);
    tag.Title = "الحيوانات";
    // Choosing a tag closes the page but keeps the search going: the title becomes "# " and the
    // tag's name, shaped for Arabic display.
    scene.panel->HideToSearch(tag);
    EXPECT_EQ(scene.Shown(), "0000100") << "the search icon stays hidden; back-to-search shows";
    EXPECT_EQ(scene.title->text(), ArabicFix::Fix("# الحيوانات"));

    // Opened again from the tag header, so Hide is tested after back-to-search and a title have
    // been in use. Trash stays 0 because Show hid it and Hide only sends the notification.
    scene.panel->Show();
    scene.panel->Hide();
    EXPECT_EQ(scene.Shown(), "1110000") << "the trash icon is left to the trash button";
    EXPECT_EQ(scene.title->text(), "");
    // Counts the whole sequence: two Show calls, one HideToSearch and one Hide together send a
    // single update.
    EXPECT_EQ(probe->updates, 1);
    platform::NotificationCenter::Reset();
}

// A tag chip of the search page under the home's search panel.
class TagSearch : public ProgressTest {
protected:
    void SetUp() override {
        ProgressTest::SetUp();
        // Keeps the tag search offline, so its results cannot depend on a connection.
        platform::Settings::Set("networkReachable", false);
    }
};

TEST_F(TagSearch, ATagSearchRaisesTheSearchScoreShowsTheHeaderAndRunsTheBadgeSplash) {
    Object* root = Object::Create("Home", nullptr, true);
    SearchScene scene(root);
    // Opens the page first, as the chip is pressed from there; the press must then change
    // "0000011" into "0000100".
    scene.panel->Show();
    Object* chipObject = Child(root, "Chip", false);
    auto* button = chipObject->AddComponent<platform::ui::Button>();
    auto* chip = chipObject->AddComponent<TagView_Big>();
    // Activated once both the button and the chip are on the object, so they wake together.
    chipObject->SetActive(true);
    auto tag = std::make_shared<Velmoro::Engine::Tags::Tag>(12);
    const_cast<Velmoro::Engine::Tags::Tag&>(*tag).Title = "البحر";
    chip->SetTag(tag);

    // One press has to do everything checked below: close the page into its tag header, record tag
    // 12 as searched and earn the badge. The chip is handed no reference to the panel here, so it
    // must find it by itself.
    button->Press();
    // Gives the splash a moment to run before its announcement is read.
    runtime.Step(0.05);
    EXPECT_EQ(scene.Shown(), "0000100");
    EXPECT_EQ(scene.title->text(), ArabicFix::Fix("# البحر"));
    EXPECT_TRUE(EventsMaster::Instance()->TagsSearchedIDs().Contains(tag->ID_string()));
    ASSERT_EQ(announced.size(), 1u) << "the badge splash announces the search badge";
    EXPECT_EQ(announced[0], "Explorer");
}

} // namespace
