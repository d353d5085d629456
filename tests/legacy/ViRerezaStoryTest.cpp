// The ViRereza demo story in the real story player: every one of its seventeen pages answers a
// tap on a drawn thing with its word (and the city its night), and two pages are pictured at phone
// and tablet size with the interface in Arabic and English ("screenshots/ViRereza…").
#include "LegacyStoryRun.h"
#include "PlayersTestSupport.h"

#include "app/catalogue/Downloader.h"
#include "app/foundation/startup/ScenesMaster.h"
#include "app/players/legacy/LegacyRuntime.h"
#include "app/players/legacy/ViRereza.h"
#include "app/players/story/PagesList.h"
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

// Called once to write the archive and again on each opening. The calls give separate but equal
// contents, so the archive's path and the version key agree between the two.
ContentPtr ViRerezaStory() {
    auto c = std::const_pointer_cast<Content>(MakeContent(78, Kind::Story));
    c->Title = "يوم مع الأصدقاء";
    c->EnglishTitle = democontent::ViRerezaStoryTitle;
    c->AvailableDialects = {DialectType::Classic};
    return c;
}

// The first value of a scene's table that speaks a word, and that word.
std::pair<std::string, std::string> FirstSpoken(const Legacy::ViRereza::SceneInfo& scene) {
    // Values with an empty word react without speaking and are passed over. The number kept in
    // spoken is an index into the table's value names, which are also the names of the objects on
    // the page.
    for (const auto& [value, say] : scene.spoken)
        if (!say.empty()) return {scene.table->values[static_cast<size_t>(value)], say};
    return {};
}

class ViRerezaStoryRun : public LegacyStoryRun {
protected:
    // The archive has to be on disk before Open() loads the story. GoogleTest's ASSERT macros
    // cannot be used in a constructor, hence EXPECT.
    ViRerezaStoryRun() {
        democontent::ArchiveBuilder builder(work.Str());
        ContentPtr story = ViRerezaStory();
        std::string error;
        EXPECT_TRUE(builder.WriteArchive(*story, AssetsBundleLoader::AssetBundlePath(*story), &error)) << error;
    }
    // Starts a new runtime and loads the story as the app would. The builder, the stored version
    // and the landing page's statics all have to be set before LoadCurrentContent. Gives null if
    // the first page is not showing after 900 frames.
    Story::PagesList* Open() {
        runtime = std::make_unique<Runtime>(RuntimeOptions{true, true});
        SceneManager::UnregisterBuilder("Story");
        ContentPtr story = ViRerezaStory();
        storage::Preferences::SetInt(Downloader::AssetBundleVersionKey(*story), story->EntityVersion);
        Velmoro::Engine::LandingPageMaster::content = story;
        Velmoro::Engine::LandingPageMaster::DialectType = DialectType::Classic;
        Velmoro::Engine::ScenesMaster::LoadCurrentContent(story);
        Story::PagesList* list = nullptr;
        FramesUntil(
            [&] {
                // Looked up again in each frame, because the list does not exist until the story
                // scene has loaded.
                list = FindObjectOfType<Story::PagesList>();
                return list && list->PageAt(0) && list->PageAt(0)->activeSelf();
            },
            900);
        return list && list->PageAt(0) && list->PageAt(0)->activeSelf() ? list : nullptr;
    }
    // Goes forward by one page, so index has to be the page right after the current one. It serves
    // to wait for that page, not to jump to it.
    bool Turn(Story::PagesList& list, int index) {
        list.Next();
        return FramesUntil([&] { return list.PageAt(index) && list.PageAt(index)->activeSelf(); }, 300);
    }
    // The name stays that of the last word even after it has ended, so a test waits for the
    // expected name and not merely for some clip.
    std::string Talking() {
        auto* sound = Legacy::SoundManager::Instance();
        return sound->TalkingSource && sound->TalkingSource->clip ? sound->TalkingSource->clip->name : "";
    }
};

} // namespace

TEST_F(ViRerezaStoryRun, EveryPageAnswersATapWithItsWord) {
    Story::PagesList* list = Open();
    ASSERT_TRUE(list);
    const auto& scenes = Legacy::ViRereza::Scenes();
    ASSERT_EQ(scenes.size(), 17u);
    for (size_t i = 0; i < scenes.size(); ++i) {
        // Open() has already brought up the first page; only the later ones need a turn.
        if (i > 0) {
            ASSERT_TRUE(Turn(*list, static_cast<int>(i))) << "page " << i + 1;
        }
        Object* page = list->PageAt(static_cast<int>(i));
        // Checking the script also proves that the story's pages come in the order of the scene
        // table, on which the rest of the loop relies.
        ASSERT_TRUE(page->Find("Scene") && page->Find("Scene")->GetComponent(scenes[i].table->script));
        const auto [value, say] = FirstSpoken(scenes[i]);
        SCOPED_TRACE(scenes[i].table->script + " " + value);
        Object* thing = page->Find(value);
        ASSERT_TRUE(thing);
        for (int f = 0; f < 5; ++f) Frame();
        Input::Tap(ScreenOf(*thing));
        // Allows ten frames for the tap to be handled; on failure the message shows the word that
        // was set instead.
        ASSERT_TRUE(FramesUntil([&] { return Talking() == say; }, 10)) << Talking();
        if (i == 0) {
            // The car drives off; the city turns to night.
            EXPECT_TRUE(FramesUntil(
                [&] { return thing->GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0).name == "CarAnimation"; },
                10));
            // The city is tapped separately because it is checked by its animation and not by a
            // word.
            Object* city = page->Find("City");
            for (int f = 0; f < 5; ++f) Frame();
            Input::Tap(ScreenOf(*city));
            EXPECT_TRUE(FramesUntil(
                [&] { return city->GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0).name == "Night"; }, 10));
        }
    }
    runtime.reset();
}

TEST_F(ViRerezaStoryRun, TwoPagesPictured) {
    platform::testing::ForEachDeviceAndLanguage(
        [&](const platform::testing::Device&, const std::string& language, const std::string& name) {
            Story::PagesList* list = Open();
            ASSERT_TRUE(list) << language;
            for (int f = 0; f < 30; ++f) Frame();
            Input::Tap(ScreenOf(*list->PageAt(0)->Find("City")));
            for (int f = 0; f < 40; ++f) Frame();
            Shot("ViRerezaCity-" + name);
            // Pages can only be turned one at a time, so reaching index 15, the sixteenth page,
            // takes 15 turns, each waiting until its page is active.
            for (int i = 1; i <= 15; ++i) {
                ASSERT_TRUE(Turn(*list, i));
            }
            for (int f = 0; f < 120; ++f) Frame(); // the city's word picture has gone
            Input::Tap(ScreenOf(*list->PageAt(15)->Find("Fish5")));
            for (int f = 0; f < 20; ++f) Frame();
            Shot("ViRerezaSea-" + name);
            // The runtime has to go before the next round: the assignment in Open() constructs the
            // new one before it destroys the old, so two would otherwise exist at once.
            runtime.reset();
        });
}
