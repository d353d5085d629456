// The story player in its own scene: pages loaded lazily and kept within two of the shown one,
// the arrows mirrored for Arabic stories, auto mode, replay, the chosen dialect's objects, the word
// labels' silence until the narration has ended, and broken pages.
#include "PlayersTestSupport.h"

#include "app/catalogue/ContentRepository.h"
#include "app/catalogue/Downloader.h"
#include "app/foundation/dialogs/LoadingBar.h"
#include "app/foundation/dialogs/PopupDialog.h"
#include "app/foundation/startup/ScenesMaster.h"
#include "app/players/contents/BaseContentSceneLoader.h"
#include "app/players/story/AutoPlayMaster.h"
#include "app/players/story/HideEveryThing.h"
#include "app/players/story/Page.h"
#include "app/players/story/PagesList.h"
#include "app/players/story/StoryAudioMaster.h"
#include "app/players/story/StoryDialectMaster.h"
#include "app/players/story/StoryMenu.h"
#include "app/players/story/WordsManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Scenes.h"
#include "platform/input/Input.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/storage/ContentArchive.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Label.h"
#include "tools/democontent/DemoArchives.h"

#include <nlohmann/json.hpp>

#include <fstream>

using namespace playerstest;
using platform::Object;
using platform::SceneManager;
using Velmoro::Engine::LandingPageMaster;
using Velmoro::Engine::ScenesMaster;
namespace Story = Velmoro::Engine::Contents::Story;

namespace {

// A page as the archive holds it: the page root, a narration per dialect (the Egypt one left
// switched off by the template), its text, and one word label.
nlohmann::json PageTemplate(int index, bool withPage = true) {
    // The name ties three things together: it is the root object's name, the text its label shows,
    // and the first half of the picture's asset name, so page 2 asks for "archive:Page2_Picture",
    // which StoredStory must list under that same name.
    const std::string name = "Page" + std::to_string(index);
    // The child is named after its dialect so that tests can look it up with Find("Classic") or
    // Find("Egypt"). Its sound does not play on awake, and the "VO" tag marks it as narration,
    // unlike the "SFX" child further down.
    auto narration = [](const char* dialect, bool active) {
        return nlohmann::json{{"name", dialect},
                              {"active", active},
                              {"components",
                               {{{"type", "DialectTag"}, {"fields", {{"Dialect", dialect}}}},
                                {{"type", "platform.AudioSource"}, {"fields", {{"playOnAwake", false}}}},
                                {{"type", "AudioTag"}, {"fields", {{"TagType", "VO"}}}}}}};
    };
    // The word reference "Label/Word" is a path from the page root, not from the label that holds
    // it, so renaming either object means changing the reference too.
    nlohmann::json root = {
        {"name", name},
        {"children",
         {narration("Classic", true),
          narration("Egypt", false),
          {{"name", "Text"},
           {"rect", nlohmann::json::object()},
           {"components", {{{"type", "platform.ui.Label"}, {"fields", {{"text", name}}}}}}},
          {{"name", "Label"},
           {"components",
            {{{"type", "platform.BoxCollider2D"}, {"fields", {{"size", {2, 2}}}}},
             {{"type", "Velmoro.Engine.Contents.Story.WordsManager"},
              {"fields", {{"Word", {{"ref", "Label/Word"}}}}}}}},
           {"children",
            {{{"name", "Word"},
              {"components",
               {{{"type", "platform.SpriteRenderer"}},
                {{"type", "platform.AudioSource"}, {"fields", {{"playOnAwake", false}}}}}}}}}},
          {{"name", "Picture"},
           {"components",
            {{{"type", "platform.SpriteRenderer"},
              {"fields", {{"sprite", {{"asset", "archive:" + name + "_Picture"}}}}}}}}},
          {{"name", "Untagged sound"}, {"components", {{{"type", "AudioTag"}, {"fields", {{"TagType", "SFX"}}}}}}}}}};
    // Without this component the template still parses and has all its children. That makes it a
    // different failure from a template that is absent from the archive.
    if (withPage) root["components"] = {{{"type", "Velmoro.Engine.Contents.Story.Page"}}};
    return {{"format", "velmoro-prefab/1"}, {"objects", {root}}};
}

// Builds stories as real archives and plays them through the same scene loading the app uses. The
// static helpers look the list up afresh on each call, because every Play or Leave replaces the
// scene and with it any earlier PagesList pointer.
class StoryPlayer : public PlayersTest {
protected:
    StoryPlayer() {
        // Reset first: make_unique would otherwise build the second runtime while the base
        // fixture's one still exists, since the assignment destroys the old one last.
        rt.reset();
        rt = std::make_unique<platform::Runtime>(platform::RuntimeOptions{true, true});
        SceneManager::UnregisterBuilder("Story"); // the loader tests build a scene of their own
        SceneManager::RegisterBuilder("Empty", [](platform::Scene&) {});
    }
    // Leaves the story scene, so that the next play finds only the new scene's objects.
    void Leave() {
        // The load is asynchronous, so the old scene's objects are still there when the call
        // returns; the two frames that follow let the change take place.
        SceneManager::LoadAsync("Empty");
        Step();
        Step();
    }

