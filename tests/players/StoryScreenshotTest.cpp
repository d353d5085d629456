// Pictures of a demo story's page as the headless renderer draws it, at the phone and the tablet
// size, in Arabic (an Arabic story in the Egyptian dialect) and in English. The PNGs go under the
// test's build folder ("screenshots/StoryPage-…") for a look by eye; the checks read what was
// drawn: the page's sentence shaped and covered by the fonts, the picture on screen, and the
// arrows on the side the story reads towards.
#include "PlayersTestSupport.h"

#include "app/catalogue/Downloader.h"
#include "app/foundation/startup/ScenesMaster.h"
#include "app/players/story/PagesList.h"
#include "platform/core/Scenes.h"
#include "platform/core/Settings.h"
#include "platform/render/RenderSystem.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/text/Localization.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "tests/support/ScreenshotChecks.h"
#include "tools/democontent/DemoArchives.h"

#include <chrono>
#include <filesystem>
#include <set>
#include <thread>

using namespace platform;
using namespace playerstest;
namespace Story = Velmoro::Engine::Contents::Story;

namespace {

ContentPtr DemoStory(bool arabic) {
    auto c = std::const_pointer_cast<Content>(MakeContent(arabic ? 33 : 34, Kind::Story));
    c->Title = "الأرنب والسلحفاة";
    c->EnglishTitle = "The Hare and the Tortoise";
    if (arabic) c->AvailableDialects = {DialectType::Classic, DialectType::Egypt};
    else c->ContentLanguage = Content::Language::English;
    return c;
}

class StoryPictures : public PlayersTest {
protected:
    StoryPictures() {
        rt.reset();
        std::filesystem::create_directories("screenshots");
    }
    ~StoryPictures() override {
        pictures.reset();
        text::Localization::Shared().Clear();
    }
    std::unique_ptr<Runtime> pictures;
    platform::testing::TempDir work;
};

} // namespace

TEST_F(StoryPictures, PhoneAndTabletInArabicAndEnglish) {
    democontent::ArchiveBuilder builder(work.Str());
    for (bool arabic : {true, false}) {
        ContentPtr story = DemoStory(arabic);
        std::string error;
        ASSERT_TRUE(builder.WriteArchive(*story, AssetsBundleLoader::AssetBundlePath(*story), &error)) << error;
    }
    platform::testing::ForEachDeviceAndLanguage(
        [&](const platform::testing::Device& device, const std::string& language, const std::string& name) {
            const bool arabic = language == "Arabic";
            pictures = std::make_unique<Runtime>(RuntimeOptions{true, true});
            SceneManager::UnregisterBuilder("Story"); // the loader tests build a scene of their own
            ContentPtr story = DemoStory(arabic);
            storage::Preferences::SetInt(Downloader::AssetBundleVersionKey(*story), story->EntityVersion);
            Velmoro::Engine::LandingPageMaster::content = story;
            Velmoro::Engine::LandingPageMaster::DialectType = DialectType::Egypt;
            Velmoro::Engine::ScenesMaster::LoadCurrentContent(story);
            Story::PagesList* list = nullptr;
            const auto step = [&] {
                pictures->Step(1.0 / 60);
                std::this_thread::sleep_for(std::chrono::milliseconds(1)); // the archive's loading worker
            };
            const auto shows = [&](int index) {
                return list && list->PageAt(index) && list->PageAt(index)->activeSelf() && !list->IsLoading(index);
            };
            ASSERT_TRUE(platform::testing::StepUntil(
                [&] {
                    list = FindObjectOfType<Story::PagesList>();
                    return shows(0);
                },
                step, 1.0 / 60, 30))
                << "the first page shows";
            list->Next(); // the second page holds a sentence of the story
            // The page loads on the worker; its turn takes at least 80 frames of its own time.
            int frames = 0;
            ASSERT_TRUE(platform::testing::StepUntil([&] { return ++frames > 80 && shows(1); }, step, 1.0 / 60, 30));
            ASSERT_TRUE(pictures->GetSystem<RenderSystem>()->SaveScreenshot("screenshots/StoryPage-" + name + ".png"));

            // Only the chosen dialect narrates; an English story has a narration of its own.
            Object* page = list->PageAt(1);
            int narrations = 0;
            for (Object* child : page->Children())
                if (child->name().rfind("Narration", 0) == 0 && child->activeSelf()) {
                    ++narrations;
                    EXPECT_EQ(child->name(), arabic ? "Narration_Egypt" : "Narration");
                }
            EXPECT_EQ(narrations, 1);

            // On the second page both ways exist, so both arrows show; the left one leads forward
            // in Arabic and back in English.
            auto shown = [](const char* arrow) {
                Object* o = Object::FindByPath(std::string("/StoryMenu/") + arrow);
                return o && o->activeSelf();
            };
            EXPECT_TRUE(shown("LeftBtn") && shown("RightBtn"));
            list->object().SendMessage("OnLeftClick");
            EXPECT_EQ(list->CurrentPageIndex(), arabic ? 2 : 0);

            ui::Label* sentence = nullptr;
            for (ui::Label* label : page->GetComponentsInChildren<ui::Label>(true)) sentence = label;
            ASSERT_TRUE(sentence && !sentence->text().empty());
            platform::testing::CheckCaption(*sentence, arabic);

            // The picture fills the upper part of the screen with its sky and hills.
            const Image shot = pictures->GetSystem<RenderSystem>()->ReadPixels(
                {0, 0, static_cast<float>(device.width), static_cast<float>(device.height)});
            std::set<std::uint32_t> colours;
            for (int y = device.height / 5; y < device.height / 2; y += 7)
                for (int x = 0; x < device.width; x += 7) {
                    const std::uint8_t* p = shot.Pixel(x, y);
                    colours.insert(p[0] << 16 | p[1] << 8 | p[2]);
                }
            EXPECT_GT(colours.size(), 30u);
            pictures.reset();
        });
}
