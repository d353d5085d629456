// The Zorizaz road through the whole app against the demo content server: home, the story's cover
// (download, then open), its landing page, play; on every one of the eleven pages a tap on one of
// its things says that thing's word, floats its card and plays its animation; 500 taps on the
// wardrobe page (each one sparks) leave the memory flat; the last page's end brings the
// recommendations, whose close records the story's completion.
#include "app/catalogue/AssetsBundleLoader.h"
#include "app/foundation/dialogs/LoadingBar.h"
#include "app/foundation/prefs/VelmoroPrefs.h"
#include "app/foundation/startup/JournayLandingMaster.h"
#include "app/library/covers/ContentCoverView.h"
#include "app/library/landing/RecommendationsDialog.h"
#include "app/library/progress/EventsMaster.h"
#include "app/players/legacy/LegacyRuntime.h"
#include "app/players/story/PagesList.h"
#include "platform/anim/Animator.h"
#include "platform/core/Object.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scenes.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "tests/e2e/ActivityRoads.h"
#include "tests/e2e/E2eSupport.h"
#include "tools/democontent/DemoArchives.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <fstream>

using e2e::AppRun;
using Velmoro::Engine::Ver_2::Content;
namespace Story = Velmoro::Engine::Contents::Story;

namespace {

class ZorizazRoad : public e2e::E2eTest {};

platform::Vector2 ScreenOf(platform::Object& o) {
    const platform::Vector3 s = platform::Camera::main()->WorldToScreenPoint(o.transform().position());
    return {s.x, s.y};
}

// Per page: what to tap, the clip it says, and the animator (and layer) that reaches a state, or
// (no state) the thing that turns half a turn.
struct PageTap {
    const char* tap;
    const char* clip;
    const char* animated;
    int layer;
    const char* state;
};
const PageTap kTaps[] = {
    {"ZorizazRig/Body/Zorizaz", "Z01_a_zorizaz", "ZorizazRig", 0, "IsPlay_1"},
    {"Pot", "Z02_a_kidir", "Pot", 0, "Play"},
    {"Fireplace", "Z03_a_fire2", "Fireplace", 0, "Play"},
    {"Zorizaz", "Z04_a_zorizaz", "Garland", 0, "MawhooStringsAnimation"},
    {"Cabinet", "Z05_a_cabinet", "Cabinet", 0, "5_Cabinet"},
    {"Shoes", "Z06_a_shoos", "Shoes", 0, "Play"},
    {"Zorizaz", "Z07_a_zorizaz", "Painting", 0, nullptr},
    {"Zorizaz", "Z08_a_zorizaz", "Pinwheel0", 0, nullptr},
    {"Piano", "Z09_a_piano", "Zorizaz", 2, "MawhooLegsMoveAnimation"},
    {"Cabinet", "Z10_a_Cabinet", "Cabinet", 0, "10_Cabinet"},
    {"Zorizaz", "Z11_a_Zorizaz", "Bubble", 0, "11_BubbleAnim 0"},
};

} // namespace

TEST_F(ZorizazRoad, EveryPageAnswersATapManyTapsKeepMemoryFlatAndTheStoryCountsAsRead) {
    WriteArchives();
    VelmoroPrefs::SetBool(JournayLandingMaster::NOT_FIRST_TIME_USE_KEY, true);
    AppRun app(true);
    ASSERT_TRUE(app.StepUntil([&] { return app.homeLoaded; }));
    ASSERT_TRUE(app.DismissPushSoftAsk());
    auto* events = EventsMaster::Instance();
    const int before = events->StoriesCompletedCounter();
    const auto story = e2e::PlayStoryFromHome(app, democontent::ZorizazStoryTitle);
    ASSERT_TRUE(story);
    Story::PagesList* list = e2e::StoryOnFirstPage(app);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->PageCount(), 11);

    for (int i = 0; i < 11; ++i) {
        SCOPED_TRACE("page " + std::to_string(i + 1));
        if (i > 0) {
            list->Next();
            ASSERT_TRUE(app.StepUntil([&] { return list->PageAt(i) && list->PageAt(i)->activeSelf(); }, 5));
        }
        // The page comes to rest (on the last page, before its narration ends: the story's end
        // then shows its dialog over the page).
        app.StepUntil([] { return false; }, i == 10 ? 0.4 : 0.8);
        platform::Object* page = list->PageAt(i);
        const PageTap& t = kTaps[i];
        platform::Object* thing = page->Find(t.tap);
        ASSERT_TRUE(thing) << t.tap;
        for (platform::Object* old = platform::Object::FindByName("WordPicture"); old;
             old = platform::Object::FindByName("WordPicture"))
            platform::Object::DestroyImmediate(old);
        platform::Input::Tap(ScreenOf(*thing));
        ASSERT_TRUE(app.StepUntil([] { return platform::Object::FindByName("WordPicture") != nullptr; }, 2));
        auto* talking = Legacy::SoundManager::Instance()->TalkingSource.Get();
        ASSERT_TRUE(talking && talking->clip);
        EXPECT_EQ(talking->clip->name, t.clip);
        platform::Object* animated = page->Find(t.animated);
        ASSERT_TRUE(animated) << t.animated;
        if (t.state) {
            auto* animator = animated->GetComponent<platform::Animator>();
            ASSERT_TRUE(animator);
            EXPECT_TRUE(
                app.StepUntil([&] { return animator->GetCurrentAnimatorStateInfo(t.layer).name == t.state; }, 2))
                << t.animated << " reaches " << t.state;
        } else {
            EXPECT_TRUE(app.StepUntil([&] { return std::abs(animated->transform().rotation() - 180) < 0.5f; }, 2))
                << t.animated << " turns";
        }
        app.StepUntil([] { return false; }, 0.2);

        if (i == 4) {
            // The wardrobe page: Zorizaz's taps each bring sparks, and each tap's card and sparks go.
            platform::Object* zorizaz = page->Find("ZorizazRig/Zorizaz");
            ASSERT_TRUE(zorizaz);
            const platform::Vector2 at = ScreenOf(*zorizaz);
            auto taps = [&](int n) {
                for (int k = 0; k < n; ++k) {
                    platform::Input::Tap(at);
                    app.Frames(3);
                }
            };
            taps(100);
            const long warm = e2e::ResidentKilobytes();
            taps(400);
            app.StepUntil([] { return false; }, 7); // the last sparks and cards go
            if (e2e::kResidentMemoryMeasured) {
                EXPECT_LT(e2e::ResidentKilobytes() - warm, 5 * 1024) << "kB after 400 more taps";
            }
            EXPECT_EQ(page->Find("Sparks"), nullptr);
            EXPECT_EQ(platform::Object::FindByName("WordPicture"), nullptr);
        }
    }

    // The last page's narration ends the story: its recommendations close it.
    Velmoro::Engine::RecommendationsDialog* dialog = nullptr;
    ASSERT_TRUE(app.StepUntil(
        [&] { return (dialog = platform::FindObjectOfType<Velmoro::Engine::RecommendationsDialog>()) != nullptr; },
        30));
    app.Frames(3);
    ASSERT_TRUE(app.Tap(dialog->object().Find("Panel/Close")));
    ASSERT_TRUE(app.StepUntil([] { return platform::SceneManager::ActiveSceneName() != "Story"; }, 20));
    EXPECT_TRUE(events->StoriesCompletedIDs().Contains(story->ID_string()));
    EXPECT_EQ(events->StoriesCompletedCounter(), before + 1);
}
