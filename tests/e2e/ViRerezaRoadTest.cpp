// The ViRereza road through the whole app against the demo content server: home, the story's
// cover (download, then open), its landing page, play; on every one of the seventeen pages a tap
// on a drawn thing says its word (the car drives off, the city turns to night); five hundred taps
// on the tree page, whose taps copy two effects each, leave the objects and the memory flat; and
// closing the story on its last page records its completion.
#include "app/catalogue/AssetsBundleLoader.h"
#include "app/foundation/dialogs/LoadingBar.h"
#include "app/foundation/prefs/VelmoroPrefs.h"
#include "app/foundation/startup/JournayLandingMaster.h"
#include "app/library/covers/ContentCoverView.h"
#include "app/library/progress/EventsMaster.h"
#include "app/players/legacy/LegacyRuntime.h"
#include "app/players/legacy/ViRereza.h"
#include "app/players/story/PagesList.h"
#include "platform/anim/Animator.h"
#include "platform/core/Object.h"
#include "platform/core/Scenes.h"
#include "platform/input/Input.h"
#include "tests/e2e/ActivityRoads.h"
#include "tests/e2e/E2eSupport.h"
#include "tools/democontent/DemoArchives.h"

#include <gtest/gtest.h>

#include <fstream>

using e2e::AppRun;
using Velmoro::Engine::Ver_2::Content;
namespace Story = Velmoro::Engine::Contents::Story;

namespace {

class ViRerezaRoad : public e2e::E2eTest {};

std::string Talking() {
    auto* sound = Legacy::SoundManager::Instance();
    return sound->TalkingSource && sound->TalkingSource->clip ? sound->TalkingSource->clip->name : "";
}

std::string StateOf(platform::Object& o) {
    return o.GetComponent<platform::Animator>()->GetCurrentAnimatorStateInfo(0).name;
}

} // namespace

TEST_F(ViRerezaRoad, EveryPageAnswersATapManyTapsStayFlatAndTheStoryCountsAsRead) {
    WriteArchives();
    VelmoroPrefs::SetBool(JournayLandingMaster::NOT_FIRST_TIME_USE_KEY, true);
    AppRun app(true);
    ASSERT_TRUE(app.StepUntil([&] { return app.homeLoaded; }));
    ASSERT_TRUE(app.DismissPushSoftAsk());
    auto* events = EventsMaster::Instance();
    const int before = events->StoriesCompletedCounter();
    const auto story = e2e::PlayStoryFromHome(app, democontent::ViRerezaStoryTitle);
    ASSERT_TRUE(story);
    Story::PagesList* list = e2e::StoryOnFirstPage(app);
    ASSERT_TRUE(list);
    const auto& scenes = Legacy::ViRereza::Scenes();
    ASSERT_EQ(list->PageCount(), static_cast<int>(scenes.size()));

    for (size_t i = 0; i < scenes.size(); ++i) {
        const int index = static_cast<int>(i);
        if (i > 0) {
            list->Next();
            ASSERT_TRUE(app.StepUntil([&] { return list->PageAt(index) && list->PageAt(index)->activeSelf(); }, 5))
                << "page " << i + 1;
        }
        platform::Object* page = list->PageAt(index);
        ASSERT_TRUE(page->Find("Scene") && page->Find("Scene")->GetComponent(scenes[i].table->script));
        // The first thing of the scene that speaks.
        std::string value, say;
        for (const auto& [v, clip] : scenes[i].spoken)
            if (!clip.empty() && value.empty()) {
                value = scenes[i].table->values[static_cast<size_t>(v)];
                say = clip;
            }
        SCOPED_TRACE(scenes[i].table->script + " " + value);
        platform::Object* thing = page->Find(value);
        ASSERT_TRUE(thing);
        app.Frames(3);
        ASSERT_TRUE(platform::Input::TapObject(*thing));
        ASSERT_TRUE(app.StepUntil([&] { return Talking() == say; }, 1)) << Talking();
        if (i == 0) {
            EXPECT_TRUE(app.StepUntil([&] { return StateOf(*thing) == "CarAnimation"; }, 1));
            platform::Object* city = page->Find("City");
            app.Frames(3);
            ASSERT_TRUE(platform::Input::TapObject(*city));
            EXPECT_TRUE(app.StepUntil([&] { return StateOf(*city) == "Night"; }, 1));
        }
        if (scenes[i].number == 12) {
            // Five hundred taps on the tree: every word picture and effect copy goes again.
            platform::Object* tree = page->Find("Tree");
            auto objects = [] { return platform::AllObjects(true).size(); };
            app.StepUntil([] { return false; }, 3);
            const size_t objectsBefore = objects();
            const long kilobytesBefore = e2e::ResidentKilobytes();
            for (int tap = 0; tap < 500; ++tap) {
                ASSERT_TRUE(platform::Input::TapObject(*tree));
                app.Frames(2);
            }
            EXPECT_GT(objects(), objectsBefore) << "the taps made copies";
            ASSERT_TRUE(app.StepUntil([&] { return objects() <= objectsBefore; }, 6)) << objects() - objectsBefore;
            if (e2e::kResidentMemoryMeasured) {
                EXPECT_LT(e2e::ResidentKilobytes() - kilobytesBefore, 5 * 1024);
            }
        }
    }

    ASSERT_TRUE(app.Tap(platform::Object::FindByPath("/StoryMenu/TopRow/CloseBtn")));
    ASSERT_TRUE(app.StepUntil([] { return platform::SceneManager::ActiveSceneName() != "Story"; }, 20));
    EXPECT_TRUE(events->StoriesCompletedIDs().Contains(story->ID_string()));
    EXPECT_EQ(events->StoriesCompletedCounter(), before + 1);
}
