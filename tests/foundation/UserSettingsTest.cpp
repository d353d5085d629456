// The parent's settings: exact parsing of the stored choices, the reports that go out before a
// default is stored, and the settings scene driven by injected taps and the back key.
#include "FoundationTestSupport.h"

#include "app/foundation/forms/SmartToggle.h"
#include "app/foundation/prefs/VelmoroPrefs.h"
#include "app/foundation/settings/ContentLanguageMaster.h"
#include "app/foundation/settings/DebugModeSecretButton.h"
#include "app/foundation/settings/DefaultChoiceButtons.h"
#include "app/foundation/settings/DialectTag.h"
#include "app/foundation/settings/FilterAge.h"
#include "app/foundation/settings/SettingsMenu.h"
#include "app/foundation/settings/SettingsSeams.h"
#include "app/foundation/text/ArabicText.h"
#include "app/foundation/text/LocalizationManager.h"
#include "app/foundation/text/TabTextLocalizer.h"
#include "platform/core/Scenes.h"
#include "platform/input/Input.h"
#include "platform/services/PropertyAnalytics.h"
#include "platform/services/RecordingAnalytics.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/text/Localization.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Widgets.h"

#include <memory>
#include <string>
#include <vector>

using namespace platform;
using platform::services::Property;
using platform::services::PropertyValue;
using platform::services::RecordingAnalytics;
using platform::storage::Preferences;
using Receiver = RecordingAnalytics::Receiver;
using AgeGroup = Velmoro::Engine::Filter::FilterAge::AgeGroup;
using Velmoro::Engine::Filter::FilterAge;
using Language = Velmoro::Engine::Ver_2::Entity::Language;
using Page = SettingsMenu::Page;