    // A stored story of `pages` pages (names Page0…); `brokenPage` has no template, `noPage` no Page.
    ContentPtr StoredStory(int id, int pages, Content::Language language = Content::Language::Arabic,
                           int brokenPage = -1, int noPage = -1) {
        // MakeContent hands out a pointer to const. The cast shares ownership of the same object,
        // so the language set here is what the player later reads.
        auto story = std::const_pointer_cast<Content>(MakeContent(id, Kind::Story));
        story->ContentLanguage = language;
        nlohmann::json manifest = {{"StoryData", {{"type", "json"}, {"entry", "StoryData.json"}}}};
        nlohmann::json data = {{"Data", nlohmann::json::array()}};
        std::map<std::string, std::string> entries;
        for (int i = 0; i < pages; ++i) {
            const std::string name = "Page" + std::to_string(i);
            // Added before the broken page is skipped: the story still counts that page and gives
            // it an index, but the manifest has neither its template nor its picture.
            data["Data"].push_back({{"TemplateName", name}});
            if (i == brokenPage) continue;
            manifest[name] = {{"type", "prefab"}, {"entry", name + ".json"}};
            entries[name + ".json"] = PageTemplate(i, i != noPage).dump();
            manifest[name + "_Picture"] = {{"type", "sprite"}, {"entry", name + ".png"}};
            // The width encodes the page, 4 pixels for page 0, 5 for page 1 and so on, so a test
            // can tell from a loaded picture which page it belongs to.
            const auto png = platform::Texture(4 + i, 4).EncodeToPNG();
            entries[name + ".png"] = std::string(png.begin(), png.end());
        }
        entries["manifest.json"] = manifest.dump();
        entries["StoryData.json"] = data.dump();
        StoreArchive(*story, entries);
        return story;
    }

    // Plays the story from its landing page, as the play button does, until page 0 shows.
    Story::PagesList* Play(const ContentPtr& story) {
        // Leaving first matters when a test plays more than once: the wait below would otherwise
        // be met by the previous story's list. The result may be null, which is why callers assert
        // on it before use.
        Leave();
        LandingPageMaster::content = story;
        ScenesMaster::LoadCurrentContent(story);
        StepUntil([] { return platform::FindObjectOfType<Story::PagesList>() && Shown() == 0; });
        return platform::FindObjectOfType<Story::PagesList>();
    }
    static Story::PagesList* List() { return platform::FindObjectOfType<Story::PagesList>(); }
    // The index of the page switched on, -1 when none.
    static int Shown() {
        // A missing list ends the loop at once and gives -1, so this can be polled while the scene
        // is still loading. Pages not in memory are null and are passed over.
        Story::PagesList* list = List();
        for (int i = 0; list && i < list->PageCount(); ++i)
            if (Object* p = list->PageAt(i); p && p->activeSelf()) return i;
        return -1;
    }
    // Needs a list in the scene, unlike Shown. The indices come out in ascending order, so they
    // can be compared directly with a literal such as {1, 2, 3, 4}.
    static std::vector<int> Loaded() {
        std::vector<int> out;
        for (int i = 0; i < List()->PageCount(); ++i)
            if (List()->PageAt(i)) out.push_back(i);
        return out;
    }
    // Counts 60 frames to the second. The added half rounds to the nearest frame instead of
    // cutting off: 0.3 s gives 18.5, truncated to 18 frames, even if the product falls just under
    // 18.
    void StepSeconds(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) Step();
    }
    // Stands in for the narration reaching its end. The current page must already be loaded and
    // have a Page component, since neither lookup is checked.
    void Finish() { List()->PageAt(List()->CurrentPageIndex())->GetComponent<Story::Page>()->PageFinished(); }
    // An arrow that is switched off and one that does not exist both read as false, so an
    // expectation of false cannot tell them apart.
    static bool Arrow(const char* name) {
        Object* o = Object::FindByPath("/StoryMenu/" + std::string(name));
        return o && o->activeSelf();
    }
    // The level starts at 1 so that a read which leaves it untouched is not mistaken for 0 dB, the
    // level expected of a channel that is heard.
    static float Level(const char* parameter) {
        float db = 1;
        List()->GetComponent<Story::StoryAudioMaster>()->VOMixer->audioMixer()->GetFloat(parameter, db);
        return db;
    }
};

} // namespace

