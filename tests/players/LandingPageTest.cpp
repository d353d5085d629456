// The landing page: the dialect choice and its default, the archive loaded behind the overlay, and
// play that opens the content once however often it is pressed.
#include "PlayersTestSupport.h"

#include "app/catalogue/Downloader.h"
#include "app/foundation/dialogs/LoadingBar.h"
#include "app/foundation/dialogs/Toast.h"
#include "app/foundation/prefs/VelmoroPrefs.h"
#include "app/foundation/settings/ContentLanguageMaster.h"
#include "app/foundation/settings/DialectTag.h"
#include "app/foundation/sounds/MenuBGMMaster.h"
#include "app/foundation/text/ArabicFix.h"
#include "app/foundation/text/LocalizationManager.h"
#include "app/library/landing/DialectBtn.h"
#include "app/library/landing/DialectViewCreator.h"
#include "app/library/landing/LandingPagePillarsMaster.h"
#include "app/library/landing/StoryMuteMusicView.h"
#include "app/players/contents/BaseContentSceneLoader.h"
#include "platform/core/Scenes.h"
#include "platform/net/WebRequest.h"
#include "platform/render/Texture.h"
#include "platform/storage/Codecs.h"
#include "platform/storage/Files.h"
#include "platform/ui/Label.h"
#include "platform/ui/Widgets.h"

using namespace playerstest;
using platform::Object;
using platform::SceneManager;
using Velmoro::Engine::DialectBtn;
using Velmoro::Engine::DialectViewCreator;
using Velmoro::Engine::LandingPageMaster;

namespace {

// A landing scene with one toggle per dialect, in one group, under the dialect parent.
void BuildLanding() {
    // The lambda captures nothing, so it can run long after BuildLanding has returned. The test
    // below that opens the scene once per row relies on this one registration.
    SceneManager::RegisterBuilder("ContentLanding", [](platform::Scene&) {
        Object* root = Object::Create("Landing", nullptr, true);
        root->AddComponent<LandingPageMaster>();
        Object* parent = Object::Create("Dialects", root, true);
        parent->AddComponent<DialectViewCreator>();
        auto* group = parent->AddComponent<platform::ui::ToggleGroup>();
        for (DialectType d :
             {DialectType::Classic, DialectType::Egypt, DialectType::Lebanon, DialectType::UAE, DialectType::Saudi}) {
            // The object is named after its enum value, which is what Shown() reads back, so a
            // button for Egypt is expected as "Egypt".
            Object* button = Object::Create(platform::EnumToName(d), parent, true);
            // The button stays off while its parts are added and goes on only once the group and
            // dialect are set, so nothing that runs on activation meets a half-filled button.
            button->SetActive(false);
            auto* toggle = button->AddComponent<platform::ui::Toggle>();
            toggle->group = group;
            button->AddComponent<DialectBtn>()->DialectType = d;
            button->SetActive(true);
        }
    });
}

class LandingPage : public PlayersTest {
protected:
    // The content is a static of LandingPageMaster and has to be set before the load, because the
    // scene is given nothing else to show. The two steps let the load run before a test looks at
    // the objects.
    void Open(const ContentPtr& content) {
        LandingPageMaster::content = content;
        SceneManager::LoadAsync("ContentLanding");
        Step();
        Step();
    }
    // Collects the names of the dialect buttons found in the scene. The vector is compared whole,
    // so an extra button, a missing one or a different order fails.
    static std::vector<std::string> Shown() {
        std::vector<std::string> names;
        for (DialectBtn* b : platform::FindObjectsOfType<DialectBtn>()) names.push_back(b->object().name());
        return names;
    }
};

// The const cast lets the test fill in fields before the content is opened. Without the english
// flag, the language stays as MakeContent set it.
ContentPtr WithDialects(int id, std::vector<DialectType> dialects, bool english = false) {
    auto c = std::const_pointer_cast<Content>(MakeContent(id, Kind::Story));
    c->AvailableDialects = std::move(dialects);
    if (english) c->ContentLanguage = Content::Language::English;
    return c;
}

} // namespace