namespace {

// Fixture for the tests of stored choices. It resets the settings seams on both sides of a test,
// so a hook that one test installs cannot answer calls made in the next.
class UserSettings : public foundationtest::FoundationTest {
protected:
    UserSettings() { SettingsSeams::Reset(); }
    ~UserSettings() override { SettingsSeams::Reset(); }
};

// ---- stored choices ----

TEST_F(UserSettings, AFreshInstallReadsAllClassicAndAll) {
    Runtime rt{{true, false}};
    EXPECT_EQ(ContentLanguageMaster::GetContentLanguage(), Language::All);
    EXPECT_EQ(DialectTag::DefaultDialect(), DialectType::Classic);
    EXPECT_EQ(FilterAge::DefaultAgeGroup(), AgeGroup::All);
}

TEST_F(UserSettings, StoredDialectTextsAreReadByExactName) {
    // A name must match in full, including case and spaces; anything else reads as Classic. The
    // row order matters: "Lebanese" has to stay last, because the check after the loop expects it
    // to be the text still in the store. It also shows that reading an unknown text does not
    // overwrite it.
    const std::vector<std::pair<std::string, DialectType>> rows{
        {"Classic", DialectType::Classic}, {"Egypt", DialectType::Egypt},     {"Lebanon", DialectType::Lebanon},
        {"UAE", DialectType::UAE},         {"Saudi", DialectType::Saudi},     {"egypt", DialectType::Classic},
        {"EGYPT", DialectType::Classic},   {"Uae", DialectType::Classic},     {"saudi", DialectType::Classic},
        {" Egypt", DialectType::Classic},  {"Egypt ", DialectType::Classic},  {"1", DialectType::Classic},
        {"", DialectType::Classic},        {"Lebanese", DialectType::Classic}};
    for (const auto& [text, expected] : rows) {
        VelmoroPrefs::SetString(DialectTag::DEFAULT_DIALECT_KEY, text);
        EXPECT_EQ(DialectTag::DefaultDialect(), expected) << "'" << text << "'";
    }
    // The text is kept under the profile prefix.
    EXPECT_EQ(Preferences::GetString("Player1_default::dialect:key"), "Lebanese");
}

TEST_F(UserSettings, StoredAgeGroupTextsAreReadByExactName) {
    // "PreSchool" needs its capital S, so "Preschool" falls back to All. A number is not taken as
    // an enumeration value either: "2" reads as All.
    const std::vector<std::pair<std::string, AgeGroup>> rows{
        {"All", AgeGroup::All},       {"Toddler", AgeGroup::Toddler}, {"PreSchool", AgeGroup::PreSchool},
        {"School", AgeGroup::School}, {"preschool", AgeGroup::All},   {"Preschool", AgeGroup::All},
        {"PRESCHOOL", AgeGroup::All}, {"toddler", AgeGroup::All},     {"school", AgeGroup::All},
        {"School ", AgeGroup::All},   {"2", AgeGroup::All},           {"", AgeGroup::All}};
    for (const auto& [text, expected] : rows) {
        VelmoroPrefs::SetString(FilterAge::DEFAULT_AGE_GROUP_KEY, text);
        EXPECT_EQ(FilterAge::DefaultAgeGroup(), expected) << "'" << text << "'";
    }
}

TEST_F(UserSettings, ContentLanguageChoicesStoreArabicEnglishOrAll) {
    // The second "English" row is needed at the end, since the check after the loop reads the raw
    // store and expects that name. Without it the empty text would be the last choice made.
    // "Both", the name of an item on the preferences page, has no value of its own and becomes
    // All.
    const std::vector<std::pair<std::string, Language>> rows{
        {"Arabic", Language::Arabic},  {"English", Language::English},
        {"arabic", Language::All},     {"ENGLISH", Language::All},
        {"Both", Language::All},       {"All", Language::All},
        {"Arabic ", Language::All},    {"", Language::All},
        {"English", Language::English}};
    for (const auto& [text, expected] : rows) {
        ContentLanguageMaster::SetContentLanguage(text);
        EXPECT_EQ(ContentLanguageMaster::GetContentLanguage(), expected) << "'" << text << "'";
    }
    // Stored as the value's name in the enumeration family of keys.
    EXPECT_EQ(Preferences::GetString("enum_Player1_main::menu::content::language::toggle"), "English");
    // A stored text that names no language reads as All.
    LogCapture log;
    // Writes to the raw store, past the setter, so that the reader itself meets a name it does not
    // know. The reader must log the name and fall back to All.
    Preferences::SetString(VelmoroPrefs::EnumKey(ContentLanguageMaster::CONTENT_LANGUAGE_SETTING_KEY), "english");
    EXPECT_EQ(ContentLanguageMaster::GetContentLanguage(), Language::All);
    EXPECT_TRUE(log.Contains("'english' was not found"));
}

TEST_F(UserSettings, AnAgeGroupStoredIsReadBack) {
    Runtime rt{{true, false}};
    RecordingAnalytics recorder;
    FilterAge::SetDefaultAgeGroup(AgeGroup::PreSchool);
    EXPECT_EQ(FilterAge::DefaultAgeGroup(), AgeGroup::PreSchool);
    // Reads the text as well as the typed value, because a value that survives the round trip
    // could still be stored under a different spelling.
    EXPECT_EQ(VelmoroPrefs::GetString(FilterAge::DEFAULT_AGE_GROUP_KEY), "PreSchool");
}

TEST_F(UserSettings, AnAgeFilterLetsAllThroughOnEitherSide) {
    using Velmoro::Engine::Ver_2::Content;
    // Builds a content item with the given age group. With no group the member is left as Content
    // creates it, which is the case of an item that names no age.
    auto contentOf = [](std::optional<AgeGroup> group) {
        Content c;
        if (group) c.AgeGroup = std::make_shared<FilterAge>(*group);
        return c;
    };
    struct Row {
        AgeGroup filter;
        std::optional<AgeGroup> content;
        bool included;
    };
    // All on either side, or content without a group, passes. Otherwise the groups must be equal:
    // there is no ordering by age, so a School filter rejects PreSchool content just as a Toddler
    // filter does.
    const Row rows[] = {
        {AgeGroup::All, AgeGroup::School, true},         {AgeGroup::Toddler, std::nullopt, true},
        {AgeGroup::Toddler, AgeGroup::All, true},        {AgeGroup::Toddler, AgeGroup::Toddler, true},
        {AgeGroup::Toddler, AgeGroup::PreSchool, false}, {AgeGroup::School, AgeGroup::PreSchool, false}};
    for (const Row& r : rows) {
        FilterAge filter(r.filter);
        EXPECT_EQ(filter.IsIncluded(contentOf(r.content)), r.included)
            << EnumToName(r.filter) << " / " << (r.content ? EnumToName(*r.content) : "none");
        EXPECT_FALSE(filter.ShowCollection());
    }
}

// ---- reports of a changed default ----

std::vector<std::pair<std::string, std::string>> TextProperties(const std::vector<Property>& properties) {
    // Flattens the properties to name and text pairs, keeping their order, so that a whole report
    // can be compared in one expectation.
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& p : properties) {
        // get_if gives null for a value of another type. The marker text then shows up as a
        // mismatch in the comparison, where std::get would throw and end the test early.
        const auto* text = std::get_if<std::string>(&p.value);
        out.push_back({p.name, text ? *text : "<not text>"});
    }
    return out;
}

