// bench_home_list: the home scene ("main.2.3") at phone size, headless, with 2,000 contents in
// 200 collections, each with a cover picture in the local store. Reports frame-time median and p99
// in milliseconds for the collapsed and the expanded list swept end to end, the expanded list at
// a steady swipe and standing still, and the same scene with the list hidden.
//   bench_home_list [frames]   (default 300 per scenario)
#include "app/App.h"
#include "app/catalogue/Downloader.h"
#include "app/foundation/push/PushNotificationsMaster.h"
#include "app/library/home/ContentListLoader.h"
#include "app/library/home/ContinousContentListView.h"
#include "app/library/list/BasicVelmoroContentList.h"
#include "app/library/list/CollectionCoverView.h"
#include "app/model/Collection.h"
#include "bench/BenchApp.h"
#include "bench/BenchStats.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scenes.h"
#include "platform/core/Settings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Texture.h"
#include "platform/storage/Files.h"
#include "platform/storage/PreferenceStore.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <vector>

using Velmoro::Engine::Repository::ContentListLoader;
using Velmoro::Engine::Ver_2::Category;
using Velmoro::Engine::Ver_2::Collection;
using Velmoro::Engine::Ver_2::Content;

namespace {

using bench::Stats;

// A picture of its own for every URL, written where the fetch-and-cache service looks first.
void WritePicture(const std::string& url, unsigned seed, int w, int h) {
    // The colour comes from three remainders, so seed 10 gives red 3/7, green 0 and blue 1/3. The
    // combinations repeat after 105 seeds, but each URL still has a file of its own to load and
    // decode.
    platform::Texture picture(w, h);
    const platform::Color a((seed % 7) / 7.0f, (seed % 5) / 5.0f, (seed % 3) / 3.0f, 1), b(1, 1, 1, 1);
    std::vector<platform::Color> pixels(static_cast<size_t>(w) * h);
    // Integer division makes squares of 32 pixels: a 256-pixel cover gets 8 x 8 of them and a
    // 512-pixel cover 16 x 16.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) pixels[static_cast<size_t>(y) * w + x] = ((x / 32 + y / 32) % 2) ? a : b;
    picture.SetPixels(pixels);
    // The file's path is derived from the URL, so the URL given here must be exactly the one the
    // entity carries, or its cover will not be found in the store.
    platform::storage::Files::WriteBytes(Downloader::ImagePath(url), picture.EncodeToPNG());
}

} // namespace

