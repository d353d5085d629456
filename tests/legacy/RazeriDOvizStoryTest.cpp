// The "I Know, Says the Elephant" demo story in the real story player: every one of its 23 pages answers a tap on a
// marked thing once its narration is over, and the first page and the picture drum are pictured at
// phone and tablet size with the interface in Arabic and English ("screenshots/RazeriDOviz…").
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

// Used once to write the archive and again to open it; both calls must describe the same story,
// since the archive's path and version key are worked out from it.
ContentPtr IKnowStory() {
    auto c = std::const_pointer_cast<Content>(MakeContent(78, Kind::Story));
    c->Title = "أنا أعرف، قال الفيل";
    c->EnglishTitle = democontent::RazeriDOvizStoryTitle;
    c->AvailableDialects = {DialectType::Classic};
    return c;
}

class RazeriDOvizStoryRun : public LegacyStoryRun {
protected:
    // The archive is written while no runtime exists: the base has dropped its own, and Open makes
    // the next one. A failure is only recorded here, because a fatal assertion cannot return from
    // a constructor.
    RazeriDOvizStoryRun() {
        democontent::ArchiveBuilder builder(work.Str());
        ContentPtr story = IKnowStory();
        std::string error;
        EXPECT_TRUE(builder.WriteArchive(*story, AssetsBundleLoader::AssetBundlePath(*story), &error)) << error;
    }
    // Starts a fresh runtime and loads the story, then waits up to 900 frames, 15 s of story time,
    // for the first page to be active. If no page list appears in that time the result is null.
    Story::PagesList* Open() {
        runtime = std::make_unique<Runtime>(RuntimeOptions{true, true});
        SceneManager::UnregisterBuilder("Story");
        ContentPtr story = IKnowStory();
        // Stores the story's own version under the downloader's key, so the recorded and the
        // current version agree.
        storage::Preferences::SetInt(Downloader::AssetBundleVersionKey(*story), story->EntityVersion);
        // The story and dialect are static fields, filled in before the load below is started.
        Velmoro::Engine::LandingPageMaster::content = story;
        Velmoro::Engine::LandingPageMaster::DialectType = DialectType::Classic;
        Velmoro::Engine::ScenesMaster::LoadCurrentContent(story);
        Story::PagesList* list = nullptr;
        FramesUntil(
            [&] {
                list = FindObjectOfType<Story::PagesList>();
                return list && list->PageAt(0) && list->PageAt(0)->activeSelf();
            },
            900);
        return list;
    }
    // Waits for the page's narration to end (the labels sound from then on).
    bool LabelsOpen() {
        // Gives up at once without a router or labels mixer; otherwise it allows 1200 frames, 20 s
        // of story time.
        auto* router = FindObjectOfType<Story::StoryAudioMaster>();
        return router && router->LabelsMixer &&
               FramesUntil(
                   [&] {
                       // Starting from -80 dB counts as closed, so a parameter that cannot be read
                       // does not pass for an open channel. Anything above -1 dB is close to full
                       // volume.
                       float db = -80;
                       router->LabelsMixer->audioMixer()->GetFloat("LabelsVolume", db);
                       return db > -1;
                   },
                   60 * 20);
    }
    // Turns forward one page at a time and waits up to 300 frames for each to become active. It
    // cannot go back: an index at or before the current page returns true without turning.
    bool ShowPage(Story::PagesList& list, int index) {
        while (list.CurrentPageIndex() < index) {
            const int next = list.CurrentPageIndex() + 1;
            list.Next();
            if (!FramesUntil([&] { return list.PageAt(next) && list.PageAt(next)->activeSelf(); }, 300)) return false;
        }
        return true;
    }
    // The first marked thing of the page that answers a tap with a word.
    Object* FirstSpeakingThing(Object& page) {
        // Takes the page's own table and looks up each marker's value in it, in the order the
        // children are returned. Null means the page has no script, no table or no fitting marker.
        auto* script = page.GetComponent<Legacy::SceneScript>();
        const Legacy::SceneTable* table = script ? script->table() : nullptr;
        if (!table) return nullptr;
        for (auto* marker : page.GetComponentsInChildren<Legacy::SceneMarker>()) {
            auto row = table->rows.find(marker->value);
            // Markers tied to another table are passed over, as are rows that end the frame. The
            // end check comes before the row is read.
            if (marker->table() == table && row != table->rows.end() && !row->second.endsFrame)
                return &marker->object();
        }
        return nullptr;
    }
};

} // namespace

