// The older-story road through the whole app against the demo content server: home, the Four
// Seasons story's cover (download, then open), its landing page, play; the seasons open one after
// another; after the narration a tap on a season says its word and floats its picture, which
// removes itself; the narrated page lights its words in turn (pictures at two instants); the drag
// piece lands on its place; and closing the story on its last page records its completion.
#include "app/catalogue/AssetsBundleLoader.h"
#include "app/foundation/dialogs/LoadingBar.h"
#include "app/foundation/prefs/VelmoroPrefs.h"
#include "app/foundation/startup/JournayLandingMaster.h"
#include "app/library/covers/ContentCoverView.h"
#include "app/library/progress/EventsMaster.h"
#include "app/players/legacy/LegacyRuntime.h"
#include "app/players/legacy/NarratedText.h"
#include "app/players/story/PagesList.h"
#include "app/players/story/StoryAudioMaster.h"
#include "platform/anim/Animator.h"
#include "platform/core/Object.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scenes.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "tests/e2e/E2eSupport.h"
#include "tools/democontent/DemoArchives.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

using e2e::AppRun;
using Velmoro::Engine::Ver_2::Content;
namespace Story = Velmoro::Engine::Contents::Story;

namespace {

class SeasonsRoad : public e2e::E2eTest {};

platform::Vector2 ScreenOf(platform::Object& o) {
    const platform::Vector3 s = platform::Camera::main()->WorldToScreenPoint(o.transform().position());
    return {s.x, s.y};
}

int LitWord(Legacy::Pages& pages) {
    for (size_t i = 0; i < pages.GUIPageWords.size(); ++i)
        if (pages.GUIPageWords[i] && pages.GUIPageWords[i]->label().color.r > 0.8f) return static_cast<int>(i);
    return -1;
}

} // namespace