// Walks 0 to 3 and back over seven pages, long enough for the window to drop a page behind while
// pages ahead remain unloaded.
TEST_F(StoryPlayer, PagesAreKeptWithinTwoOfTheShownPageAndNeighboursPreLoaded) {
    Story::PagesList* list = Play(StoredStory(61, 7));
    ASSERT_NE(list, nullptr);
    int loads = 0;
    // Added after page 0 has shown, so it counts later loads only; the test compares it before and
    // after the way back, not with a fixed number.
    list->OnPageLoaded.AddListener([&](Object*) { ++loads; });
    // Pages load on the loading worker: each wait is for what it must see.
    EXPECT_TRUE(StepUntil([&] { return Loaded() == std::vector<int>{0, 1}; }));
    for (int i = 1; i <= 3; ++i) {
        list->Next();
        EXPECT_EQ(list->CurrentPageIndex(), i);
        EXPECT_TRUE(StepUntil([&] { return Shown() == i; })) << i;
    }
    // At page 3: page 0 is gone, 1 and 2 are kept switched off, 4 is loaded ahead.
    EXPECT_TRUE(StepUntil([&] { return Loaded() == std::vector<int>{1, 2, 3, 4}; }));
    // Repeats what the wait looked for, because a failure here prints the indices really loaded,
    // where the wait would only report false.
    EXPECT_EQ(Loaded(), (std::vector<int>{1, 2, 3, 4}));
    for (int i : {1, 2, 4}) EXPECT_FALSE(list->PageAt(i)->activeSelf()) << i;
    EXPECT_EQ(list->PageAt(3)->parent(), &list->object());
    // Back to page 0: a fresh copy, handled again as every loaded page.
    const int before = loads;
    for (int i = 2; i >= 0; --i) {
        list->Prev();
        EXPECT_TRUE(StepUntil([&] { return Shown() == i; })) << i;
    }
    // Pages 1 and 2 were still in memory, so the increase must include page 0, which had been
    // dropped when page 3 was shown.
    EXPECT_GT(loads, before);
    EXPECT_TRUE(StepUntil([&] { return Loaded() == std::vector<int>{0, 1, 2}; }));
    EXPECT_EQ(Loaded(), (std::vector<int>{0, 1, 2}));
    // Forward while the next page is still loading starts no second load.
    list->UnLoadPage(1);
    Step();
    list->Next();
    // False is the answer for a page whose load is already under way; the single load started
    // before must still be enough to show page 1.
    EXPECT_FALSE(list->LoadPage(1));
    EXPECT_TRUE(StepUntil([&] { return Shown() == 1; }));
}

