// Pictures of every page of the two newer-story demos (Dare And The Ant, in English, and Vavuv The
// Cat, in Arabic) as the headless renderer draws them, at the phone and the tablet size, with the
// interface in Arabic and in English. The PNGs go under the test's build folder
// ("screenshots/NewerStory-…") for a look by eye; the checks read what was drawn: each page's
// sentence shaped and covered by the fonts, and a picture of many colours on screen.
#include "PlayersTestSupport.h"

#include "app/catalogue/Downloader.h"
#include "app/foundation/startup/ScenesMaster.h"
#include "app/players/story/PagesList.h"
#include "platform/core/Scenes.h"
#include "platform/render/RenderSystem.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/text/Localization.h"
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

ContentPtr NewerStory(bool dare) {
    auto c = std::const_pointer_cast<Content>(MakeContent(dare ? 62 : 63, Kind::Story));
    c->EnglishTitle = dare ? democontent::DareStoryTitle : democontent::VavuvStoryTitle;
    c->Title = dare ? "دارين والنملة" : "القط فافوف";
    if (dare) c->ContentLanguage = Content::Language::English;
    else c->AvailableDialects = {DialectType::Classic};
    return c;
}

class NewerStoryPictures : public PlayersTest {
protected:
    NewerStoryPictures() {
        rt.reset();
        std::filesystem::create_directories("screenshots");
    }
    ~NewerStoryPictures() override {
        pictures.reset();
        text::Localization::Shared().Clear();
    }
    std::unique_ptr<Runtime> pictures;
    platform::testing::TempDir work;
};

} // namespace

TEST_F(NewerStoryPictures, EveryPageAtPhoneAndTabletSizeInArabicAndEnglish) {
    democontent::ArchiveBuilder builder(work.Str());
    for (bool dare : {true, false}) {
        ContentPtr story = NewerStory(dare);
        std::string error;
        ASSERT_TRUE(builder.WriteArchive(*story, AssetsBundleLoader::AssetBundlePath(*story), &error)) << error;
    }
    platform::testing::ForEachDeviceAndLanguage(
        [&](const platform::testing::Device& device, const std::string&, const std::string& name) {
            for (bool dare : {true, false}) {
                pictures = std::make_unique<Runtime>(RuntimeOptions{true, true});
                SceneManager::UnregisterBuilder("Story"); // the loader tests build a scene of their own
                ContentPtr story = NewerStory(dare);
                storage::Preferences::SetInt(Downloader::AssetBundleVersionKey(*story), story->EntityVersion);
                Velmoro::Engine::LandingPageMaster::content = story;
                Velmoro::Engine::LandingPageMaster::DialectType = DialectType::Classic;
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
                for (int index = 0; index < list->PageCount(); ++index) {
                    if (index > 0) list->Next();
                    // The page's turn, and a moment of its own clip (the reveals, the growing flowers).
                    int frames = 0;
                    ASSERT_TRUE(platform::testing::StepUntil([&] { return ++frames > 150 && shows(index); }, step,
                                                             1.0 / 60, 30));
                    const std::string file = "screenshots/NewerStory-" + std::string(dare ? "Dare" : "Vavuv") + "-" +
                                             std::to_string(index + 1) + "-" + name + ".png";
                    ASSERT_TRUE(pictures->GetSystem<RenderSystem>()->SaveScreenshot(file));
                    Object* page = list->PageAt(index);
                    ui::Label* sentence = nullptr;
                    for (ui::Label* label : page->GetComponentsInChildren<ui::Label>(true)) sentence = label;
                    ASSERT_TRUE(sentence && !sentence->text().empty()) << file;
                    platform::testing::CheckCaption(*sentence, !dare);
                    const Image shot = pictures->GetSystem<RenderSystem>()->ReadPixels(
                        {0, 0, static_cast<float>(device.width), static_cast<float>(device.height)});
                    std::set<std::uint32_t> colours;
                    for (int y = device.height / 5; y < device.height * 3 / 4; y += 7)
                        for (int x = 0; x < device.width; x += 7) {
                            const std::uint8_t* p = shot.Pixel(x, y);
                            colours.insert(p[0] << 16 | p[1] << 8 | p[2]);
                        }
                    EXPECT_GT(colours.size(), 12u) << file;
                }
                pictures.reset();
            }
        });
}