TEST_F(SeasonsRoad, SeasonsOpenAnswerATapLightTheirWordsTakeTheDragAndCountAsRead) {
    WriteArchives();
    VelmoroPrefs::SetBool(JournayLandingMaster::NOT_FIRST_TIME_USE_KEY, true);
    std::filesystem::create_directories("screenshots");
    AppRun app(true);
    ASSERT_TRUE(app.StepUntil([&] { return app.homeLoaded; }));
    ASSERT_TRUE(app.DismissPushSoftAsk());
    ASSERT_TRUE(app.StepUntil([&] { return !app.ShownCovers().empty(); }));
    ContentCoverView* cover =
        app.StoryCoverInView([](const Content& c) { return c.EnglishTitle == democontent::SeasonsStoryTitle; });
    ASSERT_NE(cover, nullptr) << "the Seasons story is on the home list";
    const auto story = cover->content;
    ASSERT_TRUE(app.Tap(&cover->object()));
    ASSERT_TRUE(app.StepUntil([&] { return AssetsBundleLoader::IsCached(*story); }, 60)) << "downloaded";
    app.StepUntil([] { return false; }, 0.3);
    ASSERT_TRUE(app.Tap(&cover->object()) && app.InScene("ContentLanding"));
    ASSERT_TRUE(app.StepUntil([] { return !LoadingBar::IsShown(); }, 20));
    auto* events = EventsMaster::Instance();
    const int before = events->StoriesCompletedCounter();
    ASSERT_TRUE(app.Tap(platform::Object::FindByName("Play")) && app.InScene("Story"));
    Story::PagesList* list = nullptr;
    ASSERT_TRUE(app.StepUntil([&] {
        list = platform::FindObjectOfType<Story::PagesList>();
        return list && list->PageAt(0) && list->PageAt(0)->activeSelf() && !LoadingBar::IsShown();
    }));
    platform::Object* page = list->PageAt(0);

    // The opening animations, in order.
    std::vector<std::string> opened;
    ASSERT_TRUE(app.StepUntil(
        [&] {
            for (const char* s : {"spring", "summer", "autumn", "winter"}) {
                auto* a = page->Find(std::string("Season_") + s)->GetComponent<platform::Animator>();
                if (a->GetCurrentAnimatorStateInfo(0).name == "Play" &&
                    std::find(opened.begin(), opened.end(), s) == opened.end())
                    opened.push_back(s);
            }
            return opened.size() == 4;
        },
        10));
    EXPECT_EQ(opened, (std::vector<std::string>{"spring", "summer", "autumn", "winter"}));

    // After the narration, a tap on winter: its word, its picture, gone when its clip ends.
    auto* router = platform::FindObjectOfType<Story::StoryAudioMaster>();
    ASSERT_TRUE(router && router->LabelsMixer);
    ASSERT_TRUE(app.StepUntil(
        [&] {
            float db = -80;
            router->LabelsMixer->audioMixer()->GetFloat("LabelsVolume", db);
            return db > -1;
        },
        20))
        << "the narration ends and the labels sound";
    ASSERT_TRUE(platform::Input::TapObject(*page->Find("Season_winter")));
    ASSERT_TRUE(app.StepUntil([] { return platform::Object::FindByName("WordPicture") != nullptr; }, 2));
    platform::Handle<platform::Object> picture(platform::Object::FindByName("WordPicture"));
    EXPECT_EQ(Legacy::SoundManager::Instance()->TalkingSource->clip->name, "a_winter");
    EXPECT_TRUE(Legacy::SoundManager::Instance()->TalkingSource->isPlaying());
    ASSERT_TRUE(app.StepUntil([&] { return !picture; }, 3)) << "the word picture removes itself";

    // The narrated page: word 0 lit first, word 2 later, on screen.
    list->Next();
    ASSERT_TRUE(app.StepUntil([&] { return list->PageAt(1) && list->PageAt(1)->activeSelf(); }, 5));
    auto* words = list->PageAt(1)->GetComponent<Legacy::Pages>();
    ASSERT_NE(words, nullptr);
    ASSERT_TRUE(app.StepUntil([&] { return LitWord(*words) == 0; }, 3));
    app.Frames(1);
    ASSERT_TRUE(platform::RenderSystem::Current()->SaveScreenshot("screenshots/SeasonsRoad-word0.png"));
    const platform::Image first = platform::RenderSystem::Current()->ReadPixels(
        {0, 0, static_cast<float>(platform::RenderSystem::Current()->Width()),
         static_cast<float>(platform::RenderSystem::Current()->Height())});
    ASSERT_TRUE(app.StepUntil([&] { return LitWord(*words) == 2; }, 10));
    app.Frames(1);
    ASSERT_TRUE(platform::RenderSystem::Current()->SaveScreenshot("screenshots/SeasonsRoad-word2.png"));
    const platform::Image later = platform::RenderSystem::Current()->ReadPixels(
        {0, 0, static_cast<float>(first.width), static_cast<float>(first.height)});
    // The highlight colour sits on different words in the two pictures.
    auto reddish = [](const platform::Image& img, const platform::Rect& r) {
        int n = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
                if (x < 0 || y < 0 || x >= img.width || y >= img.height) continue;
                const std::uint8_t* p = img.Pixel(x, y);
                n += p[0] > 180 && p[1] < 120 && p[2] < 110;
            }
        return n;
    };
    auto box = [&](int i) {
        platform::Vector3 c[4];
        words->GUIPageWords[static_cast<size_t>(i)]->object().rectTransform()->GetWorldCorners(c);
        // Pixels read from the top-left; the canvas counts from the bottom-left.
        return platform::Rect{c[0].x, static_cast<float>(first.height) - c[1].y, c[2].x - c[0].x, c[1].y - c[0].y};
    };
    EXPECT_GT(reddish(first, box(0)), 10);
    EXPECT_EQ(reddish(first, box(2)), 0);
    EXPECT_GT(reddish(later, box(2)), 10);
    EXPECT_EQ(reddish(later, box(0)), 0);

    // The drag page: the sun flies to its place in the sky.
    list->Next();
    ASSERT_TRUE(app.StepUntil([&] { return list->PageAt(2) && list->PageAt(2)->activeSelf(); }, 5));
    platform::Object* sun = list->PageAt(2)->Find("Sun");
    platform::Object* place = list->PageAt(2)->Find("SunPlace");
    ASSERT_TRUE(sun && place);
    const platform::Vector2 from = ScreenOf(*sun);
    platform::Input::Drag(from, {from.x + 60, from.y + 120}, 6);
    app.StepUntil([] { return false; }, 1.2);
    EXPECT_NEAR(sun->transform().position().x, place->transform().position().x, 0.01);
    EXPECT_NEAR(sun->transform().position().y, place->transform().position().y, 0.01);

    EXPECT_EQ(list->CurrentPageIndex(), 2) << "dragging the piece turns no page";

    // To the last page, then the close control: the story counts as read.
    while (list->CurrentPageIndex() < list->PageCount() - 1) {
        const int next = list->CurrentPageIndex() + 1;
        list->Next();
        ASSERT_TRUE(app.StepUntil([&] { return list->PageAt(next) && list->PageAt(next)->activeSelf(); }, 5))
            << "page " << next + 1 << " of " << list->PageCount();
    }
    ASSERT_TRUE(app.Tap(platform::Object::FindByPath("/StoryMenu/TopRow/CloseBtn")));
    ASSERT_TRUE(app.StepUntil([] { return platform::SceneManager::ActiveSceneName() != "Story"; }, 20));
    EXPECT_TRUE(events->StoriesCompletedIDs().Contains(story->ID_string()));
    EXPECT_EQ(events->StoriesCompletedCounter(), before + 1);
}