TEST_F(UserSettings, EveryDialectChoiceIsReportedWithTheNewAndThePreviousName) {
    Runtime rt{{true, false}};
    RecordingAnalytics recorder;
    // Stores the earlier choice directly instead of through SetDefaultDialect. That call would
    // send a report of its own and make three events instead of two.
    VelmoroPrefs::SetString(DialectTag::DEFAULT_DIALECT_KEY, "Egypt");
    DialectTag::SetDefaultDialect(DialectType::Saudi);
    DialectTag::SetDefaultDialect(DialectType::Saudi); // unchanged: reported all the same

    const auto tracked = recorder.CallsOf(Receiver::Property);
    // Stops the test on a wrong count, because the lines below index both entries.
    ASSERT_EQ(tracked.size(), 2u);
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(tracked[0].title, "default_dialect_update");
    EXPECT_EQ(TextProperties(*tracked[0].properties),
              (Pairs{{"dialect_selected", "Saudi"}, {"dialect_previous", "Egypt"}}));
    EXPECT_EQ(TextProperties(*tracked[1].properties),
              (Pairs{{"dialect_selected", "Saudi"}, {"dialect_previous", "Saudi"}}));
    // The typed service gets the same two texts, the social log the same event.
    const auto typed = recorder.CallsOf(Receiver::Parameter);
    ASSERT_EQ(typed.size(), 2u);
    ASSERT_EQ(typed[0].parameters->size(), 2u);
    EXPECT_EQ(typed[0].parameters->at(1).name, "dialect_previous");
    EXPECT_EQ(std::get<std::string>(typed[0].parameters->at(1).value), "Egypt");
    EXPECT_EQ(recorder.CallsOf(Receiver::Social).size(), 2u);
    EXPECT_EQ(DialectTag::DefaultDialect(), DialectType::Saudi);
}

TEST_F(UserSettings, EveryAgeGroupChoiceIsReportedWithTheNewAndThePreviousName) {
    Runtime rt{{true, false}};
    RecordingAnalytics recorder;
    // Nothing is stored yet, so the first report names the default, All, as the previous group.
    // The second call finds Toddler stored and reports Toddler for both.
    FilterAge::SetDefaultAgeGroup(AgeGroup::Toddler);
    FilterAge::SetDefaultAgeGroup(AgeGroup::Toddler);
    const auto tracked = recorder.CallsOf(Receiver::Property);
    ASSERT_EQ(tracked.size(), 2u);
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(tracked[0].title, "default_age_group_update");
    EXPECT_EQ(TextProperties(*tracked[0].properties),
              (Pairs{{"age_group_selected", "Toddler"}, {"age_group_previous", "All"}}));
    EXPECT_EQ(TextProperties(*tracked[1].properties),
              (Pairs{{"age_group_selected", "Toddler"}, {"age_group_previous", "Toddler"}}));
}

