// The Zorizaz demo story in the real story player, at phone and tablet size with the interface in
// Arabic and English: its first page's Zorizaz hops and swaps the heart, the kitchen's blue balloon
// bursts into sparkles and tints the star. The PNGs go under the test's build folder
// ("screenshots/Zorizaz…") for a look by eye.
#include "LegacyStoryRun.h"
#include "PlayersTestSupport.h"

#include "app/catalogue/Downloader.h"
#include "app/foundation/startup/ScenesMaster.h"
#include "app/players/legacy/LegacyRuntime.h"
#include "app/players/legacy/TapEngine.h"
#include "app/players/story/PagesList.h"
#include "app/players/story/StoryAudioMaster.h"
#include "platform/anim/Animator.h"
#include "platform/core/Scenes.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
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

ContentPtr ZorizazStory() {
    auto c = std::const_pointer_cast<Content>(MakeContent(78, Kind::Story));
    c->Title = "زوريزاز";
    c->EnglishTitle = democontent::ZorizazStoryTitle;
    c->AvailableDialects = {DialectType::Classic};
    return c;
}

class ZorizazStoryRun : public LegacyStoryRun {
protected:
    bool LabelsSound() {
        auto* router = FindObjectOfType<Story::StoryAudioMaster>();
        float db = -80;
        if (router && router->LabelsMixer) router->LabelsMixer->audioMixer()->GetFloat("LabelsVolume", db);
        return db > -1;
    }
};

} // namespace

TEST_F(ZorizazStoryRun, ZorizazHopsTheHeartChangesAndTheBlueBalloonTintsTheStar) {
    {
        democontent::ArchiveBuilder builder(work.Str());
        ContentPtr story = ZorizazStory();
        std::string error;
        ASSERT_TRUE(builder.WriteArchive(*story, AssetsBundleLoader::AssetBundlePath(*story), &error)) << error;
    }
    platform::testing::ForEachDeviceAndLanguage(
        [&](const platform::testing::Device&, const std::string& language, const std::string& name) {
            runtime = std::make_unique<Runtime>(RuntimeOptions{true, true});
            SceneManager::UnregisterBuilder("Story");
            ContentPtr story = ZorizazStory();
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
            ASSERT_EQ(list->PageCount(), 11);
            Object* page = list->PageAt(0);
            ASSERT_TRUE(page->GetComponent("Legacy.Zorizaz.Touch_Scenc_01"));
            ASSERT_TRUE(FramesUntil([&] { return LabelsSound(); }, 60 * 20)) << "the narration ends";

            // Zorizaz: its word, its card, its hop (two levels up) and, a moment later, another heart.
            Object* zorizaz = page->Find("ZorizazRig/Body/Zorizaz");
            ASSERT_TRUE(zorizaz);
            auto* heart = page->Find("Heart")->GetComponent<SpriteRenderer>();
            const auto firstHeart = heart->sprite;
            Input::Tap(ScreenOf(*zorizaz));
            ASSERT_TRUE(FramesUntil([] { return Object::FindByName("WordPicture") != nullptr; }, 10));
            EXPECT_EQ(Legacy::SoundManager::Instance()->TalkingSource->clip->name, "Z01_a_zorizaz");
            auto* rig = page->Find("ZorizazRig")->GetComponent<Animator>();
            ASSERT_TRUE(FramesUntil([&] { return rig->GetCurrentAnimatorStateInfo(0).name == "IsPlay_1"; }, 10));
            for (int i = 0; i < 24; ++i) Frame();
            EXPECT_NE(heart->sprite, firstHeart);
            Shot("ZorizazRoom-" + name);

            // The kitchen: the blue balloon bursts, the star lights up blue, the balloon comes back.
            list->Next();
            ASSERT_TRUE(FramesUntil([&] { return list->PageAt(1) && list->PageAt(1)->activeSelf(); }, 300));
            Object* kitchen = list->PageAt(1);
            ASSERT_TRUE(FramesUntil([&] { return LabelsSound(); }, 60 * 20));
            Object* balloon = kitchen->Find("BlueBallon");
            ASSERT_TRUE(balloon);
            Input::Tap(ScreenOf(*balloon));
            ASSERT_TRUE(FramesUntil([&] { return !balloon->activeSelf(); }, 10));
            Object* star = kitchen->Find("Star");
            ASSERT_TRUE(star->activeSelf());
            const Color tint = star->GetComponent<SpriteRenderer>()->color;
            EXPECT_NEAR(tint.g, 181 / 255.0f, 1e-3);
            EXPECT_NEAR(tint.b, 196 / 255.0f, 1e-3);
            // A tap on the pot (once the balloon's touch is up) lights the fire under it.
            for (int i = 0; i < 5; ++i) Frame();
            Input::Tap(ScreenOf(*kitchen->Find("Pot")));
            for (int i = 0; i < 40; ++i) Frame();
            EXPECT_TRUE(kitchen->Find("Fire")->activeSelf());
            Shot("ZorizazKitchen-" + name);
            runtime.reset();
        });
}
