// bench_story: the 20 MB demo story, its archive stored, played from its landing page at phone
// size, headless. Reports the time from play to the first page drawn, the page-turn frame
// (median and worst, each page pre-loaded as the player does), the bare time of opening the
// same archive and reading its "StoryData", and the peak RSS of the whole read-through. Then an
// older story's page of 60 narrated words and 20 marked objects: its creation and its showing
// (the page turn), the frame of a tap's reaction, and the frames' 99th percentile while tapped.
//   bench_story [runs]   (default 5 plays)
#include "app/App.h"
#include "app/catalogue/AssetsBundleLoader.h"
#include "app/catalogue/Downloader.h"
#include "app/library/landing/LandingPageMaster.h"
#include "app/players/legacy/NarratedText.h"
#include "app/players/legacy/TapEngine.h"
#include "app/players/story/PagesList.h"
#include "bench/BenchApp.h"
#include "bench/BenchStats.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scenes.h"
#include "platform/core/Settings.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Sprite.h"
#include "platform/storage/AssetLoaders.h"
#include "platform/storage/ContentArchive.h"
#include "platform/storage/PreferenceStore.h"
#include "tools/democontent/DemoArchives.h"
#include "tools/democontent/DemoCatalogue.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

using Clock = std::chrono::steady_clock;
using Velmoro::Engine::LandingPageMaster;
namespace Story = Velmoro::Engine::Contents::Story;