// Looks at the store at the moment the property service receives an event.
class StoreAtDelivery : public platform::services::PropertyAnalytics {
public:
    // Reads the store inside the delivery call itself. This records the order of reporting and
    // storing, which could not be told from the store afterwards.
    void Track(const std::string& title) override { seen.push_back(title + " with " + Stored()); }
    // Drops the properties and forwards to the overload above, so an event leaves one entry of the
    // same form whichever overload it arrives through.
    void Track(const std::string& title, const std::vector<Property>&) override { Track(title); }
    // The fallback text separates a key that was never written from one that holds an empty text.
    static std::string Stored() { return VelmoroPrefs::GetString(DialectTag::DEFAULT_DIALECT_KEY, "<nothing>"); }
    std::vector<std::string> seen;
};

TEST_F(UserSettings, TheDialectReportGoesOutBeforeTheChoiceIsStored) {
    Runtime rt{{true, false}};
    // The test keeps its own shared pointer, so the recorded entries can still be read after the
    // service has been given something else to use.
    auto probe = std::make_shared<StoreAtDelivery>();
    platform::services::PropertyAnalytics::Use(probe);
    DialectTag::SetDefaultDialect(DialectType::Lebanon);
    DialectTag::SetDefaultDialect(DialectType::UAE);
    platform::services::PropertyAnalytics::Use(nullptr);
    // Each entry shows the choice before the one being made: nothing for Lebanon, then Lebanon for
    // UAE. If storing came first, the entries would end in Lebanon and UAE instead.
    EXPECT_EQ(probe->seen, (std::vector<std::string>{"default_dialect_update with <nothing>",
                                                     "default_dialect_update with Lebanon"}));
    EXPECT_EQ(StoreAtDelivery::Stored(), "UAE");
}

// ---- the settings scene ----

class SettingsScene : public UserSettings {
protected:
    // Prepares a fresh runtime for each test without opening the settings scene, so that a test
    // can store choices or install seams before it calls Open.
    void SetUp() override {
        Settings::Set("screenWidth", 540);
        Settings::Set("screenHeight", 960);
        rt = std::make_unique<Runtime>(RuntimeOptions{true, true});
        // Home and splash are replaced by scenes with a single object, as these tests check only
        // that they are reached. "Settings" gets no builder here, so the real scene is the one
        // under test.
        SceneManager::RegisterBuilder("main.2.3", [](Scene&) { Object::Create("Home"); });
        SceneManager::RegisterBuilder("Splash", [](Scene&) { Object::Create("Splash"); });
        SceneManager::SceneLoaded().AddListener([this](const std::string& name) { loads.push_back(name); });
    }
    // Ends the runtime while the fixture is still whole. The members are destroyed in reverse
    // order, so otherwise loads would go before the runtime whose scene listener writes to it.
    void TearDown() override { rt.reset(); }

