// coloring_bench: fill times of the colouring canvas against a plain copy of its pixels, and the
// tap-to-redrawn time of a 2048x2048 demo page on the headless renderer (median and p99, ms).
//   coloring_bench [rounds]   (default 40; SDL_VIDEODRIVER=offscreen is set here)
#include "bench/BenchStats.h"
#include "platform/core/Runtime.h"
#include "platform/core/Settings.h"
#include "platform/input/InputTypes.h"
#include "platform/render/Camera.h"
#include "platform/render/FillCanvas.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTypes.h"
#include "platform/storage/StorageTypes.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiTypes.h"
#include "tools/democontent/DemoColoring.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

using namespace platform;

namespace {

using bench::Measure;
using bench::Stats;

Color32 Alternate(int i) { return i % 2 ? Color32{230, 57, 70, 255} : Color32{17, 138, 178, 255}; }

// The demo page's smallest and largest regions, found by filling a grid of points on a scratch canvas.
struct Regions {
    int smallX = 0, smallY = 0, largeX = 0, largeY = 0;
    long small = 0, large = 0;
};

Regions FindRegions(const Texture& page) {
    Regions r;
    FillCanvas scratch(page);
    r.small = page.width() * static_cast<long>(page.height());
    for (int gy = 1; gy < 24; ++gy)
        for (int gx = 1; gx < 24; ++gx) {
            const int x = page.width() * gx / 24, y = page.height() * gy / 24;
            const long n = scratch.FloodFill(x, y, Alternate(gx + gy));
            if (n <= 0) continue;
            if (n < r.small) r = {x, y, r.largeX, r.largeY, n, r.large};
            if (n > r.large) r.largeX = x, r.largeY = y, r.large = n;
        }
    return r;
}

} // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const int rounds = argc > 1 ? std::max(5, std::atoi(argv[1])) : 40;
    const int side = 2048;

    // One region over the whole canvas, beside a plain copy of the same pixels.
    Texture blank(side, side);
    std::fill(blank.MutableImage().rgba.begin(), blank.MutableImage().rgba.end(), 255);
    FillCanvas whole(blank);
    std::vector<std::uint8_t> copy(blank.image().rgba.size());
    const Stats copied =
        Measure(rounds, [&](int) { std::memcpy(copy.data(), whole.texture()->image().rgba.data(), copy.size()); });
    const Stats full = Measure(rounds, [&](int i) { whole.FloodFill(side / 2, side / 2, Alternate(i)); });
    std::printf("plain copy of a %dx%d canvas   median %7.2f ms  p99 %7.2f ms\n", side, side, copied.median,
                copied.p99);
    std::printf("fill of the whole canvas        median %7.2f ms  p99 %7.2f ms  (%.1fx the copy; target <= 10x)\n",
                full.median, full.p99, full.median / copied.median);

    // The demo page at 2048x2048: its smallest and largest regions.
    Texture page(democontent::ColoringPage(side, side, 120040u));
    const Regions regions = FindRegions(page);
    FillCanvas demo(page);
    const Stats small = Measure(rounds, [&](int i) { demo.FloodFill(regions.smallX, regions.smallY, Alternate(i)); });
    const Stats large = Measure(rounds, [&](int i) { demo.FloodFill(regions.largeX, regions.largeY, Alternate(i)); });
    std::printf("demo page, small region (%ld px) median %7.3f ms  p99 %7.3f ms\n", regions.small, small.median,
                small.p99);
    std::printf("demo page, large region (%ld px) median %7.2f ms  p99 %7.2f ms\n", regions.large, large.median,
                large.p99);

    // Tap to redrawn: the fill, then one frame that uploads the page and draws it full screen.
    Settings::Set("screenWidth", side);
    Settings::Set("screenHeight", side);
    TypeRegistry& registry = TypeRegistry::Shared();
    storage::RegisterTypes(registry);
    render::RegisterTypes(registry);
    input::RegisterTypes(registry);
    ui::RegisterTypes(registry);
    Runtime runtime(RuntimeOptions{true, true});
    Object* camera = Object::Create("Main Camera");
    camera->tag = "MainCamera";
    camera->AddComponent<Camera>();
    Object* root = Object::Create("Canvas", nullptr, true);
    root->AddComponent<ui::Canvas>();
    Object* picture = Object::Create("Page", root, true);
    picture->rectTransform()->anchorMin = {0, 0};
    picture->rectTransform()->anchorMax = {1, 1};
    picture->rectTransform()->sizeDelta = {0, 0};
    picture->AddComponent<ui::RawImage>()->texture = demo.texture();
    for (int i = 0; i < 3; ++i) runtime.Step(1.0 / 60);
    const Stats redrawSmall = Measure(rounds, [&](int i) {
        demo.FloodFill(regions.smallX, regions.smallY, Alternate(i));
        runtime.Step(1.0 / 60);
    });
    const Stats redrawLarge = Measure(rounds, [&](int i) {
        demo.FloodFill(regions.largeX, regions.largeY, Alternate(i));
        runtime.Step(1.0 / 60);
    });
    const Stats frameOnly = Measure(rounds, [&](int) { runtime.Step(1.0 / 60); });
    std::printf("frame without a fill            median %7.2f ms  p99 %7.2f ms\n", frameOnly.median, frameOnly.p99);
    std::printf("tap to redrawn, small region    median %7.2f ms  p99 %7.2f ms  (target <= 16 ms)\n",
                redrawSmall.median, redrawSmall.p99);
    std::printf("tap to redrawn, large region    median %7.2f ms  p99 %7.2f ms  (target <= 16 ms)\n",
                redrawLarge.median, redrawLarge.p99);
    return 0;
}