TEST_F(LandingPage, OffersTheContentsDialectsWithTheDefaultOrElseTheFirstOn) {
    BuildLanding();
    struct Row {
        const char* what;
        DialectType stored;
        ContentPtr content;
        std::vector<std::string> shown;
        DialectType chosen;
    };
    // The order of the rows matters. The second leaves Egypt as the static choice, and the third
    // stores Classic and lists it first, yet expects Egypt. Taking the default or the first
    // dialect would give Classic, so only an untouched choice passes.
    const Row rows[] = {
        {"default offered",
         DialectType::Lebanon,
         WithDialects(1, {DialectType::Egypt, DialectType::Lebanon}),
         {"Egypt", "Lebanon"},
         DialectType::Lebanon},
        {"default not offered",
         DialectType::Saudi,
         WithDialects(2, {DialectType::Egypt, DialectType::UAE}),
         {"Egypt", "UAE"},
         DialectType::Egypt},
        // An English content offers none and the earlier choice stays.
        {"english",
         DialectType::Classic,
         WithDialects(3, {DialectType::Classic, DialectType::Egypt}, true),
         {},
         DialectType::Egypt},
    };
    for (const Row& r : rows) {
        // The default is stored before the page opens, then read back, so a wrong key or enum name
        // stops the test here and not as a puzzling wrong choice further down.
        VelmoroPrefs::SetString(DialectTag::DEFAULT_DIALECT_KEY, platform::EnumToName(r.stored));
        ASSERT_EQ(DialectTag::DefaultDialect(), r.stored) << r.what;
        Open(r.content);
        EXPECT_EQ(Shown(), r.shown) << r.what;
        EXPECT_EQ(LandingPageMaster::DialectType, r.chosen) << r.what;
    }
}

TEST_F(LandingPage, ArchiveLoadsBehindTheOverlayAndAStreamLoadsNone) {
    BuildLanding();
    ContentPtr story = WithDialects(7, {});
    // The archive must be stored before Open, since opening the page starts the load. Its manifest
    // names s.json as the story's entry, and that file is an empty JSON object.
    StoreArchive(*story,
                 {{"manifest.json", R"({"StoryData": {"type": "json", "entry": "s.json"}})"}, {"s.json", "{}"}});
    Open(story);
    // Two steps may or may not be enough to finish the load, so either the overlay is still up or
    // the archive is already there.
    EXPECT_TRUE(LoadingBar::IsShown() || AssetsBundleLoader::Instance()->Loaded(story->ID));
    ASSERT_TRUE(StepUntil([&] { return AssetsBundleLoader::Instance()->Loaded(story->ID) != nullptr; }));
    // No step runs between seeing the archive loaded and this check, so the overlay has to be gone
    // by the time the archive can be seen.
    EXPECT_FALSE(LoadingBar::IsShown());

    // An archive that cannot be had still ends the overlay.
    Open(WithDialects(8, {}));
    // Nothing was stored for content 8. Only the end of the overlay is awaited, as there is no
    // archive to wait for.
    ASSERT_TRUE(StepUntil([] { return !LoadingBar::IsShown(); }));

    Open(MakeContent(9, Kind::VideoStream));
    EXPECT_FALSE(LoadingBar::IsShown());
    EXPECT_FALSE(AssetsBundleLoader::Instance()->IsLoading(9));
}

TEST_F(LandingPage, PlayPressedTwiceAddsOneLoader) {
    BuildLanding();
    // The builder makes no objects, so a load of this scene cannot add to the loader count below.
    SceneManager::RegisterBuilder("VideoStream", [](platform::Scene&) {});
    Open(MakeContent(11, Kind::VideoStream));
    Object* landing = Object::FindByName("Landing");
    // Both presses are sent with no step between them, so the second arrives before another frame
    // has run.
    ASSERT_TRUE(landing->SendMessage("ClickPlay"));
    ASSERT_TRUE(landing->SendMessage("ClickPlay"));
    EXPECT_EQ(platform::FindObjectsOfType<Velmoro::Engine::Contents::BaseContentSceneLoader>().size(), 1u);
}