TEST_F(RazeriDOvizStoryRun, EveryPageAnswersATapWithItsWord) {
    Story::PagesList* list = Open();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->PageCount(), 23);
    for (int i = 0; i < 23; ++i) {
        // Failures report the page number counted from 1, like the script names.
        SCOPED_TRACE(i + 1);
        ASSERT_TRUE(ShowPage(*list, i));
        Object* page = list->PageAt(i);
        char script[48];
        // Index 0 gives "Legacy.RazeriDOviz.IKnow_Scenc_01" and index 22 ends in 23; the 33
        // characters and the terminator fit in 48.
        std::snprintf(script, sizeof script, "Legacy.RazeriDOviz.IKnow_Scenc_%02d", i + 1);
        ASSERT_TRUE(page->GetComponent(script));
        ASSERT_TRUE(LabelsOpen());
        Object* thing = FirstSpeakingThing(*page);
        ASSERT_TRUE(thing);
        auto* talking = Legacy::SoundManager::Instance()->TalkingSource.Get();
        // Clears what was played before, so a word left over from the previous page cannot satisfy
        // the wait below.
        if (talking) talking->clip = nullptr;
        Input::Tap(ScreenOf(*thing));
        ASSERT_TRUE(FramesUntil(
            [&] {
                // Fetched anew each frame, since the source may not have existed before the tap.
                auto* source = Legacy::SoundManager::Instance()->TalkingSource.Get();
                // Searching backwards from position 0 can match only at the start, so this tests
                // for the prefix "a_".
                return source && source->clip && source->clip->name.rfind("a_", 0) == 0;
            },
            20))
            << thing->name() << " says its word";
    }
}

TEST_F(RazeriDOvizStoryRun, TheFirstPageAndTheDrumAtPhoneAndTabletSize) {
    platform::testing::ForEachDeviceAndLanguage(
        [&](const platform::testing::Device&, const std::string& language, const std::string& name) {
            // Every device and language gets its own runtime. A failed assertion leaves only this
            // lambda, not the test around it.
            Story::PagesList* list = Open();
            ASSERT_TRUE(list) << language;
            Object* page = list->PageAt(0);
            ASSERT_TRUE(LabelsOpen());
            Object* cat = page->Find("CatGroup/CatBody/Cat");
            ASSERT_TRUE(cat);
            Input::Tap(ScreenOf(*cat));
            ASSERT_TRUE(FramesUntil([] { return Object::FindByName("WordPicture") != nullptr; }, 10));
            // Twenty frames, a third of a second, pass between the word picture's appearance and
            // the screenshot.
            for (int i = 0; i < 20; ++i) Frame();
            // The tap brings up the word picture, yet by now the cat's animator stands in "Idle".
            EXPECT_EQ(cat->GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0).name, "Idle");
            Shot("RazeriDOvizRoom-" + name);

            // Index 5 is the sixth page, reached by turning through the ones between; its labels
            // open only after its own narration, hence the second wait.
            ASSERT_TRUE(ShowPage(*list, 5));
            ASSERT_TRUE(LabelsOpen());
            Object* row = list->PageAt(5)->Find("row2Group/row2Body/row2");
            ASSERT_TRUE(row);
            Input::Tap(ScreenOf(*row));
            ASSERT_TRUE(FramesUntil([] { return Object::FindByName("WordPicture") != nullptr; }, 10));
            for (int i = 0; i < 20; ++i) Frame();
            Shot("RazeriDOvizDrum-" + name);
            // Open builds its new runtime before the assignment would release the old one, so
            // without this reset two would exist at once in the next round.
            runtime.reset();
        });
}