    // Loads the scene and finds its menu. The load is asynchronous, so frames have to be stepped
    // before the active scene can be checked.
    void Open() {
        SceneManager::LoadAsync("Settings");
        Frames(2);
        ASSERT_EQ(SceneManager::ActiveSceneName(), "Settings");
        menu = FindObjectOfType<SettingsMenu>();
        ASSERT_NE(menu, nullptr);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt->Step(1.0 / 60);
    }
    // Finds an object below the scene's Main object, so "Pages" means "/SettingsRoot/Main/Pages".
    // A missing object is reported with its path and returned as null.
    Object* Path(const std::string& path) {
        Object* o = Object::FindByPath("/SettingsRoot/Main/" + path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    // Sends a tap through the input system instead of calling the button, so an object that cannot
    // be tapped fails here. The frames afterwards let the tap be handled before the caller checks
    // its effect.
    void Tap(const std::string& path) {
        Object* o = Path(path);
        ASSERT_NE(o, nullptr);
        ASSERT_TRUE(Input::TapObject(*o)) << path;
        Frames(3);
    }
    void Back() {
        Input::PressKey(KeyCode::Escape);
        Frames(2);
    }
    // Lists the pages that are switched on themselves, in child order. Expected lists must
    // therefore follow the order of the children, and a page added by a test comes last.
    std::vector<std::string> ShownPages() {
        std::vector<std::string> shown;
        for (Object* child : Path("Pages")->Children())
            if (child->activeSelf()) shown.push_back(child->name());
        return shown;
    }
    std::unique_ptr<Runtime> rt;
    // Belongs to the settings scene, not to the fixture. The tests read it only while that scene
    // is the active one.
    SettingsMenu* menu = nullptr;
    std::vector<std::string> loads;
};

using Shown = std::vector<std::string>;

TEST_F(SettingsScene, OpensOnTheMainPageAndPageButtonsOpenTheirPage) {
    Open();
    EXPECT_EQ(menu->currentPage, Page::Main);
    EXPECT_EQ(ShownPages(), Shown{"MainPage"});
    const std::vector<std::pair<std::string, std::pair<Page, std::string>>> rows{
        {"AccountButton", {Page::Account, "AccountPage"}},
        {"PreferencesButton", {Page::Preferences, "PreferencesPage"}},
        {"AboutButton", {Page::About, "AboutPage"}},
        {"HowToButton", {Page::HowTo, "HowToPage"}},
        {"ContactButton", {Page::Contact, "ContactPage"}},
        {"FAQButton", {Page::FAQ, "FAQPage"}}};
    // Each round has to return to the main page, because the page buttons sit on it and it is
    // hidden while another page shows.
    for (const auto& [button, target] : rows) {
        Tap("Pages/MainPage/" + button);
        EXPECT_EQ(menu->currentPage, target.first) << button;
        EXPECT_EQ(ShownPages(), Shown{target.second}) << button;
        Tap("TopBar/BackButton"); // the scene's back button goes back to the main page
        EXPECT_EQ(ShownPages(), Shown{"MainPage"}) << button;
    }
    // Moving between pages happens within the scene: after six trips there and back, the only load
    // is the first one.
    EXPECT_EQ(loads, (std::vector<std::string>{"Settings"}));
}

TEST_F(SettingsScene, TheBackKeyShowsTheMainPageThenOpensHome) {
    Open();
    Tap("Pages/MainPage/AboutButton");
    ASSERT_EQ(menu->currentPage, Page::About);
    Back();
    EXPECT_EQ(menu->currentPage, Page::Main);
    EXPECT_EQ(ShownPages(), Shown{"MainPage"});
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Settings");
    // On the main page, with no scene event, the back key opens the home scene.
    Back();
    // Back has already stepped two frames; these give the asynchronous load of the home scene time
    // to finish.
    Frames(4);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "main.2.3");
    EXPECT_EQ(loads, (std::vector<std::string>{"Settings", "main.2.3"}));
}

TEST_F(SettingsScene, OnTheMainPageTheScenesOwnBackEventRunsInsteadOfGoingHome) {
    Open();
    int raised = 0;
    menu->OnBackButtonClickedFromMain.AddListener([&] { ++raised; });
    // Leaves the main page first, so that the first back key is used up by the return to it and
    // must not raise the event. The second one, pressed on the main page, raises it once.
    Tap("Pages/MainPage/FAQButton");
    Back();
    EXPECT_EQ(raised, 0);
    Back();
    Frames(4);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Settings");
}

TEST_F(SettingsScene, TheHomeButtonOpensHome) {
    Open();
    // Starts from a sub-page to show the difference from the back key: the home button leaves the
    // scene at once, without a stop at the main page.
    Tap("Pages/MainPage/PreferencesButton");
    Tap("TopBar/HomeButton");
    Frames(4);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "main.2.3");
}