// Each channel is 1 in two of the four pixels, so red is (1 + 0 + 1 + 0) / 4 = 0.5. Green is set
// only in the two pixels with alpha 0, so an average weighted by alpha would give it 0 and fail.
TEST(LandingColour, EachChannelIsAveragedOverEveryPixel) {
    platform::Texture texture(2, 2);
    texture.SetPixels({{1, 0, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 0}, {0, 1, 1, 0}});
    const platform::Color c = LandingPageMaster::AverageColor(texture);
    EXPECT_FLOAT_EQ(c.r, 0.5f);
    EXPECT_FLOAT_EQ(c.g, 0.5f);
    EXPECT_FLOAT_EQ(c.b, 0.5f);
    EXPECT_FLOAT_EQ(c.a, 0.5f);
    EXPECT_EQ(LandingPageMaster::AverageColorKey(*MakeContent(60, Kind::Story)), "LandingPageAverageColor_60");
}

// The landing scene itself: the content's texts, the stored colour before any picture, the English
// title of an activity under the English content setting, and the story's music switch.
TEST_F(LandingPage, SceneShowsTheContentAndTheStorysMusicSwitchFlipsTheMenuMute) {
    // The old runtime is released first because a plain assignment would construct the new one
    // while the old still lives. BuildLanding is not called: the title, notes and music caption
    // checked below are not among the objects it makes.
    rt.reset();
    rt = std::make_unique<platform::Runtime>(platform::RuntimeOptions{true, true});
    ASSERT_TRUE(LocalizationManager::LoadPhraseTable());
    auto activity = std::const_pointer_cast<Content>(MakeContent(21, Kind::Activity, "coloring"));
    activity->Title = "ألوان الحديقة";
    activity->EnglishTitle = "Garden colours";
    activity->Description = "لوّن الزهور";
    activity->writerName = "سلمى";
    // The colour is stored under this content's own key before the page opens. Its channels all
    // differ, so the 0.6 expected below can only be the blue one.
    VelmoroPrefs::SetColor(LandingPageMaster::AverageColorKey(*activity), {0.2f, 0.4f, 0.6f, 1});
    struct Row {
        const char* setting;
        std::string title;
    };
    // Both rows open the same activity and only the title changes with the setting; the writer's
    // name is expected in both. Expected texts go through ArabicFix because the labels hold the
    // converted form.
    for (const Row& r : {Row{"Arabic", activity->Title}, Row{"English", activity->EnglishTitle}}) {
        ContentLanguageMaster::SetContentLanguage(r.setting);
        Open(activity);
        // Looked up again after each Open, because every pass loads the scene anew.
        auto* master = platform::FindObjectOfType<LandingPageMaster>();
        ASSERT_NE(master, nullptr);
        EXPECT_EQ(master->TitleText->GetComponent<platform::ui::Label>()->text(), ArabicFix::Fix(r.title)) << r.setting;
        EXPECT_EQ(master->BelowNotes->GetComponent<platform::ui::Label>()->text(), ArabicFix::Fix("سلمى"));
        EXPECT_FLOAT_EQ(master->BackgroundImage->color.b, 0.6f);
        EXPECT_EQ(platform::FindObjectOfType<Velmoro::Engine::StoryMuteMusicView>(), nullptr) << "stories only";
        platform::Object* caption = platform::Object::FindByPath("/LandingRoot/Main/TopBar/MusicLabel");
        // The caption has to exist and be switched off; a missing object fails as well.
        EXPECT_TRUE(caption && !caption->activeSelf()) << "no music caption without its switch";
    }

    Open(MakeContent(22, Kind::Story));
    auto* music = platform::FindObjectOfType<Velmoro::Engine::StoryMuteMusicView>();
    ASSERT_NE(music, nullptr);
    ASSERT_TRUE(music->MusicMixer);
    const bool before = VelmoroPrefs::GetBool(MenuBGMMaster::MUTE_SETTING_KEY);
    // The setting is read once before the loop. If it starts unmuted, the first click must mute
    // and the second unmute, so the pass also ends on the setting it began with.
    for (bool muted : {!before, before}) {
        music->OnClick();
        for (int i = 0; i < 12; ++i) Step();
        EXPECT_EQ(VelmoroPrefs::GetBool(MenuBGMMaster::MUTE_SETTING_KEY), muted);
        // Starts at a value that is neither of the two expected levels, so a call that leaves it
        // untouched cannot pass.
        float db = 1;
        ASSERT_TRUE(music->MusicMixer->GetFloat("MusicVolume", db));
        EXPECT_NEAR(db, muted ? -80.0f : 0.0f, 0.01f);
        ASSERT_NE(Toast::Current(), nullptr);
        EXPECT_EQ(Toast::Current()->Message(), LocalizationManager::Phrase(muted ? "MusicOff" : "MusicOn", ""));
    }
    ASSERT_TRUE(music->Label);
    EXPECT_TRUE(music->Label->activeInHierarchy()) << "the caption shows with its switch";
}