int main(int argc, char** argv) {
    // At least 10 frames are timed, also when the argument is not a number. A full sweep needs
    // 200, so a smaller count measures only part of the list.
    const int frames = argc > 1 ? std::max(10, std::atoi(argv[1])) : 300;
    // This comes before the preference and the pictures are written. The directory it returns is
    // kept so that it can be removed at the end.
    const auto dataDir = bench::InstallOfflineApp("home");
    // A parent who has answered the push question: no dialog lies over the list being measured.
    platform::storage::Preferences::SetInt(PushNotificationsMaster::ACCEPTED_KEY, 1);

    ContentListLoader::ContentList contents;
    ContentListLoader::EntityList collections;
    const Category::CategoryType kinds[] = {Category::CategoryType::Activity, Category::CategoryType::Song,
                                            Category::CategoryType::Story};
    for (int k = 0; k < 200; ++k) {
        auto collection = std::make_shared<Collection>();
        collection->ID = 1 + k;
        // Integer division cuts the collections into three runs, one for each kind: k 0 to 66
        // gives 0, 67 to 133 gives 1, and 134 to 199 gives 2.
        collection->Category = kinds[k * 3 / 200];
        collection->Title = "Collection " + std::to_string(k + 1);
        collection->ForceSoring = true;
        for (int i = 0; i < 10; ++i) {
            auto c = std::make_shared<Content>();
            // Ten numbers are set aside for each collection, so IDs run from 1 (k 0, i 0) to 2000
            // (k 199, i 9) without duplicates. The cover URL and the picture's seed are both built
            // from the ID, so it has to be set first.
            c->ID = 1 + k * 10 + i;
            c->Category = c->SceneCategory = collection->Category;
            c->hasTwin = true; // kept under every content-language setting
            c->Title = "Content " + std::to_string(c->ID);
            c->CoverImageURL =
                platform::Settings::GetString("contentServerOrigin", "") + "/bench/covers/" + c->ID_string() + ".png";
            // The collection refers to its contents by ID only; the objects themselves are held in
            // the separate contents list.
            collection->ContentIDs.push_back(c->ID);
            contents.push_back(c);
        }
        collections.push_back(collection);
    }
    const auto t0 = std::chrono::steady_clock::now();
    for (const auto& c : contents) WritePicture(c->CoverImageURL, static_cast<unsigned>(c->ID), 256, 256);
    // The cast down is valid because each entry in this list was created as a Collection in the
    // loop above.
    for (const auto& e : collections)
        WritePicture(static_cast<const Collection&>(*e).CoverURL(), static_cast<unsigned>(e->ID), 512, 512);
    std::printf("pictures written in %.1f s\n",
                std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    // The catalogue is placed straight into the loader's static lists, with the present time
    // beside them, before the home scene is loaded.
    ContentListLoader::allContents = contents;
    ContentListLoader::allCollections = collections;
    ContentListLoader::TimeOFCache = std::chrono::system_clock::now();
    ContinousContentListView::Reset();

    platform::Runtime runtime(platform::RuntimeOptions{true, true});
    auto* rs = runtime.GetSystem<platform::RenderSystem>();
    std::printf("renderer: %s (%s), %dx%d\n", rs ? rs->BackendName().c_str() : "none",
                rs && rs->Accelerated() ? "accelerated" : "software", rs ? rs->Width() : 0, rs ? rs->Height() : 0);
    platform::SceneManager::LoadAsync("main.2.3");
    ContinousContentListView* home = nullptr;
    // The predicate stores what it finds in home on each try, so a null after the wait means that
    // no list object turned up within the limit.
    runtime.RunUntil(
        [&] {
            home = platform::FindObjectOfType<ContinousContentListView>();
            return home && home->IsReady();
        },
        30);
    if (!home) {
        std::fprintf(stderr, "the home list did not load\n");
        return 1;
    }
    auto* list = home->Adapter();
    // A second of untimed running keeps the work of opening the scene out of the first scenario.
    runtime.StepFor(1.0);

    // Across the whole list and back over 200 frames, as a child's long swipes would.
    auto sweep = [&](int f) {
        // t climbs from 0 to just under 2 and the position mirrors it: frame 0 gives 1, frame 50
        // gives 0.5, frame 100 gives 0 and frame 150 gives 0.5 again. Each frame moves a hundredth
        // of the scrollable length, so a longer list moves further per frame.
        const double t = static_cast<double>(f % 200) / 100.0;
        list->SetNormalizedPosition(t <= 1 ? 1 - t : t - 1);
    };
    const Stats collapsed = bench::MeasureFrames(runtime, frames, sweep);
    std::printf("collapsed, %zu rows, scrolling: median %.2f ms, p99 %.2f ms\n", list->GetItems().size(),
                collapsed.median, collapsed.p99);

    // The flag is static, and it is switched before the items are handed over again. The half
    // second that follows is not timed, so the rebuilding is kept out of the scrolling figures.
    ContinousContentListView::IsCollabsed = false;
    list->SetItems(ContinousContentListView::CleanedEntities);
    runtime.StepFor(0.5);
    const Stats expanded = bench::MeasureFrames(runtime, frames, sweep);
    std::printf("expanded, %zu rows, scrolling: median %.2f ms, p99 %.2f ms (%d rows made)\n", list->GetItems().size(),
                expanded.median, expanded.p99, list->CreatedHolderCount());
    // A steadier swipe: one screen's width every half second.
    const double perFrame = list->ViewportSize() / std::max(1.0f, list->ContentSize() - list->ViewportSize()) / 30;
    // perFrame is a share of the scrollable length. With a viewport of 1000 and a content of 61000
    // it is 1000 / 60000 / 30, about 0.00056, which makes 1000 units in 30 frames. The max in its
    // divisor prevents a division by zero when the content fits the viewport.
    double position = list->GetNormalizedPosition();
    const Stats swipe = bench::MeasureFrames(runtime, frames, [&](int) {
        // A step that would pass below 0 jumps back to 1 instead. The default 300-frame sweep ends
        // on frame 299 at 0.01, so this wrap comes early in the run, and that one frame has to
        // show a distant part of the list.
        position = position - perFrame < 0 ? 1 : position - perFrame;
        list->SetNormalizedPosition(position);
    });
    std::printf("expanded, a screen every half second: median %.2f ms, p99 %.2f ms\n", swipe.median, swipe.p99);
    // The empty callback changes nothing between frames, so this is the cost of the list when it
    // only has to be shown.
    const Stats still = bench::MeasureFrames(runtime, frames, [](int) {});
    std::printf("expanded, standing still: median %.2f ms, p99 %.2f ms\n", still.median, still.p99);

    // Only the list's object is switched off and the rest of the scene keeps running, so the gap
    // to the standing-still figure is the list's own share.
    home->object().SetActive(false);
    const Stats hidden = bench::MeasureFrames(runtime, frames, [](int) {});
    std::printf("list hidden: median %.2f ms, p99 %.2f ms\n", hidden.median, hidden.p99);

    std::error_code ec;
    // With an error code passed in, a failed removal does not throw, and the finished measurements
    // still end in a normal exit.
    std::filesystem::remove_all(dataDir, ec);
    return 0;
}
