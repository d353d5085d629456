// The older series' road through the whole app against the demo content server: home, the "I
// Know, Says the Elephant" story's cover (download, then open), its landing page, play; on every
// one of its 23 pages, once the narration is over, a tap on a marked thing says its word (on the
// first page the information picture also plays its animation); 500 taps on the hat page, whose
// hat lifts with a shower of papers each time, leave the memory flat and no effect behind; and
// closing the story on its last page records its completion.
#include "app/catalogue/AssetsBundleLoader.h"
#include "app/foundation/dialogs/LoadingBar.h"
#include "app/foundation/prefs/VelmoroPrefs.h"
#include "app/foundation/startup/JournayLandingMaster.h"
#include "app/library/covers/ContentCoverView.h"
#include "app/library/progress/EventsMaster.h"
#include "app/players/legacy/LegacyRuntime.h"
#include "app/players/legacy/TapEngine.h"
#include "app/players/story/PagesList.h"
#include "app/players/story/StoryAudioMaster.h"
#include "platform/anim/Animator.h"
#include "platform/core/Object.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scenes.h"
#include "platform/input/Input.h"
#include "tests/e2e/ActivityRoads.h"
#include "tests/e2e/E2eSupport.h"
#include "tools/democontent/DemoArchives.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

using e2e::AppRun;
using Velmoro::Engine::Ver_2::Content;
namespace Story = Velmoro::Engine::Contents::Story;

namespace {

class RazeriDOvizRoad : public e2e::E2eTest {};

// The first marked thing of the page whose row speaks.
platform::Object* SpeakingThing(platform::Object& page) {
    auto* script = page.GetComponent<Legacy::SceneScript>();
    const Legacy::SceneTable* table = script ? script->table() : nullptr;
    if (!table) return nullptr;
    for (auto* marker : page.GetComponentsInChildren<Legacy::SceneMarker>()) {
        auto row = table->rows.find(marker->value);
        if (marker->table() == table && row != table->rows.end() && !row->second.endsFrame) return &marker->object();
    }
    return nullptr;
}

std::string Spoken() {
    auto* source = Legacy::SoundManager::Instance()->TalkingSource.Get();
    return source && source->clip ? source->clip->name : "";
}

int CountNamed(const std::string& name) {
    int n = 0;
    for (platform::Object* o : platform::AllObjects(true))
        if (o->name() == name && !o->IsDestroyed()) ++n;
    return n;
}

} // namespace

TEST_F(RazeriDOvizRoad, EveryPageAnswersATapManyTapsStayFlatAndTheStoryCountsAsRead) {
    WriteArchives();
    VelmoroPrefs::SetBool(JournayLandingMaster::NOT_FIRST_TIME_USE_KEY, true);
    AppRun app(true);
    ASSERT_TRUE(app.StepUntil([&] { return app.homeLoaded; }));
    ASSERT_TRUE(app.DismissPushSoftAsk());
    auto* events = EventsMaster::Instance();
    const int before = events->StoriesCompletedCounter();
    const auto story = e2e::PlayStoryFromHome(app, democontent::RazeriDOvizStoryTitle);
    ASSERT_TRUE(story);
    Story::PagesList* list = e2e::StoryOnFirstPage(app);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->PageCount(), 23);
    auto* router = platform::FindObjectOfType<Story::StoryAudioMaster>();
    ASSERT_TRUE(router && router->LabelsMixer);
    auto labelsOpen = [&] {
        float db = -80;
        router->LabelsMixer->audioMixer()->GetFloat("LabelsVolume", db);
        return db > -1;
    };

    for (int i = 0; i < list->PageCount(); ++i) {
        SCOPED_TRACE("page " + std::to_string(i + 1));
        if (i > 0) {
            list->Next();
            ASSERT_TRUE(app.StepUntil([&] { return list->PageAt(i) && list->PageAt(i)->activeSelf(); }, 5));
        }
        platform::Object* page = list->PageAt(i);
        char script[48];
        std::snprintf(script, sizeof script, "Legacy.RazeriDOviz.IKnow_Scenc_%02d", i + 1);
        ASSERT_TRUE(page->GetComponent(script));
        ASSERT_TRUE(app.StepUntil(labelsOpen, 20)) << "the narration ends and the labels sound";
        platform::Object* thing = i == 0 ? page->Find("InfoGroup/InfoBody/Info") : SpeakingThing(*page);
        ASSERT_TRUE(thing);
        if (auto* source = Legacy::SoundManager::Instance()->TalkingSource.Get()) source->clip = nullptr;
        ASSERT_TRUE(platform::Input::TapObject(*thing));
        ASSERT_TRUE(app.StepUntil([] { return Spoken().rfind("a_", 0) == 0; }, 2)) << thing->name();
        EXPECT_TRUE(Legacy::SoundManager::Instance()->TalkingSource->isPlaying());
        if (i == 0) {
            auto* animator = thing->GetComponent<platform::Animator>();
            EXPECT_TRUE(app.StepUntil([&] { return animator->GetCurrentAnimatorStateInfo(0).name == "Play"; }, 1))
                << "the information picture plays";
        }

        // The hat page: many taps, each a lift, a word picture and a shower of papers.
        if (i == 7) {
            platform::Object* hat = page->Find("HatGroup/HatBody/Hat");
            ASSERT_TRUE(hat);
            auto tapHat = [&](int times) {
                for (int k = 0; k < times; ++k) {
                    platform::Input::TapObject(*hat);
                    app.Frames(3);
                }
            };
            tapHat(50);
            app.StepUntil([] { return false; }, 2.5);
            const long start = e2e::ResidentKilobytes();
            tapHat(500);
            EXPECT_GT(CountNamed("Sparkles"), 0);
            app.StepUntil([] { return false; }, 2.5);
            EXPECT_EQ(CountNamed("Sparkles"), 0) << "every shower is gone once it has fallen";
            EXPECT_EQ(CountNamed("WordPicture"), 0);
            if (e2e::kResidentMemoryMeasured) {
                EXPECT_LT(e2e::ResidentKilobytes() - start, 5 * 1024) << "500 taps leave the memory flat";
            }
        }
    }

    ASSERT_TRUE(app.Tap(platform::Object::FindByPath("/StoryMenu/TopRow/CloseBtn")));
    ASSERT_TRUE(app.StepUntil([] { return platform::SceneManager::ActiveSceneName() != "Story"; }, 20));
    EXPECT_TRUE(events->StoriesCompletedIDs().Contains(story->ID_string()));
    EXPECT_EQ(events->StoriesCompletedCounter(), before + 1);
}