TEST_F(StoryPlayer, PicturesOfPagesBeyondTheWindowAreLetGoAndLoadAgainOnReturn) {
    Story::PagesList* list = Play(StoredStory(67, 6));
    ASSERT_NE(list, nullptr);
    // Returns the sprite by value, so the extra reference lasts only for the calling expression.
    // Keeping it in a local variable would hold the picture in memory and the expiry checks could
    // not succeed.
    auto picture = [&](int page) {
        return list->PageAt(page)->Find("Picture")->GetComponent<platform::SpriteRenderer>()->sprite;
    };
    ASSERT_TRUE(picture(0));
    std::weak_ptr<platform::Sprite> first = picture(0);
    std::weak_ptr<platform::Texture> firstPixels = picture(0)->texture();
    // Gives the loading worker time to bring in page 1, whose picture is read on the next line.
    StepSeconds(0.3);
    std::weak_ptr<platform::Sprite> second = picture(1);
    for (int i = 1; i <= 3; ++i) {
        list->Next();
        StepSeconds(0.3);
    }
    // The expiry checks depend on this exact window: page 0 is three away from page 3 and must be
    // gone, while page 1 is two away and must be kept.
    ASSERT_EQ(Loaded(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_TRUE(first.expired()) << "page 0 is gone, and the archive let its picture go";
    EXPECT_TRUE(firstPixels.expired());
    EXPECT_FALSE(second.expired()) << "a kept page keeps its picture";
    // The same sprite object, not an equal one read again: page 1 was never unloaded.
    EXPECT_EQ(picture(1), second.lock());
    // On the way 2, 1, 0 page 1 is never more than one page off, so its first picture must
    // survive, while page 0 has to be read anew.
    for (int i = 0; i < 3; ++i) {
        list->Prev();
        StepSeconds(0.3);
    }
    ASSERT_EQ(Shown(), 0);
    ASSERT_TRUE(picture(0)) << "read again from the archive";
    EXPECT_EQ(picture(0)->texture()->width(), 4);
    EXPECT_EQ(picture(1), second.lock());
}

// Leaving the story lets its pages' pictures, sounds and templates go; the archive stays loaded,
// and the next play reads them again.
TEST_F(StoryPlayer, LeavingTheStoryLetsWhatItsPagesLoadedGoAndAReplayReadsItAgain) {
    ContentPtr story = StoredStory(68, 3);
    Story::PagesList* list = Play(story);
    ASSERT_NE(list, nullptr);
    // Page 1 is loaded ahead on the worker and may arrive after page 0 shows; its picture is taken
    // below and needs the page to be there.
    ASSERT_TRUE(StepUntil([&] { return list->PageAt(1) != nullptr; }));
    auto archive = AssetsBundleLoader::Instance()->Loaded(story->ID);
    ASSERT_TRUE(archive);
    auto pictureOf = [&](int page) {
        return List()->PageAt(page)->Find("Picture")->GetComponent<platform::SpriteRenderer>()->sprite;
    };
    std::weak_ptr<platform::Sprite> shown = pictureOf(0), next = pictureOf(1);
    std::weak_ptr<platform::Texture> pixels = pictureOf(0)->texture();
    // Only a weak reference is kept, so what Load returns is released at once. The assertion that
    // it has not expired shows that something else holds the template while the story is open.
    std::weak_ptr<platform::Asset> page = archive->Load("Page0", "prefab");
    ASSERT_FALSE(shown.expired());
    ASSERT_FALSE(page.expired());

    Leave();
    EXPECT_TRUE(shown.expired()) << "the shown page's picture";
    EXPECT_TRUE(pixels.expired());
    EXPECT_TRUE(next.expired()) << "the page loaded ahead";
    EXPECT_TRUE(page.expired()) << "the page's template";
    EXPECT_EQ(AssetsBundleLoader::Instance()->Loaded(story->ID), archive) << "the archive itself stays loaded";

    list = Play(story);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(pictureOf(0));
    EXPECT_EQ(pictureOf(0)->texture()->width(), 4);
}

TEST_F(StoryPlayer, ArrowsReadInTheStoryDirection) {
    struct Row {
        Content::Language language;
        int page; // 0 or the last
        bool left, right;
        // Sent to the list's object by handler name. In the last row it is the forward direction
        // of an English story already at its last page, so the index has to stay at 2.
        const char* tap; // the arrow tapped then
        int after;       // the page it leads to
    };
    const Row rows[] = {
        {Content::Language::Arabic, 0, true, false, "OnLeftClick", 1},
        {Content::Language::Arabic, 2, false, true, "OnRightClick", 1},
        {Content::Language::English, 0, false, true, "OnRightClick", 1},
        {Content::Language::English, 2, true, false, "OnRightClick", 2},
    };
    // Each row gets its own id and so its own stored archive; the id also names the row in a
    // failure.
    int id = 70;
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(id));
        Story::PagesList* list = Play(StoredStory(id++, 3, r.language));
        ASSERT_NE(list, nullptr);
        while (list->CurrentPageIndex() < r.page) {
            list->Next();
            StepSeconds(0.3);
        }
        // Arrows stay hidden for a while after a page appears. The last page has been up for at
        // most 0.3 s here, and the further second below is enough for them to show.
        EXPECT_FALSE(Arrow("LeftBtn"));
        EXPECT_FALSE(Arrow("RightBtn"));
        StepSeconds(1.0);
        EXPECT_EQ(Arrow("LeftBtn"), r.left);
        EXPECT_EQ(Arrow("RightBtn"), r.right);
        list->object().SendMessage(r.tap);
        EXPECT_EQ(list->CurrentPageIndex(), r.after);
    }
}

