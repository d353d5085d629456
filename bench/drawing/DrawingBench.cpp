// drawing_bench: a stroke of 60 pointer samples (one a frame, a wavy line across the page) on a
// full-screen 1080x1920 drawing canvas on the headless renderer. Prints, in ms (median and p99):
// a plain copy of the canvas's pixels, the painting of one sample, a whole frame with a sample,
// a frame without one, and the frames from a sample to its pixels on screen (0: the same frame).
//   drawing_bench [strokes]   (default 10; SDL_VIDEODRIVER=offscreen is set here)
#include "bench/BenchStats.h"
#include "platform/anim/AnimTypes.h"
#include "platform/core/Runtime.h"
#include "platform/core/Settings.h"
#include "platform/input/InputTypes.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTypes.h"
#include "platform/storage/StorageTypes.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DrawingCanvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiTypes.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

using namespace platform;

namespace {

using Clock = std::chrono::steady_clock;
// The double milliseconds keep the fraction, so a step of 250 microseconds gives 0.25 and not 0.
double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Sample i of 60 of stroke k: left to right across the page, waving up and down.
Vector2 Sample(int k, int i, int w, int h) {
    // With i from 0 to 59, t covers exactly 0 to 1, so x runs from 0.08w to 0.92w (86.4 to 993.6
    // at 1080). The wave's centre moves down 0.06h a stroke and starts again every ten strokes;
    // with its swing of 0.05h, y stays between 0.15h and 0.79h. Each sample therefore lies on the
    // page, as the pixel check in main needs.
    const float t = static_cast<float>(i) / 59;
    return {w * (0.08f + 0.84f * t),
            h * (0.2f + 0.06f * static_cast<float>(k % 10)) + static_cast<float>(h) * 0.05f * std::sin(t * 12.0f)};
}

} // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // Text that is not a number gives 0 from atoi and is raised to 2, so the sample lists below
    // are never empty when they are summarized.
    const int strokes = argc > 1 ? std::max(2, std::atoi(argv[1])) : 10;
    const int w = 1080, h = 1920;
    // The screen has the same w and h that Sample gets, because one point serves both as the
    // stroke position and as the place where the screen is read back.
    Settings::Set("screenWidth", w);
    Settings::Set("screenHeight", h);
    TypeRegistry& registry = TypeRegistry::Shared();
    storage::RegisterTypes(registry);
    render::RegisterTypes(registry);
    anim::RegisterTypes(registry);
    input::RegisterTypes(registry);
    ui::RegisterTypes(registry);
    Runtime runtime(RuntimeOptions{true, true});
    Object* camera = Object::Create("Main Camera");
    camera->tag = "MainCamera";
    camera->AddComponent<Camera>();
    Object* root = Object::Create("Canvas", nullptr, true);
    root->AddComponent<ui::Canvas>();
    Object* brushObject = Object::Create("Brush");
    auto* brush = brushObject->AddComponent<ui::DrawingBrush>();
    brush->size = 24;
    auto* line = brushObject->AddComponent<ui::DrawingLineConfig>();
    line->brush.Reset(brush);
    // In bytes this is about 230 red and 69 green. The screen check below looks for red over 200
    // and green under 100, so a change of colour needs new limits there.
    line->color = Color(0.9f, 0.27f, 0.24f, 1);
    Object* page = Object::Create("Page", root, true);
    // Anchors at the corners with no extra size stretch the page over its parent, which keeps
    // canvas and screen positions the same.
    page->rectTransform()->anchorMin = {0, 0};
    page->rectTransform()->anchorMax = {1, 1};
    page->rectTransform()->sizeDelta = {0, 0};
    page->AddComponent<ui::RawImage>();
    auto* canvas = page->AddComponent<ui::DrawingCanvas>();
    canvas->lineConfig.Reset(line);
    canvas->SetViewportOffsets(0, 0, 0, 0);
    canvas->ResetSize();
    // These frames are not timed, so first-time setup work stays out of the figures.
    for (int i = 0; i < 3; ++i) runtime.Step(1.0 / 60);
    RenderSystem* rs = runtime.GetSystem<RenderSystem>();

    std::vector<std::uint8_t> copy(canvas->texture()->image().rgba.size());
    std::vector<double> copies, paints, framesWith, framesWithout;
    std::vector<double> latency;
    for (int k = 0; k < strokes; ++k) {
        // Strokes k and k + 10 follow the same path. Without the clear, paint from the earlier one
        // would pass the pixel check before the new sample was drawn. The clear and its frame are
        // not timed.
        canvas->ClearCanvas();
        runtime.Step(1.0 / 60);
        for (int i = 0; i < 60; ++i) {
            auto c0 = Clock::now();
            std::memcpy(copy.data(), canvas->texture()->image().rgba.data(), copy.size());
            copies.push_back(Ms(Clock::now() - c0));

            const Vector2 p = Sample(k, i, w, h);
            // The clock starts after the plain copy, so the copy's cost is not counted in the
            // paint or in the frame.
            const auto f0 = Clock::now();
            if (i == 0) canvas->BeginStroke(p);
            else canvas->ContinueStroke(p);
            const auto f1 = Clock::now();
            runtime.Step(1.0 / 60);
            const auto f2 = Clock::now();
            // Both times start at f0: paints holds the stroke call alone, while framesWith holds
            // that call and the step after it.
            paints.push_back(Ms(f1 - f0));
            framesWith.push_back(Ms(f2 - f0));
            // Frames until the sample's pixel is on screen.
            int frames = 0;
            // The frame already stepped counts as 0. Each miss steps one more frame, up to five,
            // so a recorded 5 means either the fifth extra frame or not seen at all. These extra
            // frames go into no timing list.
            for (;; ++frames) {
                const Image px = rs->ReadPixels(Rect(p.x, p.y, 1, 1));
                if (px.width == 1 && px.Pixel(0, 0)[0] > 200 && px.Pixel(0, 0)[1] < 100) break;
                if (frames == 5) break;
                runtime.Step(1.0 / 60);
            }
            latency.push_back(frames);
        }
        canvas->EndStroke();
        // Idle frames with the finished stroke still on the page; their median is what the cost
        // line below subtracts.
        for (int i = 0; i < 20; ++i) {
            const auto f0 = Clock::now();
            runtime.Step(1.0 / 60);
            framesWithout.push_back(Ms(Clock::now() - f0));
        }
    }
    const auto copied = bench::Summarize(copies), painted = bench::Summarize(paints),
               with = bench::Summarize(framesWith), without = bench::Summarize(framesWithout);
    const auto late = bench::Summarize(latency);
    std::printf("renderer %s, canvas %dx%d, %d strokes of 60 samples\n", rs->BackendName().c_str(), canvas->width(),
                canvas->height(), strokes);
    std::printf("plain copy of the canvas        median %7.3f ms  p99 %7.3f ms\n", copied.median, copied.p99);
    std::printf("painting one sample             median %7.3f ms  p99 %7.3f ms  (%.2fx the copy)\n", painted.median,
                painted.p99, painted.median / copied.median);
    std::printf("frame with a sample             median %7.3f ms  p99 %7.3f ms\n", with.median, with.p99);
    std::printf("frame without a sample          median %7.3f ms  p99 %7.3f ms\n", without.median, without.p99);
    // This is a difference of two medians, not a median of paired differences, so noise can even
    // make it slightly negative.
    std::printf("a sample's cost in its frame    median %7.3f ms  (target <= 2 ms)\n", with.median - without.median);
    std::printf("sample to pixels on screen      median %4.0f frames  worst %4.0f frames  (target 0: the same frame)\n",
                late.median, *std::max_element(latency.begin(), latency.end()));
    return 0;
}
