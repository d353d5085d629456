/*
 * Drives the app from the home list into a piece of content by scrolling and taps, for end-to-end
 * tests that need an activity or a story open. Each road is a chain of steps: act, run the app
 * until a condition holds or its limit passes, then go on or stop. A step that fails on a road
 * records a test failure naming it and hands back null or false, so callers must check the result
 * before using it. The roads start with the home list on screen, and the later helper for a
 * story's first page expects the story scene to be opening or open.
 */
#include "tests/e2e/ActivityRoads.h"

#include "app/catalogue/AssetsBundleLoader.h"
#include "app/foundation/dialogs/LoadingBar.h"
#include "app/library/covers/ContentCoverView.h"
#include "app/library/home/ContinousContentListView.h"
#include "app/library/list/BasicVelmoroContentList.h"
#include "app/library/list/CollectionCoverView.h"
#include "app/library/list/EntityCast.h"
#include "app/library/list/EntityViewHolder.h"
#include "platform/core/Object.h"
#include "platform/core/Scenes.h"
#include "platform/input/Input.h"

#include <gtest/gtest.h>

#include <algorithm>

using Velmoro::Engine::Ver_2::Category;
using Velmoro::Engine::Ver_2::ContentPtr;

namespace e2e {
namespace {

// ADD_FAILURE marks the test failed without leaving the function, so these three helpers pair it
// with the return value that each kind of road uses for failure.
ContentCoverView* Failed(const char* what) {
    ADD_FAILURE() << what;
    return nullptr;
}

bool Said(const char* what) {
    ADD_FAILURE() << what;
    return false;
}

ContentPtr NoStory(const char* what) {
    ADD_FAILURE() << what;
    return nullptr;
}

} // namespace

// Works in two stages, because the content's own row is looked up only after its collection has
// been opened: find and tap the collection holding the content's ID, then search the list again
// for the content itself.
ContentCoverView* CoverInView(AppRun& app, const ContentPtr& content) {
    auto* home = platform::FindObjectOfType<ContinousContentListView>();
    auto* list = platform::FindObjectOfType<BasicVelmoroContentList>();
    if (!home || !list) return Failed("no home list");
    // Gives the position of the first match, so a match on the third item gives 2, and -1 when
    // nothing matches.
    auto indexOf = [&](const auto& match) {
        const auto& items = list->GetItems();
        for (size_t i = 0; i < items.size(); ++i)
            if (match(items[i])) return static_cast<int>(i);
        return -1;
    };
    auto holding = [&](const auto& entity) {
        auto c = EntityAs<Velmoro::Engine::Ver_2::Collection>(entity);
        return c && std::find(c->ContentIDs.begin(), c->ContentIDs.end(), content->ID) != c->ContentIDs.end();
    };
    const int collection = indexOf(holding);
    if (collection < 0) return Failed("no collection holds the content");
    list->ScrollTo(collection, 0.5f, 0.5f);
    // The scroll settles over frames; a loaded machine may need more of them.
    CollectionCoverView* cover = nullptr;
    // The result is not checked here; the test of the cover below decides. The pointer is cleared
    // on each pass so that a cover seen in an earlier frame is not kept once it is no longer
    // shown.
    app.StepUntil([&] {
        cover = nullptr;
        for (CollectionCoverView* c : app.ShownCovers())
            if (c->Collection && holding(c->Collection)) cover = c;
        return cover != nullptr && !home->IsScrolling();
    });
    if (!cover || !platform::Input::TapObject(cover->object())) return Failed("the collection is not in view");
    if (!app.StepUntil([&] { return !ContinousContentListView::IsCollabsed && !home->IsScrolling(); }))
        return Failed("the collection did not open");
    // Items are read afresh here, since the earlier index belongs to the collection and not to the
    // content.
    const int index = indexOf([&](const auto& entity) { return entity && entity->ID == content->ID; });
    if (index < 0) return Failed("the open collection does not list the content");
    list->ScrollTo(index, 0.5f, 0.5f);
    ContentCoverView* found = nullptr;
    app.StepUntil([&] {
        found = nullptr;
        // Visible rows may be empty or of another kind, so only content rows are asked for a
        // cover, and the ID decides.
        for (int i = 0; i < list->VisibleItemsCount() && !found; ++i)
            if (auto* row = list->HolderAtVisible(i); row && dynamic_cast<ContentViewHolder*>(row))
                if (auto* c = row->Root()->GetComponent<ContentCoverView>();
                    c && c->content && c->content->ID == content->ID)
                    found = c;
        return found != nullptr && !home->IsScrolling();
    });
    return found ? found : Failed("the content's cover is not in view");
}

bool PlayFromHome(AppRun& app, const ContentPtr& content, const std::string& scene) {
    ContentCoverView* cover = CoverInView(app, content);
    // The failure is already recorded by the search, so no second message is added.
    if (!cover) return false;
    // A first tap downloads the archive, the next opens the landing page.
    if (!platform::Input::TapObject(cover->object())) return Said("the cover takes no tap");
    if (!app.StepUntil([&] { return AssetsBundleLoader::IsCached(*content); }, 60))
        return Said("the archive did not download");
    // The condition never holds, so this simply runs the app for the whole limit between the
    // download and the second tap.
    app.StepUntil([] { return false; }, 0.3);
    if (!platform::Input::TapObject(cover->object())) return Said("the cover takes no second tap");
    if (!app.StepUntil([] { return platform::SceneManager::ActiveSceneName() == "ContentLanding"; }, 10))
        return Said("no landing page");
    // The scene name alone is not enough: Play is pressed only once the loader holds this
    // content's archive.
    if (!app.StepUntil([&] { return AssetsBundleLoader::Instance()->Loaded(content->ID) != nullptr; }, 20))
        return Said("the landing page did not load the archive");
    platform::Object* play = platform::Object::FindByName("Play");
    if (!play || !app.Tap(play)) return Said("no play button");
    if (!app.StepUntil([&] { return platform::SceneManager::ActiveSceneName() == scene; }, 20))
        return Said("the content's scene did not open");
    return true;
}

// Finds the story by its exact English title and returns its content, for checks against the
// opened scene.
ContentPtr PlayStoryFromHome(AppRun& app, const std::string& englishTitle) {
    if (!app.StepUntil([&] { return !app.ShownCovers().empty(); })) return NoStory("no covers at home");
    ContentCoverView* cover =
        app.StoryCoverInView([&](const Velmoro::Engine::Ver_2::Content& c) { return c.EnglishTitle == englishTitle; });
    if (!cover) return NoStory("the story is not on the home list");
    // Taken before the taps, so the cover is not read again after the landing page opens.
    ContentPtr story = cover->content;
    if (!app.Tap(&cover->object())) return NoStory("the cover takes no tap");
    if (!app.StepUntil([&] { return AssetsBundleLoader::IsCached(*story); }, 60))
        return NoStory("the archive did not download");
    app.StepUntil([] { return false; }, 0.3);
    if (!app.Tap(&cover->object()) || !app.InScene("ContentLanding")) return NoStory("no landing page");
    if (!app.StepUntil([] { return !LoadingBar::IsShown(); }, 20)) return NoStory("the landing page stays loading");
    if (!app.Tap(platform::Object::FindByName("Play")) || !app.InScene("Story"))
        return NoStory("the story scene did not open");
    return story;
}

// Looks the list up anew on each pass and returns it only when page 0 exists, is active and the
// loading bar is gone.
Velmoro::Engine::Contents::Story::PagesList* StoryOnFirstPage(AppRun& app) {
    Velmoro::Engine::Contents::Story::PagesList* list = nullptr;
    if (app.StepUntil([&] {
            list = platform::FindObjectOfType<Velmoro::Engine::Contents::Story::PagesList>();
            return list && list->PageAt(0) && list->PageAt(0)->activeSelf() && !LoadingBar::IsShown();
        }))
        return list;
    ADD_FAILURE() << "the story's first page did not show";
    return nullptr;
}

// The first match in the order of the app's contents wins. Null means none matched, and no failure
// is recorded, so the caller must check.
ContentPtr FirstActivity(const AppRun& app, const std::string& kind) {
    for (const auto& c : app.contents)
        if (c->SceneCategory == Category::CategoryType::Activity && c->CategoryData == kind) return c;
    return nullptr;
}

} // namespace e2e
