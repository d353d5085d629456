// jigsaw_bench: the jigsaw's cut and its frame on the headless renderer (median and p99, ms).
//   jigsaw_bench [frames] [picture.png]   (default 120; SDL_VIDEODRIVER=offscreen is set here;
//   with a picture path, the last timed frame of the puzzle is written there to compare looks)
// Prints: the 1,000-sprite frame (the baseline of this run), cutting 3 x 2 from an 800 x 1000
// demo picture (target <= 30 ms), cutting 35 x 35 from 2048 x 2048 (target <= 500 ms) with the
// resident memory it adds (target <= 200 MB), and a frame of that puzzle in the jigsaw scene with a
// piece held and moving (target <= 3x the 1,000-sprite frame). Each frame also gives the main
// thread's own processor time: on a loaded machine the renderer's drawing threads wait their turn
// and the frame's clock time with them.
#include "app/App.h"
#include "app/players/activities/jigsaw/GameController.h"
#include "app/players/activities/jigsaw/JigsawFromSprite.h"
#include "app/players/activities/jigsaw/JigsawTypes.h"
#include "app/players/activities/jigsaw/PuzzleController.h"
#include "app/players/activities/jigsaw/PuzzleGenerator_Runtime.h"
#include "bench/BenchStats.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scenes.h"
#include "platform/core/Settings.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "tools/democontent/DemoJigsaw.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

using namespace platform;
namespace jig = Velmoro::Engine::Contents::Activities::Jigsaw;

namespace {

double ResidentMb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

// Opens the jigsaw scene and starts it on the picture with the grid; the game, once scattered.
jig::GameController* OpenJigsaw(Runtime& runtime, std::shared_ptr<Texture> picture, int cols, int rows) {
    SceneManager::LoadAsync("Activity_Jigsaw");
    for (int i = 0; i < 3; ++i) runtime.Step(1.0 / 60);
    auto* start = FindObjectOfType<jig::JigsawFromSprite>();
    auto* generator = FindObjectOfType<jig::PuzzleGenerator_Runtime>();
    if (!start || !generator) return nullptr;
    start->BackgroundTexture = std::move(picture);
    generator->cols = cols;
    generator->rows = rows;
    start->StartActivity();
    for (int i = 0; i < 90; ++i) runtime.Step(1.0 / 60);
    return FindObjectOfType<jig::GameController>();
}

} // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const int frames = argc > 1 ? std::max(10, std::atoi(argv[1])) : 120;
    Log::SetConsoleLevel(LogLevel::Warning);
    Settings::LoadDefaults();
    Settings::Set("screenWidth", 1080);
    Settings::Set("screenHeight", 1920);
    // The composition root registers the systems (the renderer among them) that the runtime makes.
    App::Install();
    jig::RegisterTypes(TypeRegistry::Shared());
    Runtime runtime(RuntimeOptions{true, true});
    RenderSystem* rs = runtime.GetSystem<RenderSystem>();
    std::printf("renderer: %s (%s), 1080x1920\n", rs ? rs->BackendName().c_str() : "none",
                rs && rs->Accelerated() ? "accelerated" : "software");

    // The baseline: 1,000 sprites moving a little every frame.
    double spriteFrame = 0, spriteCpu = 0;
    {
        auto* cam = Object::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<Camera>()->orthographicSize = 8;
        std::vector<Object*> sprites;
        for (int i = 0; i < 1000; ++i) {
            auto* o = Object::Create("Sprite");
            o->transform().SetPosition(
                {static_cast<float>(i % 25) * 0.35f - 4.2f, static_cast<float>(i / 25) * 0.35f - 7, 0});
            auto* r = o->AddComponent<SpriteRenderer>();
            r->sprite = BuiltinSprite(i % 2 ? "Circle" : "Square");
            r->sortingOrder = i % 4;
            sprites.push_back(o);
        }
        const bench::FrameStats s = bench::MeasureFramesWithCpu(runtime, frames, [&](int f) {
            for (size_t i = 0; i < sprites.size(); i += 10)
                sprites[i]->transform().SetLocalRotation(static_cast<float>(f + i));
        });
        spriteFrame = s.wall.median;
        spriteCpu = s.cpu.median;
        std::printf("1000 sprites frame:               median %7.2f ms  p99 %7.2f ms  (main thread %.2f ms)\n",
                    s.wall.median, s.wall.p99, s.cpu.median);
    }

    // Cutting, in the scene with its own settings (tab picture, element size, shadows).
    auto cut = [&](int width, int height, int cols, int rows, int rounds) {
        auto picture = std::make_shared<Texture>(democontent::JigsawPicture(width, height, 5));
        std::vector<double> ms;
        double added = 0;
        for (int i = 0; i < rounds; ++i) {
            SceneManager::LoadAsync("Activity_Jigsaw");
            for (int f = 0; f < 3; ++f) runtime.Step(1.0 / 60);
            auto* generator = FindObjectOfType<jig::PuzzleGenerator_Runtime>();
            generator->image = picture;
            generator->cols = cols;
            generator->rows = rows;
            const double before = ResidentMb();
            const bench::Stats one = bench::Measure(1, [&](int) { generator->CreatePuzzle(static_cast<unsigned>(i)); });
            added = std::max(added, ResidentMb() - before);
            ms.push_back(one.median);
        }
        const bench::Stats s = bench::Summarize(ms);
        std::printf("cut %2dx%-2d from %4dx%-4d           median %7.2f ms  p99 %7.2f ms  (+%.0f MB resident)\n", cols,
                    rows, width, height, s.median, s.p99, added);
    };
    cut(800, 1000, 2, 3, 20);
    cut(2048, 2048, 35, 35, 5);

    // A frame of the 35 x 35 puzzle with a piece held and moving.
    jig::GameController* game =
        OpenJigsaw(runtime, std::make_shared<Texture>(democontent::JigsawPicture(2048, 2048, 5)), 35, 35);
    if (!game || !game->puzzle) {
        std::printf("the jigsaw scene did not start\n");
        return 1;
    }
    jig::PuzzleController* puzzle = game->puzzle.Get();
    Camera* camera = Camera::main();
    const int id = puzzle->movedPieces.front();
    const Vector2 grab = camera->WorldToScreenPoint(puzzle->pieces[id].renderer->bounds().center()).xy();
    Input::Queue(InputEvent(InputEvent::Kind::MouseDown, 0, grab));
    runtime.Step(1.0 / 60);
    runtime.Step(1.0 / 60);
    const bool held = puzzle->GetCurrentPiece() != nullptr;
    const bench::FrameStats s = bench::MeasureFramesWithCpu(runtime, frames, [&](int f) {
        Input::Queue(InputEvent(InputEvent::Kind::MouseMove, 0, {grab.x + (f % 60) * 4.0f, grab.y + (f % 30) * 3.0f}));
    });
    std::printf("35x35 frame, a piece %s    median %7.2f ms  p99 %7.2f ms  (%.2fx the 1000 sprites; target <= 3x)\n",
                held ? "held      " : "NOT HELD  ", s.wall.median, s.wall.p99, s.wall.median / spriteFrame);
    std::printf("  main thread alone:              median %7.2f ms  (%.2fx the 1000 sprites' %.2f ms)\n", s.cpu.median,
                s.cpu.median / spriteCpu, spriteCpu);
    std::printf("sprites drawn in that frame: %zu\n", SpriteRenderer::InDrawOrder().size());
    if (argc > 2 && rs) rs->SaveScreenshot(argv[2]);
    return 0;
}