// Offline, the landing picture shown before comes from its saved copy.
TEST_F(LandingPage, OfflineTheLandingPictureComesFromItsSavedCopy) {
    rt.reset();
    rt = std::make_unique<platform::Runtime>(platform::RuntimeOptions{true, true});
    // A precondition: with a network, the picture could come from somewhere other than the saved
    // copy.
    ASSERT_FALSE(platform::net::Http::IsNetworkReachable());
    auto story = std::const_pointer_cast<Content>(MakeContent(23, Kind::Story));
    // The same URL string gives the path of the saved file below, so it must be set before that
    // path is worked out.
    story->LandingPageImageURL = "http://127.0.0.1:9/Assets/00000023/Image_Landing.png";
    // Width and height differ, so the width check at the end also catches swapped sides.
    platform::Image picture(8, 4);
    // Each pixel takes four bytes, so the index moves by four and every pixel gets the same opaque
    // colour.
    for (size_t i = 0; i < picture.rgba.size(); i += 4)
        picture.rgba[i] = 200, picture.rgba[i + 1] = 120, picture.rgba[i + 2] = 40, picture.rgba[i + 3] = 255;
    std::vector<std::uint8_t> png;
    std::string error;
    ASSERT_TRUE(platform::storage::ImageCodec::EncodePng(picture, png, error)) << error;
    platform::storage::Files::WriteBytes(Downloader::ImagePath(story->LandingPageImageURL), png);
    Open(story);
    auto* master = platform::FindObjectOfType<LandingPageMaster>();
    ASSERT_TRUE(master && master->BackgroundImage);
    // The sprite may arrive some frames after the page opens, so the test steps until it is set.
    ASSERT_TRUE(StepUntil([&] { return master->BackgroundImage->sprite != nullptr; })) << "no saved picture shown";
    EXPECT_EQ(master->BackgroundImage->sprite->texture()->width(), 8);
}

TEST_F(LandingPage, PillarMarksFollowTheContentOrHideWithoutPillars) {
    using Pillar = Content::PillarType;
    struct Row {
        std::vector<Pillar> pillars;
        bool shown, knowledge, imagination, responsibility;
    };
    // The last row lists Responsibility before Knowledge, to show that the marks do not depend on
    // the order of the list.
    const Row rows[] = {{{}, false, false, false, false},
                        {{Pillar::Imagination}, true, false, true, false},
                        {{Pillar::Responsibility, Pillar::Knowledge}, true, true, false, true}};
    for (const Row& r : rows) {
        Object* marks = Object::Create("Pillars", nullptr, true);
        // The parent stays off until its three marks are assigned. It is on again before
        // SetContent, so in the row without pillars it is SetContent that must hide it.
        marks->SetActive(false);
        auto* master = marks->AddComponent<Velmoro::Engine::LandingPagePillarsMaster>();
        auto mark = [&](const char* name) {
            return Object::Create(name, marks, true)->AddComponent<SelectionFilter>();
        };
        master->Knowledge = mark("Knowledge");
        master->Imagination = mark("Imagination");
        master->Responsibility = mark("Responsibility");
        marks->SetActive(true);
        auto content = std::const_pointer_cast<Content>(MakeContent(30, Kind::Story));
        content->Pillars = r.pillars;
        master->SetContent(*content);
        EXPECT_EQ(marks->activeSelf(), r.shown);
        if (r.shown) {
            EXPECT_EQ(master->Knowledge->IsOn(), r.knowledge);
            EXPECT_EQ(master->Imagination->IsOn(), r.imagination);
            EXPECT_EQ(master->Responsibility->IsOn(), r.responsibility);
        }
        // Each row builds its own Pillars object, so the old one is destroyed and a frame run
        // before the next.
        Object::Destroy(marks);
        Step();
    }
}