TEST_F(SettingsScene, PagesSharingANumberShowTogetherAndUnmarkedChildrenStayHidden) {
    Open();
    Object* pages = Path("Pages");
    Object* extra = Object::Create("AboutFooter", pages, true);
    // The number on this component ties a child to a page. Two children may carry the same one,
    // and GoTo then shows both; the next child has no such component and is hidden.
    extra->AddComponent<SettingsPage>()->Page = Page::About;
    Object::Create("Unmarked", pages, true);
    menu->GoTo(Page::About);
    EXPECT_EQ(ShownPages(), (Shown{"AboutPage", "AboutFooter"}));
    menu->GoTo(Page::LanguageSettings); // no child shows it
    // A page that no child carries is still accepted: everything is hidden and currentPage changes
    // all the same.
    EXPECT_EQ(ShownPages(), Shown{});
    EXPECT_EQ(menu->currentPage, Page::LanguageSettings);
}

TEST_F(SettingsScene, TheTenthTapOnTheHiddenButtonFlipsDebugModeAndStartsOver) {
    Preferences::SetInt("debugmode", 0);
    RecordingAnalytics recorder;
    Open();
    Tap("Pages/MainPage/AboutButton");
    for (int i = 0; i < 9; ++i) Tap("Pages/AboutPage/VersionArea");
    // Extra frames give a switch that came one tap too early the time to load its scene, so the
    // checks below would notice it.
    Frames(5);
    // The fallback of -1 keeps a missing key from passing as a stored 0.
    EXPECT_EQ(Preferences::GetInt("debugmode", -1), 0);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Settings");

    Tap("Pages/AboutPage/VersionArea");
    EXPECT_EQ(Preferences::GetInt("debugmode", -1), 1);
    // An eleventh click before the switch completes changes nothing.
    auto* secret = Path("Pages/AboutPage/VersionArea")->GetComponent<ui::Button>();
    ASSERT_NE(secret, nullptr);
    // Presses the button directly because Tap would step three frames, and the splash could
    // replace the scene before the click. The click counts as the first of a new ten, so the mode
    // stays 1.
    secret->Press();
    EXPECT_EQ(Preferences::GetInt("debugmode", -1), 1);
    Frames(5);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Splash");
    EXPECT_EQ(loads, (std::vector<std::string>{"Settings", "Splash"}));
}

TEST_F(SettingsScene, TheCountStartsAgainWhenTheButtonIsEnabledAndMissingModeCountsAsOff) {
    // Builds the button by hand instead of opening the settings scene, which is why loads is still
    // empty further down. It needs a canvas, a size and an image to be something a tap can hit.
    auto* canvas = Object::Create("Canvas", nullptr, true);
    canvas->AddComponent<ui::Canvas>()->UpdateRoot();
    auto* o = Object::Create("Unmarked", canvas, true);
    o->rectTransform()->sizeDelta = {200, 100};
    o->AddComponent<ui::Image>();
    o->AddComponent<ui::Button>();
    auto* secret = o->AddComponent<DebugModeSecretButton>();
    Frames(1);
    auto tap = [&](int times) {
        for (int i = 0; i < times; ++i) {
            ASSERT_TRUE(Input::TapObject(*o));
            Frames(3);
        }
    };
    tap(9);
    // Switching the object off and on drops the nine taps counted so far. If they were kept, the
    // single tap that follows would be the tenth and would store the mode.
    o->SetActive(false);
    o->SetActive(true);
    EXPECT_EQ(secret->counter, 0);
    tap(1);
    Frames(5);
    EXPECT_FALSE(Preferences::HasKey("debugmode"));
    EXPECT_TRUE(loads.empty());
    tap(9); // ten since the enabling: missing counts as off, so debug mode goes on
    EXPECT_EQ(Preferences::GetInt("debugmode", -1), 1);
    Frames(5);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Splash");
}

TEST_F(SettingsScene, TheTenthTapSwitchesDebugModeOff) {
    Preferences::SetInt("debugmode", 1);
    Open();
    Tap("Pages/MainPage/AboutButton");
    // With 1 stored beforehand, the tenth tap must write 0, which shows that the button flips the
    // mode and does not just switch it on.
    for (int i = 0; i < 10; ++i) Tap("Pages/AboutPage/VersionArea");
    EXPECT_EQ(Preferences::GetInt("debugmode", -1), 0);
}