TEST_F(StoryPlayer, OnePageStoryHasNoArrowsAndItsEndFinishesTheStory) {
    Story::PagesList* list = Play(StoredStory(62, 1));
    ASSERT_NE(list, nullptr);
    int finished = 0;
    // Auto mode is never switched on in this test, so the one finish counted comes from the end of
    // the last page alone.
    list->GetComponent<Story::AutoPlayMaster>()->OnStoryFinished.AddListener([&] { ++finished; });
    StepSeconds(1.2);
    EXPECT_FALSE(Arrow("LeftBtn") || Arrow("RightBtn"));
    list->Next();
    EXPECT_EQ(list->CurrentPageIndex(), 0);
    Finish();
    EXPECT_EQ(finished, 1);
}

// With three pages the finish is signalled twice: the end of page 1 turns to page 2 and gives the
// first, the end of page 2 gives the second. A listener must therefore cope with more than one
// call.
TEST_F(StoryPlayer, AutoModeTurnsAtEachPagesEndAndFinishesAtTheNextToLast) {
    Story::PagesList* list = Play(StoredStory(63, 3));
    ASSERT_NE(list, nullptr);
    auto* autoPlay = list->GetComponent<Story::AutoPlayMaster>();
    Object* hidden = Object::Create("Hint");
    autoPlay->HideOnAutoPlay.emplace_back(hidden);
    int finished = 0;
    autoPlay->OnStoryFinished.AddListener([&] { ++finished; });
    StepSeconds(1.2);
    // The page has ended before auto mode comes on: switching it on turns at once.
    Finish();
    // Outside auto mode a page's end is only remembered; the turn comes when the toggle is
    // switched on.
    EXPECT_EQ(list->CurrentPageIndex(), 0);
    // SetIsOn goes through the toggle's own notification, so the wiring from the menu button to
    // auto mode is tested as well.
    Object::FindByPath("/StoryMenu/TopRow/AutoModeBtn")->GetComponent<platform::ui::Toggle>()->SetIsOn(true);
    EXPECT_TRUE(autoPlay->AutoPlay());
    EXPECT_EQ(list->CurrentPageIndex(), 1);
    EXPECT_FALSE(hidden->activeSelf());
    StepSeconds(1.2);
    EXPECT_FALSE(Arrow("LeftBtn") || Arrow("RightBtn"));
    Finish(); // the next-to-last page: turns to the last and finishes the story
    EXPECT_EQ(list->CurrentPageIndex(), 2);
    EXPECT_EQ(finished, 1);
    // Lets the last page load and show, since Finish reaches into the current page's object.
    StepSeconds(0.3);
    Finish();
    EXPECT_EQ(finished, 2);
    autoPlay->SetAutoPlay(false);
    EXPECT_TRUE(Arrow("RightBtn")); // at once: back is on the right in an Arabic story
    EXPECT_TRUE(hidden->activeSelf()) << "back with the end of auto mode";

    // On again, then the player goes: what it hid comes back; what was off before stays off.
    Object* off = Object::Create("AlreadyOff");
    // Switched off before auto mode starts, so auto mode did not hide it and must not switch it on
    // when it restores the rest.
    off->SetActive(false);
    autoPlay->HideOnAutoPlay.emplace_back(off);
    autoPlay->SetAutoPlay(true);
    EXPECT_FALSE(hidden->activeSelf());
    autoPlay->object().SetActive(false);
    EXPECT_TRUE(hidden->activeSelf()) << "back when the story is left";
    EXPECT_FALSE(off->activeSelf());
}

