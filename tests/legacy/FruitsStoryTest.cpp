// The Fruit Basket demo story in the real story player, at phone and tablet size with the
// interface in Arabic and English: the player its main template carries opens on its title
// screen, the start fades into the day's sky, Next steps the basket (its fruit pops in and is
// named, the one before joins the row at the top) and a touched fruit says its word and floats its
// card. The PNGs go under the test's build folder ("screenshots/Fruits…") for a look by eye.
#include "LegacyStoryRun.h"
#include "PlayersTestSupport.h"

#include "app/catalogue/Downloader.h"
#include "app/foundation/startup/ScenesMaster.h"
#include "app/players/legacy/Fruits.h"
#include "app/players/legacy/TapEngine.h"
#include "app/players/story/PagesList.h"
#include "platform/core/Scenes.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/text/Localization.h"
#include "platform/ui/Widgets.h"
#include "tests/support/ScreenshotChecks.h"
#include "tools/democontent/DemoArchives.h"

#include <chrono>
#include <filesystem>
#include <thread>

using namespace platform;
using namespace playerstest;
using Legacy::FruitsStory::ChangeShoot;
namespace Story = Velmoro::Engine::Contents::Story;

namespace {

ContentPtr FruitsStory() {
    auto c = std::const_pointer_cast<Content>(MakeContent(78, Kind::Story));
    c->Title = "سلة الفواكه";
    c->EnglishTitle = democontent::FruitsStoryTitle;
    c->AvailableDialects = {DialectType::Classic};
    return c;
}

class FruitsStoryRun : public LegacyStoryRun {
protected:
    void Seconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 60); ++i) Frame();
    }
    static void Press(const Handle<Object>& button) {
        ASSERT_TRUE(button && button->activeInHierarchy());
        button->GetComponent<ui::Button>()->Press();
    }
};

} // namespace

TEST_F(FruitsStoryRun, TheTitleStartsTheBasketStepsAndATouchedFruitSaysItsWord) {
    {
        democontent::ArchiveBuilder builder(work.Str());
        ContentPtr story = FruitsStory();
        std::string error;
        ASSERT_TRUE(builder.WriteArchive(*story, AssetsBundleLoader::AssetBundlePath(*story), &error)) << error;
    }
    platform::testing::ForEachDeviceAndLanguage(
        [&](const platform::testing::Device&, const std::string& language, const std::string& name) {
            runtime = std::make_unique<Runtime>(RuntimeOptions{true, true});
            text::Localization::Shared().SetCurrentLanguage(language);
            SceneManager::UnregisterBuilder("Story");
            ContentPtr story = FruitsStory();
            storage::Preferences::SetInt(Downloader::AssetBundleVersionKey(*story), story->EntityVersion);
            Velmoro::Engine::LandingPageMaster::content = story;
            Velmoro::Engine::LandingPageMaster::DialectType = DialectType::Classic;
            Velmoro::Engine::ScenesMaster::LoadCurrentContent(story);
            ChangeShoot* player = nullptr;
            ASSERT_TRUE(FramesUntil(
                [&] {
                    player = FindObjectOfType<ChangeShoot>();
                    auto* list = FindObjectOfType<Story::PagesList>();
                    return player && list && list->PageAt(0) && list->PageAt(0)->activeSelf();
                },
                900))
                << "the player and its page show (" << language << ")";
            Seconds(0.5);
            Shot("FruitsTitle-" + name);
            EXPECT_GE(platform::testing::CheckTargets(), 3) << "start, auto and voice are large enough";

            Press(player->StartB);
            Seconds(0.4);
            Shot("FruitsFade-" + name);
            ASSERT_TRUE(FramesUntil([&] { return player->Holds() == 0 && player->CurrentScene; }, 200));
            EXPECT_EQ(player->CurrentScene->name(), "Shoot_0");
            EXPECT_FALSE(player->Canvas->activeSelf());
            ASSERT_TRUE(player->Next->GetComponent<ui::Button>()->IsInteractable());

            for (int step = 1; step <= 3; ++step) {
                Press(player->Next);
                Seconds(3.1);
            }
            EXPECT_EQ(player->GetCureentShoot(), 3);
            auto* basket = player->TouchInput.Get();
            ASSERT_TRUE(basket && basket->temp);
            EXPECT_EQ(basket->temp->name(), "BasketFruit_2");
            EXPECT_TRUE(basket->HeaderFruits[1]->activeSelf());
            Shot("FruitsBasket-" + name);

            // A touch on the basket's fruit: its word, its card.
            const Vector3 at = Camera::main()->WorldToScreenPoint(basket->temp->transform().position());
            Input::Tap({at.x, at.y});
            ASSERT_TRUE(FramesUntil([] { return Object::FindByName("WordPicture") != nullptr; }, 10));
            EXPECT_EQ(Legacy::SoundManager::Instance()->TalkingSource->clip->name, "a_orange");
            Seconds(0.5);
            Shot("FruitsTouch-" + name);
            runtime.reset();
        });
}