TEST_F(SettingsScene, PreferencesShowTheStoredChoicesAndStoreNewOnes) {
    RecordingAnalytics recorder;
    // Stored directly, so this preparation adds no dialect event to the titles compared further
    // down. Both choices must be in place before the preferences page first shows, as that is when
    // they are looked up.
    VelmoroPrefs::SetString(DialectTag::DEFAULT_DIALECT_KEY, "Lebanon");
    ContentLanguageMaster::SetContentLanguage("English");
    std::vector<std::string> menuDefaults;
    // Notes which button each menu picks as its default, as "menu:button". No age group is stored
    // in this test, so that menu is expected to pick All.
    SettingsSeams::Current().SetMenuDefaultFilter = [&](Object& menuObject, Object& button) {
        menuDefaults.push_back(menuObject.name() + ":" + button.name());
    };
    int languageMarks = 0;
    SettingsSeams::Current().MarkHomeListLanguageChanged = [&] { ++languageMarks; };
    Open();
    // The menus look for the stored defaults when their page first shows.
    EXPECT_TRUE(menuDefaults.empty());
    Tap("Pages/MainPage/PreferencesButton");
    EXPECT_EQ(menuDefaults, (std::vector<std::string>{"DefaultDialect:Lebanon", "DefaultAgeGroup:All"}));
    auto itemOf = [&](const char* item) {
        return Path(std::string("Pages/PreferencesPage/ContentLanguage/") + item)->GetComponent<SmartToggleItem>();
    };
    auto* languages = Path("Pages/PreferencesPage/ContentLanguage")->GetComponent<SmartToggleGroup>();
    // The stored choice is selected when the page starts, which stores it again.
    EXPECT_EQ(languages->CurrentSelected(), itemOf("English"));
    EXPECT_EQ(languageMarks, 1);

    Tap("Pages/PreferencesPage/ContentLanguage/Arabic");
    EXPECT_EQ(ContentLanguageMaster::GetContentLanguage(), Language::Arabic);
    EXPECT_EQ(languages->CurrentSelected(), itemOf("Arabic"));
    Tap("Pages/PreferencesPage/ContentLanguage/Both");
    EXPECT_EQ(ContentLanguageMaster::GetContentLanguage(), Language::All);
    // One mark comes from the page's start, when the stored English is selected, and one from each
    // of the two taps.
    EXPECT_EQ(languageMarks, 3);

    Tap("Pages/PreferencesPage/DefaultDialect/Egypt");
    EXPECT_EQ(DialectTag::DefaultDialect(), DialectType::Egypt);
    Tap("Pages/PreferencesPage/DefaultAgeGroup/School");
    EXPECT_EQ(FilterAge::DefaultAgeGroup(), AgeGroup::School);
    std::vector<std::string> titles;
    for (const auto& c : recorder.CallsOf(Receiver::Property)) titles.push_back(c.title);
    // Only the dialect and age group taps appear here. The content language taps and the selection
    // at the page's start send no event to the property service.
    EXPECT_EQ(titles, (std::vector<std::string>{"default_dialect_update", "default_age_group_update"}));

    // The music switch shows the music on at first; switched off, it stores the mute.
    auto* music = Path("Pages/PreferencesPage/MenuMusic/Switch")->GetComponent<ui::Toggle>();
    EXPECT_TRUE(music->isOn());
    Tap("Pages/PreferencesPage/MenuMusic/Switch");
    EXPECT_FALSE(music->isOn());
    // The stored flag is the opposite of the switch: off on the page means true for the mute.
    EXPECT_TRUE(VelmoroPrefs::GetBool("main::menu::mute::toggle"));
}