TEST_F(StoryPlayer, ReplayStartsThePageOverAndWaitsForItsEndAgain) {
    Story::PagesList* list = Play(StoredStory(64, 3));
    ASSERT_NE(list, nullptr);
    std::vector<int> changes;
    // Listening starts after page 0 has shown, so the single 0 expected below comes from the
    // replay, which reports a change although the index stays the same.
    list->OnPageChanged.AddListener([&](int i) { changes.push_back(i); });
    auto* autoPlay = list->GetComponent<Story::AutoPlayMaster>();
    StepSeconds(1.2);
    Finish();
    EXPECT_TRUE(autoPlay->isCurrentPageFinished);
    Object* page = list->PageAt(0);
    list->ReplayFrame();
    // The same object is switched on again; a replay does not load a new copy.
    EXPECT_EQ(list->PageAt(0), page);
    EXPECT_TRUE(page->activeSelf());
    EXPECT_EQ(changes, std::vector<int>{0});
    EXPECT_FALSE(autoPlay->isCurrentPageFinished);
    EXPECT_FALSE(Arrow("LeftBtn"));
    StepSeconds(1.1);
    EXPECT_TRUE(Arrow("LeftBtn"));
}

// Plays each row by hand instead of through Play, because the settings must be changed between the
// list's appearance and the arrival of page 0.
TEST_F(StoryPlayer, OnlyTheChosenDialectsObjectsRemain) {
    struct Row {
        DialectType dialect;
        bool hideInMaster, stripComponent;
        bool classic, egypt, text;
    };
    const Row rows[] = {
        {DialectType::Egypt, false, false, false, true, true},
        {DialectType::Classic, false, false, true, false, true},
        {DialectType::Classic, true, false, false, false, true},
        {DialectType::Classic, false, true, false, false, false},
    };
    int id = 80;
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(id));
        // The choice is static and read by the player, so it is set before the story is loaded.
        LandingPageMaster::DialectType = r.dialect;
        ContentPtr story = StoredStory(id++, 2);
        Leave();
        LandingPageMaster::content = story;
        ScenesMaster::LoadCurrentContent(story);
        ASSERT_TRUE(StepUntil([] { return List() != nullptr; }));
        // The scene's settings, in place before the first page arrives.
        List()->GetComponent<Story::StoryDialectMaster>()->HideEveryThing = r.hideInMaster;
        // Awake is called by hand so that it runs with isActive set. This is the one row in which
        // even the untagged text goes, while hideInMaster removes both narrations and leaves the
        // text.
        if (r.stripComponent) {
            List()->GetComponent<Story::HideEveryThing>()->isActive = true;
            List()->GetComponent<Story::HideEveryThing>()->Awake();
        }
        ASSERT_TRUE(StepUntil([] { return Shown() == 0; }));
        Step();
        Object* page = List()->PageAt(0);
        // An object that is missing, switched off or already destroyed counts as not active, so
        // the rows hold whichever way the player removes the other dialects.
        auto active = [page](const char* child) {
            Object* o = page->Find(child);
            return o && o->activeSelf() && !o->IsDestroyed();
        };
        EXPECT_EQ(active("Classic"), r.classic);
        EXPECT_EQ(active("Egypt"), r.egypt);
        EXPECT_EQ(active("Text"), r.text);
    }
}