namespace {

// The process's peak resident size in MB (VmHWM), which ResetPeak starts again from the present.
double PeakMb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

double Ms(Clock::time_point since) { return std::chrono::duration<double, std::milli>(Clock::now() - since).count(); }

void Step(platform::Runtime& runtime) {
    runtime.Step(1.0 / 60);
    std::this_thread::sleep_for(std::chrono::microseconds(200)); // the archive's loading worker
}

// An older story's busy page: a scene table of 20 tappable values (each a spoken word, an
// effect, a word picture and its animation), 20 marked objects, and 60 words of narrated text.
void OlderStoryPage(int runs) {
    using namespace Legacy;
    auto table = std::make_shared<SceneTable>();
    table->script = "Bench.Scene";
    table->marker = "Bench.Marker";
    for (int i = 0; i < 20; ++i) {
        const std::string v = "thing" + std::to_string(i);
        table->values.push_back(v);
        table->fields.push_back({v, FieldKind::Tapping});
        table->rows[i] = Row{.data = v, .steps = {PlayAnim()}};
    }
    RegisterScene(platform::TypeRegistry::Shared(), table);

    platform::Runtime runtime({true, true});
    platform::Object* cam = platform::Object::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<platform::Camera>()->orthographicSize = 5;
    platform::SceneManager::KeepAcrossLoads(cam);

    auto clip = platform::AudioClip::Create("word", 11025, 1, 11025);
    auto sprite = platform::BuiltinSprite("RoundedRect");
    nlohmann::json word = {
        {"format", "velmoro-prefab/1"},
        {"objects",
         {{{"name", "WordPicture"},
           {"components",
            {{{"type", "Legacy.TextFading"}, {"fields", {{"textSprite", {{"ref", "Word:platform.SpriteRenderer"}}}}}}}},
           {"children", {{{"name", "Word"}, {"components", {{{"type", "platform.SpriteRenderer"}}}}}}}}}}};
    std::string error;
    auto wordTemplate = platform::Prefab::FromJson(word, "WordPicture", error);
    std::string text = "x0.9xy0.8y";
    std::string sheet;
    for (int i = 0; i < 60; ++i) {
        text += (i == 0 ? "" : (i % 10 == 0 ? "|" : "/")) + std::string("كلمة");
        sheet += std::to_string(0.2 * i) + "," + std::to_string(0.2 * i + 0.2) + "_";
    }
    auto textAsset = std::make_shared<platform::storage::TextAsset>();
    textAsset->text = text;
    auto sheetAsset = std::make_shared<platform::storage::TextAsset>();
    sheetAsset->text = sheet;

    auto makePage = [&]() {
        platform::Object* page = platform::Object::Create("OlderPage");
        auto* pages = page->AddComponent<Pages>();
        (void)pages;
        for (int i = 0; i < 20; ++i) {
            platform::Object* o = platform::Object::Create("thing" + std::to_string(i), page);
            o->transform().SetPosition(
                {-2.5f + static_cast<float>(i % 5) * 1.25f, -3.0f + static_cast<float>(i / 5) * 1.5f, 0});
            o->AddComponent<platform::BoxCollider2D>()->size = {1, 1};
            auto* marker = static_cast<SceneMarker*>(o->AddComponent("Bench.Marker"));
            marker->value = i;
            o->AddComponent<platform::Animator>();
        }
        auto* script = static_cast<SceneScript*>(page->AddComponent("Bench.Scene"));
        script->shootData.TextTemplate = wordTemplate;
        for (int i = 0; i < 20; ++i) script->Get<TappingData>("thing" + std::to_string(i)) = {sprite, clip, clip};
        return page;
    };
    // The page's text is built when the component wakes: set the assets first, then wake it.
    auto build = [&]() {
        platform::Object* page = platform::Object::Create("Holder");
        page->SetActive(false);
        platform::Object* inner = makePage();
        inner->SetParent(page);
        auto* pages = inner->GetComponent<Pages>();
        pages->PageTextFile = textAsset;
        pages->PageTimeSheet = sheetAsset;
        return page;
    };

    std::vector<double> created, shown, taps, frames;
    for (int run = 0; run < runs; ++run) {
        platform::Object* holder = build();
        runtime.Step(1.0 / 60);
        auto t0 = Clock::now();
        holder->SetActive(true); // wakes the page: 60 words laid out, measured and placed
        runtime.Step(1.0 / 60);
        created.push_back(Ms(t0));
        holder->SetActive(false);
        runtime.Step(1.0 / 60);
        t0 = Clock::now();
        holder->SetActive(true); // a page turn within the window: shown again, highlighting restarts
        runtime.Step(1.0 / 60);
        shown.push_back(Ms(t0));
        for (int i = 0; i < 240; ++i) {
            // A press goes in before frame 12k and is let go after it: frame 12k reacts.
            const bool tap = i % 12 == 0 && i > 0;
            if (i % 12 == 11) {
                const int k = (i + 1) / 12;
                const platform::Vector3 w{-2.5f + static_cast<float>(k % 5) * 1.25f,
                                          -3.0f + static_cast<float>((k / 5) % 4) * 1.5f, 0};
                const platform::Vector3 s3 = platform::Camera::main()->WorldToScreenPoint(w);
                platform::Input::Queue(platform::InputEvent(platform::InputEvent::Kind::MouseDown, 0, {s3.x, s3.y}), 1);
            } else if (tap) {
                platform::Input::Queue(platform::InputEvent(platform::InputEvent::Kind::MouseUp, 0, {0, 0}), 1);
            }
            const auto f = Clock::now();
            runtime.Step(1.0 / 60);
            const double ms = Ms(f);
            frames.push_back(ms);
            if (tap) taps.push_back(ms);
        }
        platform::Object::Destroy(holder);
        runtime.Step(1.0 / 60);
    }
    const auto c = bench::Summarize(created), s = bench::Summarize(shown), t = bench::Summarize(taps),
               f = bench::Summarize(frames);
    std::printf("older page (60 words, 20 marked objects) created: median %.2f ms, p99 %.2f ms\n", c.median, c.p99);
    std::printf("older page turn (shown again): median %.2f ms, p99 %.2f ms (target 150 ms)\n", s.median, s.p99);
    std::printf("older page tap reaction frame: median %.2f ms, p99 %.2f ms\n", t.median, t.p99);
    std::printf("older page frames while tapped: median %.2f ms, p99 %.2f ms (target 16 ms)\n", f.median, f.p99);
}

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const auto dataDir = bench::InstallOfflineApp("story");

