// The Four Seasons demo story in the real story player, at phone and tablet size with the
// interface in Arabic and English: the seasons open one after another, a tap after the narration
// says a season's word and floats its picture (which removes itself), the narrated page lights its
// words in turn, and the drag piece flies to its place. The PNGs go under the test's build folder
// ("screenshots/Seasons…") for a look by eye.
#include "LegacyStoryRun.h"
#include "PlayersTestSupport.h"

#include "app/catalogue/Downloader.h"
#include "app/foundation/startup/ScenesMaster.h"
#include "app/players/legacy/LegacyRuntime.h"
#include "app/players/legacy/NarratedText.h"
#include "app/players/legacy/TapEngine.h"
#include "app/players/story/PagesList.h"
#include "app/players/story/StoryAudioMaster.h"
#include "platform/anim/Animator.h"
#include "platform/core/Scenes.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/text/Localization.h"
#include "tests/support/ScreenshotChecks.h"
#include "tools/democontent/DemoArchives.h"

#include <chrono>
#include <filesystem>
#include <thread>

using namespace platform;
using namespace playerstest;
namespace Story = Velmoro::Engine::Contents::Story;

namespace {

ContentPtr SeasonsStory() {
    auto c = std::const_pointer_cast<Content>(MakeContent(77, Kind::Story));
    c->Title = "الفصول الأربعة";
    c->EnglishTitle = democontent::SeasonsStoryTitle;
    c->AvailableDialects = {DialectType::Classic};
    return c;
}

class SeasonsStoryRun : public LegacyStoryRun {
protected:
};

int LitWord(Legacy::Pages& pages) {
    for (size_t i = 0; i < pages.GUIPageWords.size(); ++i)
        if (pages.GUIPageWords[i] && pages.GUIPageWords[i]->label().color.r > 0.8f) return static_cast<int>(i);
    return -1;
}

} // namespace

TEST_F(SeasonsStoryRun, SeasonsOpenTheyAnswerTapsWordsLightAndThePieceFliesHome) {
    {
        democontent::ArchiveBuilder builder(work.Str());
        ContentPtr story = SeasonsStory();
        std::string error;
        ASSERT_TRUE(builder.WriteArchive(*story, AssetsBundleLoader::AssetBundlePath(*story), &error)) << error;
    }
    platform::testing::ForEachDeviceAndLanguage([&](const platform::testing::Device&, const std::string& language,
                                                    const std::string& name) {
        runtime = std::make_unique<Runtime>(RuntimeOptions{true, true});
        SceneManager::UnregisterBuilder("Story");
        ContentPtr story = SeasonsStory();
        storage::Preferences::SetInt(Downloader::AssetBundleVersionKey(*story), story->EntityVersion);
        Velmoro::Engine::LandingPageMaster::content = story;
        Velmoro::Engine::LandingPageMaster::DialectType = DialectType::Classic;
        Velmoro::Engine::ScenesMaster::LoadCurrentContent(story);
        Story::PagesList* list = nullptr;
        ASSERT_TRUE(FramesUntil(
            [&] {
                list = FindObjectOfType<Story::PagesList>();
                return list && list->PageAt(0) && list->PageAt(0)->activeSelf();
            },
            900))
            << "the first page shows (" << language << ")";
        Object* page = list->PageAt(0);
        ASSERT_TRUE(page->GetComponent("Legacy.Seasons.Seasons_Scenc_01"));

        // The opening: spring, summer, autumn, winter, a second apart, from 2.6 s.
        const double opened = Time::timeAsDouble();
        std::map<std::string, double> played;
        const char* order[] = {"spring", "summer", "autumn", "winter"};
        FramesUntil(
            [&] {
                for (const char* s : order) {
                    auto* a = page->Find(std::string("Season_") + s)->GetComponent<Animator>();
                    if (!played.count(s) && a->GetCurrentAnimatorStateInfo(0).name == "Play")
                        played[s] = Time::timeAsDouble() - opened;
                }
                return played.size() == 4;
            },
            60 * 8);
        ASSERT_EQ(played.size(), 4u);
        EXPECT_NEAR(played["spring"], 2.6, 0.15);
        EXPECT_NEAR(played["summer"] - played["spring"], 1.0, 0.05);
        EXPECT_NEAR(played["autumn"] - played["summer"], 1.0, 0.05);
        EXPECT_NEAR(played["winter"] - played["autumn"], 1.0, 0.05);

        // After the narration the labels sound: a tap on autumn says its word and floats its card.
        auto* router = FindObjectOfType<Story::StoryAudioMaster>();
        ASSERT_TRUE(router && router->LabelsMixer);
        ASSERT_TRUE(FramesUntil(
            [&] {
                float db = -80;
                router->LabelsMixer->audioMixer()->GetFloat("LabelsVolume", db);
                return db > -1;
            },
            60 * 20));
        Object* autumn = page->Find("Season_autumn");
        Input::Tap(ScreenOf(*autumn));
        FramesUntil([] { return Object::FindByName("WordPicture(Clone)") || Object::FindByName("WordPicture"); }, 10);
        Object* picture = Object::FindByName("WordPicture");
        ASSERT_TRUE(picture) << "the word picture floats";
        Handle<Object> floating(picture);
        EXPECT_EQ(Legacy::SoundManager::Instance()->TalkingSource->clip->name, "a_autumn");
        EXPECT_EQ(Legacy::SoundManager::Instance()->TalkingSource->outputAudioMixerGroup, router->LabelsMixer);
        for (int i = 0; i < 30; ++i) Frame();
        Shot("SeasonsTap-" + name);
        FramesUntil([&] { return !floating; }, 120);
        EXPECT_FALSE(floating) << "the word picture removes itself";

        // The narrated page: its words light one after another.
        list->Next();
        ASSERT_TRUE(FramesUntil([&] { return list->PageAt(1) && list->PageAt(1)->activeSelf(); }, 300));
        auto* pages = list->PageAt(1)->GetComponent<Legacy::Pages>();
        ASSERT_TRUE(pages);
        ASSERT_GT(pages->GUIPageWords.size(), 4u);
        ASSERT_TRUE(FramesUntil([&] { return LitWord(*pages) == 0; }, 120));
        Frame();
        Shot("SeasonsText-first-" + name);
        ASSERT_TRUE(FramesUntil([&] { return LitWord(*pages) == 3; }, 60 * 10));
        Frame();
        Shot("SeasonsText-fourth-" + name);
        for (auto& w : pages->GUIPageWords) {
            ASSERT_TRUE(w);
            platform::testing::CheckCaption(w->label(), true, false);
        }

        // The drag page: the sun, let go anywhere, flies to its place in the sky.
        list->Next();
        ASSERT_TRUE(FramesUntil([&] { return list->PageAt(2) && list->PageAt(2)->activeSelf(); }, 300));
        Object* sun = list->PageAt(2)->Find("Sun");
        Object* place = list->PageAt(2)->Find("SunPlace");
        ASSERT_TRUE(sun && place);
        for (int i = 0; i < 10; ++i) Frame();
        const Vector2 from = ScreenOf(*sun);
        Input::Drag(from, {from.x + 40, from.y + 80}, 6);
        for (int i = 0; i < 60; ++i) Frame();
        EXPECT_NEAR(sun->transform().position().x, place->transform().position().x, 0.01);
        EXPECT_NEAR(sun->transform().position().y, place->transform().position().y, 0.01);
        Shot("SeasonsDrag-" + name);
        runtime.reset();
    });
}