TEST_F(StoryPlayer, WordLabelsAreSilentUntilThePagesNarrationEnds) {
    Story::PagesList* list = Play(StoredStory(65, 3));
    ASSERT_NE(list, nullptr);
    auto* audio = list->GetComponent<Story::StoryAudioMaster>();
    Step();
    Object* word = list->PageAt(0)->Find("Label/Word");
    auto* source = word->GetComponent<platform::AudioSource>();
    ASSERT_TRUE(source);
    // The template names no mixer group; the player assigns one when the page arrives, words to
    // the labels' group and narration to its own. That split lets one be silenced without the
    // other.
    EXPECT_EQ(source->outputAudioMixerGroup, audio->LabelsMixer);
    EXPECT_EQ(word->tag, "Words");
    EXPECT_EQ(list->PageAt(0)->Find("Classic")->GetComponent<platform::AudioSource>()->outputAudioMixerGroup,
              audio->VOMixer);

    // A tap while the narration runs shows the word but is not heard.
    ASSERT_TRUE(platform::Input::TapObject(*list->PageAt(0)->Find("Label")));
    StepSeconds(0.1);
    EXPECT_FLOAT_EQ(word->GetComponent<platform::SpriteRenderer>()->color.a, 255);
    EXPECT_FLOAT_EQ(Level("LabelsVolume"), platform::kSilentDecibels);
    EXPECT_FLOAT_EQ(audio->LabelsMixer->EffectiveGain(), 0);
    // The narration's end is what opens the labels' channel: the level goes from silent to 0 dB,
    // which leaves the sound unchanged.
    Finish();
    EXPECT_FLOAT_EQ(Level("LabelsVolume"), 0);
    EXPECT_GT(audio->LabelsMixer->EffectiveGain(), 0);
    // Every new page, and a return to one whose narration had ended, is silent again.
    list->Next();
    StepSeconds(0.3);
    EXPECT_FLOAT_EQ(Level("LabelsVolume"), platform::kSilentDecibels);
    list->Prev();
    StepSeconds(0.3);
    EXPECT_FLOAT_EQ(Level("LabelsVolume"), platform::kSilentDecibels);
    // Opens the labels without ending the page, so the channel can be raised on a page whose
    // narration is still due.
    list->PageAt(0)->GetComponent<Story::Page>()->AllowPageLabels();
    EXPECT_FLOAT_EQ(Level("LabelsVolume"), 0);

    // The mute silences the narration only; the master mute ends with the scene.
    audio->SetMute(true);
    // Three levels are checked separately: the mute lowers VOVolume, the master mute lowers
    // MasterVolume, and LabelsVolume keeps the 0 dB it was given just before.
    audio->MasterMute();
    StepSeconds(0.2);
    EXPECT_FLOAT_EQ(Level("VOVolume"), platform::kSilentDecibels);
    EXPECT_FLOAT_EQ(Level("LabelsVolume"), 0);
    EXPECT_FLOAT_EQ(Level("MasterVolume"), platform::kSilentDecibels);
    // Fetched before leaving, because the list and its audio master go with the scene while the
    // mixer is still read afterwards.
    auto mixer = audio->VOMixer->audioMixer();
    Leave();
    StepSeconds(0.3);
    // Starts at -1 so that a read which writes nothing cannot pass for the expected 0.
    float master = -1;
    mixer->GetFloat("MasterVolume", master);
    EXPECT_FLOAT_EQ(master, 0);
    // Undoes the narration mute by hand; the expectation above covers the master level only.
    mixer->SetFloat("VOVolume", 0);
}

TEST_F(StoryPlayer, ABrokenPageIsLoggedLeftEmptyAndEndsInTheErrorDialog) {
    struct Row {
        const char* what;
        int missing, noPage;
    };
    int id = 90;
    // Both rows break page 1 of three: in the first the archive has no template for it, in the
    // second the template exists but its root lacks the Page component. The outcome must be the
    // same.
    for (const Row& r : {Row{"no template", 1, -1}, Row{"no Page on its root", -1, 1}}) {
        SCOPED_TRACE(r.what);
        platform::LogCapture log;
        Story::PagesList* list = Play(StoredStory(id++, 3, Content::Language::Arabic, r.missing, r.noPage));
        ASSERT_NE(list, nullptr);
        StepSeconds(0.3);
        // The load ahead from page 0 already fails and is logged once, yet no dialog appears until
        // the child turns to that page.
        EXPECT_EQ(log.CountContaining("PagesList: page 1 (Page1) does not load"), 1);
        EXPECT_EQ(list->PageAt(1), nullptr);
        // Only page 0 hangs under the list, so the template without a Page leaves no half-built
        // object behind.
        EXPECT_EQ(list->object().ChildCount(), 1u);
        EXPECT_EQ(platform::FindObjectOfType<PopupDialog>(), nullptr); // not reached yet
        list->Next();
        StepSeconds(0.3);
        EXPECT_EQ(list->PageAt(1), nullptr);
        EXPECT_FALSE(LoadingBar::IsShown());
        EXPECT_NE(platform::FindObjectOfType<PopupDialog>(), nullptr);
        // The child can still go on past it.
        list->Next();
        StepSeconds(0.3);
        EXPECT_EQ(Shown(), 2);
    }
}