    // The demo catalogue's large story, its archive written where the store keeps it.
    Velmoro::Engine::Ver_2::ContentPtr story;
    {
        for (const auto& record : democontent::BuildDemoCatalogue().contents.list)
            if (record.ID == democontent::LargeStoryID)
                story = std::make_shared<Velmoro::Engine::Ver_2::Content>(
                    Velmoro::Engine::Ver_2::ContentJson::Convert(record));
    }
    if (!story) {
        std::fprintf(stderr, "no large story in the demo catalogue\n");
        return 1;
    }
    const std::string path = AssetsBundleLoader::AssetBundlePath(*story);
    {
        democontent::ArchiveBuilder builder((dataDir / "work").string());
        std::string error;
        if (!builder.WriteArchive(*story, path, &error)) {
            std::fprintf(stderr, "cannot write the story: %s\n", error.c_str());
            return 1;
        }
        platform::storage::Preferences::SetInt(Downloader::AssetBundleVersionKey(*story), story->EntityVersion);
    }
    std::printf("story %d: %.1f MB\n", story->ID, std::filesystem::file_size(path) / 1048576.0);
    // Writing the story is not part of reading it.
    ResetPeak();

    std::vector<double> bare;
    for (int i = 0; i < runs; ++i) {
        const auto t0 = Clock::now();
        std::string error;
        auto archive = platform::storage::ContentArchive::Open(path, error);
        auto data = archive ? archive->Load<platform::storage::JsonAsset>("StoryData", "json") : nullptr;
        bare.push_back(Ms(t0));
        if (!data) {
            std::fprintf(stderr, "the archive does not open: %s\n", error.c_str());
            return 1;
        }
    }

    std::vector<double> first, turns, still;
    platform::Runtime runtime({true, true});
    if (auto* rs = runtime.GetSystem<platform::RenderSystem>())
        std::printf("renderer: %s (%s)\n", rs->BackendName().c_str(), rs->Accelerated() ? "accelerated" : "software");
    for (int run = 0; run < runs; ++run) {
        LandingPageMaster::content = story;
        platform::SceneManager::LoadAsync("ContentLanding");
        // The landing page loads the archive into memory behind the overlay, as before any play.
        for (int i = 0; i < 600 && !AssetsBundleLoader::Instance()->Loaded(story->ID); ++i) Step(runtime);
        for (int i = 0; i < 10; ++i) Step(runtime);
        auto* landing = platform::FindObjectOfType<LandingPageMaster>();
        if (!landing || !AssetsBundleLoader::Instance()->Loaded(story->ID)) {
            std::fprintf(stderr, "the landing page did not load the archive\n");
            return 1;
        }
        if (run == 0)
            std::printf(
                "peak RSS before the first play (the app on the landing page, the archive in memory): %.1f MB\n",
                PeakMb());
        const auto t0 = Clock::now();
        landing->ClickPlay();
        Story::PagesList* list = nullptr;
        for (int i = 0; i < 600; ++i) {
            runtime.Step(1.0 / 60); // a frame ends with its picture drawn
            list = platform::FindObjectOfType<Story::PagesList>();
            if (list && list->PageAt(0) && list->PageAt(0)->activeSelf()) break;
        }
        first.push_back(Ms(t0));
        if (!list || !list->PageAt(0)) {
            std::fprintf(stderr, "the first page never showed\n");
            return 1;
        }
        for (int page = 1; page < list->PageCount(); ++page) {
            for (int i = 0; i < 30; ++i) { // the pre-loader brings the next page in
                const auto f = Clock::now();
                runtime.Step(1.0 / 60);
                if (i >= 20) still.push_back(Ms(f)); // the neighbours are in by then
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
            const auto t = Clock::now();
            list->Next();
            runtime.Step(1.0 / 60);
            turns.push_back(Ms(t));
        }
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    std::printf("open the archive and read StoryData: median %.2f ms\n", median(bare));
    std::printf("play to first page drawn: median %.2f ms, worst %.2f ms (target 150 ms)\n", median(first),
                *std::max_element(first.begin(), first.end()));
    std::printf("page turn frame: median %.2f ms, worst %.2f ms (target 16 ms)\n", median(turns),
                *std::max_element(turns.begin(), turns.end()));
    std::printf("a frame of the shown page without a turn: median %.2f ms\n", median(still));
    std::printf("peak RSS of %d read-throughs: %.1f MB (target 120 MB with the software renderer)\n", runs, PeakMb());
    OlderStoryPage(std::max(3, runs));
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
    return 0;
}