TEST_F(SettingsScene, TheMainPageSwitchesTheInterfaceLanguage) {
    ASSERT_TRUE(LocalizationManager::LoadPhraseTable());
    auto& table = text::Localization::Shared();
    // The phrase table is shared and outlives the scene, so its language is remembered here and
    // put back at the end for the tests that follow.
    const std::string previous = table.CurrentLanguage();
    table.SetCurrentLanguage("English");
    Open();
    auto* languages = Path("Pages/MainPage/AppLanguage")->GetComponent<SmartToggleGroup>();
    EXPECT_EQ(languages->CurrentSelected(),
              Path("Pages/MainPage/AppLanguage/English")->GetComponent<SmartToggleItem>());
    auto* title = Path("Pages/MainPage/Title")->GetComponent<ui::Label>();
    EXPECT_EQ(title->text(), "Settings");
    Tap("Pages/MainPage/AppLanguage/Arabic");
    EXPECT_EQ(table.CurrentLanguage(), "Arabic");
    // Checks only that the caption changed, which keeps the test independent of the Arabic wording
    // in the phrase table.
    EXPECT_NE(title->text(), "Settings");
    Tap("Pages/MainPage/AppLanguage/English");
    EXPECT_EQ(table.CurrentLanguage(), "English");
    EXPECT_EQ(title->text(), "Settings");
    table.SetCurrentLanguage(previous);
}

TEST_F(SettingsScene, AMenuWithoutTheStoredChoiceKeepsItsOwnDefault) {
    VelmoroPrefs::SetString(DialectTag::DEFAULT_DIALECT_KEY, "UAE");
    int calls = 0;
    SettingsSeams::Current().SetMenuDefaultFilter = [&](Object&, Object&) { ++calls; };
    auto* menuObject = Object::Create("FilterMenu");
    // The menu stays off while it is put together, so that it is enabled once, with its buttons
    // already in place for the search.
    menuObject->SetActive(false);
    // Offers two dialects and leaves out the stored UAE, so the search finds no match. The result
    // must be null and the seam must not be called with a button that does not fit.
    for (DialectType d : {DialectType::Classic, DialectType::Egypt}) {
        auto* b = Object::Create(EnumToName(d), menuObject);
        b->AddComponent<ui::Button>();
        b->AddComponent<SetDefaultDialectButton>()->Dialect = d;
    }
    auto* dialectMenu = menuObject->AddComponent<SetDefaultDialectMenu>();
    menuObject->SetActive(true);
    EXPECT_EQ(dialectMenu->FindDefaultButton(), nullptr);
    EXPECT_EQ(calls, 0);
}

TEST_F(SettingsScene, UpdatingTheContentLanguageRecaptionsTheTabs) {
    auto* o = Object::Create("Tabs");
    auto* caption = Object::Create("StoriesTab", o, true);
    auto* label = caption->AddComponent<ui::Label>();
    caption->AddComponent<ArabicText>();
    auto* tab = caption->AddComponent<TabTextLocalizer>();
    tab->ArabicString = "Qisas";
    tab->EnglishString = "Stories";
    auto* master = o->AddComponent<ContentLanguageMaster>();
    ContentLanguageMaster::SetContentLanguage("Arabic");
    // Calls the method by its name, as a scene event would, and expects the message to find a
    // receiver. The component sits on the parent and has to reach the tab below it.
    EXPECT_TRUE(o->SendMessage("UpdateContentLanguage", Value(true)));
    EXPECT_EQ(label->text(), "Qisas");
    ContentLanguageMaster::SetContentLanguage("x"); // both languages: the English caption
    master->UpdateContentLanguage(false);
    EXPECT_EQ(label->text(), "Stories");
}

TEST_F(SettingsScene, TheRootAlwaysOpensOnItsMainPanel) {
    auto* root = Object::Create("Root");
    auto* main = Object::Create("Main", root);
    auto* settings = Object::Create("Settings", root);
    auto* user = Object::Create("User", root);
    // Starts from the reverse of the wanted state: Main off, the other two on. The root is off as
    // well, so the component is not enabled until its three references are set; switching the root
    // on then has to correct all three panels.
    main->SetActive(false);
    root->SetActive(false);
    auto* master = root->AddComponent<SettingsRootMaster>();
    master->Main.Reset(main);
    master->Settings.Reset(settings);
    master->User.Reset(user);
    root->SetActive(true);
    EXPECT_TRUE(main->activeSelf());
    EXPECT_FALSE(settings->activeSelf());
    EXPECT_FALSE(user->activeSelf());
}

} // namespace