TEST_F(StoryPlayer, APageArrivingAfterTheListIsGoneDoesNothing) {
    Story::PagesList* list = Play(StoredStory(66, 4));
    ASSERT_NE(list, nullptr);
    // With page 0 shown only page 1 is loaded ahead, so page 3 is a new load and the call returns
    // true. No frame is stepped before leaving, so the load is still pending when the list goes.
    ASSERT_TRUE(list->LoadPage(3));
    Leave();
    StepSeconds(0.5);
    EXPECT_EQ(platform::FindObjectOfType<Story::Page>(true), nullptr);
}

TEST_F(StoryPlayer, ACorruptArchiveEndsInTheErrorDialogWithTheOverlayHidden) {
    ContentPtr story = MakeContent(67, Kind::Story);
    // Storing a valid archive first also records its version, so the content counts as downloaded;
    // only then is the file overwritten with bytes that are not a zip.
    StoreArchive(*story, {{"manifest.json", "{}"}});
    std::ofstream(AssetsBundleLoader::AssetBundlePath(*story), std::ios::binary | std::ios::trunc) << "PK not a zip";
    platform::LogCapture log;
    LandingPageMaster::content = story;
    ScenesMaster::LoadCurrentContent(story);
    ASSERT_TRUE(StepUntil([&] { return log.Count(platform::LogLevel::Error) > 0; }));
    // The result is dropped on purpose, as the next line makes the same check and reports it.
    StepUntil([] { return !LoadingBar::IsShown(); }, 30);
    EXPECT_FALSE(LoadingBar::IsShown());
    EXPECT_NE(platform::FindObjectOfType<PopupDialog>(), nullptr);
    EXPECT_TRUE(List()->PageObjects.empty());
}

TEST_F(StoryPlayer, ADemoStoryEndsEachPageItselfSoAutoModeReadsItThrough) {
    auto story = std::const_pointer_cast<Content>(MakeContent(35, Kind::Story));
    story->Title = "الأرنب والسلحفاة";
    story->AvailableDialects = {DialectType::Classic, DialectType::Saudi};
    platform::testing::TempDir work;
    democontent::ArchiveBuilder builder(work.Str());
    std::string error;
    ASSERT_TRUE(builder.WriteArchive(*story, AssetsBundleLoader::AssetBundlePath(*story), &error)) << error;
    // The builder writes the archive file only, so the version that StoreArchive would have stored
    // is set here.
    platform::storage::Preferences::SetInt(Downloader::AssetBundleVersionKey(*story), story->EntityVersion);
    LandingPageMaster::DialectType = DialectType::Saudi;
    Story::PagesList* list = Play(story);
    ASSERT_NE(list, nullptr);
    int finished = 0;
    list->GetComponent<Story::AutoPlayMaster>()->OnStoryFinished.AddListener([&] { ++finished; });
    // The loop below allows 1800 steps of 0.05 s, 90 s of story time, and stops at the first
    // finish. No test code calls PageFinished here, so each turn has to come from the pages
    // themselves.
    list->GetComponent<Story::AutoPlayMaster>()->SetAutoPlay(true);
    // A coarse clock: the pages speak for seconds each.
    for (int i = 0; i < 20 * 90 && finished == 0; ++i) rt->Step(0.05);
    ASSERT_GT(finished, 0) << "stopped at page " << list->CurrentPageIndex();
    // The finish is signalled together with the turn from the next-to-last page, so the index is
    // already the last one when the loop stops.
    EXPECT_EQ(list->CurrentPageIndex(), list->PageCount() - 1);
    EXPECT_TRUE(list->PageAt(list->PageCount() - 1)->Find("Narration_Saudi")->activeSelf());
}
