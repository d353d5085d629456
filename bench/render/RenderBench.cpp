// bench_render: headless frame times at 1280x800, reported as median and p99 milliseconds.
//   bench_render [frames]   (default 300 per scenario; SDL_VIDEODRIVER=offscreen is set here)
#include "bench/BenchStats.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Settings.h"
#include "platform/input/InputTypes.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/storage/StorageTypes.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/RecyclingListView.h"
#include "platform/ui/UiTypes.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace platform;

namespace {

using bench::Stats;

// A list whose rows are copies of one template. The base class decides when a holder is made and
// when it is bound to an index; this class supplies only the copy and the contents for that index.
class BenchList : public ui::RecyclingListView {
public:
    // A borrowed pointer that is dereferenced for every holder made, so it must be set before the
    // list is given items.
    Object* rowTemplate = nullptr;

protected:
    std::unique_ptr<ui::ListViewHolder> CreateViewsHolder(int, Object& content) override {
        auto h = std::make_unique<ui::ListViewHolder>();
        h->root.Reset(InstantiateRow(*rowTemplate, content));
        return h;
    }
    void UpdateViewsHolder(ui::ListViewHolder& h) override {
        // Indices 0, 3, 6 and so on are 120 high and the others 80, so the list must cope with
        // mixed heights. The height is written at every binding, because a reused holder still has
        // that of its previous row. For 2,000 rows the heights add up to 667 x 120 + 1333 x 80 =
        // 186,680.
        h.Root()->rectTransform()->sizeDelta.y = h.itemIndex % 3 == 0 ? 120.0f : 80.0f;
        h.Root()->GetComponentInChildren<ui::Label>()->SetText("Row " + std::to_string(h.itemIndex));
    }
};

} // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const int frames = argc > 1 ? std::max(10, std::atoi(argv[1])) : 300;
    Log::SetConsoleLevel(LogLevel::Warning);
    // The defaults are loaded first so that they cannot overwrite the screen size set just below.
    Settings::LoadDefaults();
    Settings::Set("screenWidth", 1280);
    Settings::Set("screenHeight", 800);
    TypeRegistry& registry = TypeRegistry::Shared();
    storage::RegisterTypes(registry);
    render::RegisterTypes(registry);
    input::RegisterTypes(registry);
    ui::RegisterTypes(registry);

    Runtime runtime(RuntimeOptions{true, true});
    RenderSystem* rs = runtime.GetSystem<RenderSystem>();
    std::printf("renderer: %s (%s)\n", rs ? rs->BackendName().c_str() : "none",
                rs && rs->Accelerated() ? "accelerated" : "software");
    auto* camObject = Object::Create("Main Camera");
    camObject->tag = "MainCamera";
    camObject->AddComponent<Camera>()->orthographicSize = 4;

    // 1,000 sprites moving a little every frame, in a few sorting orders.
    std::vector<Object*> sprites;
    for (int i = 0; i < 1000; ++i) {
        auto* o = Object::Create("Sprite");
        // A grid of 40 columns and 25 rows: x runs from -6 to 5.7 and y from -3.8 to 3.4.
        o->transform().SetPosition(
            {static_cast<float>(i % 40) * 0.3f - 6, static_cast<float>(i / 40) * 0.3f - 3.8f, 0});
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sprite = BuiltinSprite(i % 2 ? "Circle" : "Square");
        // The alpha of 0.9 makes the sprites slightly see-through, so they have to be blended with
        // what lies behind them.
        r->color = Color((i % 7) / 7.0f, (i % 5) / 5.0f, (i % 3) / 3.0f, 0.9f);
        // Odd indices are circles and even ones squares, so orders 1 and 3 hold only circles, and
        // 0 and 2 only squares.
        r->sortingOrder = i % 4;
        sprites.push_back(o);
    }
    Stats s1 = bench::MeasureFrames(runtime, frames, [&](int f) {
        // Every tenth sprite turns, 100 a frame; the other 900 are drawn unchanged.
        for (size_t i = 0; i < sprites.size(); i += 10)
            sprites[i]->transform().SetLocalRotation(static_cast<float>(f + i));
    });
    std::printf("1000 sprites: median %.2f ms, p99 %.2f ms\n", s1.median, s1.p99);
    // The sprites are switched off rather than destroyed, so the list is timed without their
    // drawing.
    for (Object* o : sprites) o->SetActive(false);

    // A 2,000-row list scrolling from top to bottom and back.
    auto* canvasObject = Object::Create("Canvas", nullptr, true);
    canvasObject->AddComponent<ui::Canvas>()->UpdateRoot();
    auto* view = Object::Create("List", canvasObject, true);
    view->rectTransform()->StretchToParent();
    view->AddComponent<ui::RectMask2D>();
    auto* scroll = view->AddComponent<ui::ScrollRect>();
    scroll->content.Reset(Object::Create("Content", view, true));
    // The template is built complete with its label, which UpdateViewsHolder looks up in each
    // copy, and is then switched off so that it does not show as a row itself.
    auto* row = Object::Create("Row", canvasObject, true);
    row->rectTransform()->sizeDelta = Vector2(1280, 80);
    row->AddComponent<ui::Image>()->color = Color(0.9f, 0.9f, 1, 1);
    auto* label = Object::Create("Label", row, true);
    label->rectTransform()->StretchToParent();
    label->AddComponent<ui::Label>()->color = Color::Black();
    row->SetActive(false);
    auto* list = view->AddComponent<BenchList>();
    list->rowTemplate = row;
    // One frame runs with the list still empty, so the new objects are set up before the items
    // arrive and outside the timing.
    runtime.Step(1.0 / 60);
    list->ResetItems(2000);
    Stats s2 = bench::MeasureFrames(runtime, frames, [&](int f) {
        double t = static_cast<double>(f % 200) / 100.0; // down over 100 frames, back up over 100
        list->SetNormalizedPosition(t <= 1 ? 1 - t : t - 1);
    });
    // The count of rows made shows whether holders are reused: it should stay far below 2000
    // however far the list scrolls.
    std::printf("2000-row recycling list scrolling: median %.2f ms, p99 %.2f ms (%d rows made)\n", s2.median, s2.p99,
                list->CreatedHolderCount());
    return 0;
}
