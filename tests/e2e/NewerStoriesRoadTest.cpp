// The newer-story roads through the whole app against the demo content server: each demo story's
// cover at home (download, then open), its landing page, play, and its pages one by one with the
// child's taps. Dare And The Ant: the tree's sign, crown and bush; an ant group raised; the
// guessing game won; the numbers revealed to their end values and the last painting's splashes
// (pictures before and after); closed to home. Vavuv The Cat: the ball of string, Grandma's next
// outfit, the flowers grown in name order, the town by night and by day, the window and the ball,
// and the dream page whose picture turns grey.
#include "app/foundation/prefs/VelmoroPrefs.h"
#include "app/foundation/startup/JournayLandingMaster.h"
#include "app/library/landing/ContentRecommendations.h"
#include "app/players/story/PagesList.h"
#include "app/players/story/WordsManager.h"
#include "app/players/story/pages/ElementsClick.h"
#include "app/players/story/pages/GlobalFunctions.h"
#include "app/players/story/reveal/RevealDrivers.h"
#include "platform/anim/Animation.h"
#include "platform/core/Object.h"
#include "platform/core/Scenes.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/e2e/ActivityRoads.h"
#include "tests/e2e/E2eSupport.h"
#include "tools/democontent/DemoArchives.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using e2e::AppRun;
using platform::Object;
using Velmoro::Engine::Ver_2::Content;
namespace Story = Velmoro::Engine::Contents::Story;

namespace {

class NewerStoriesRoad : public e2e::E2eTest {
protected:
    // Home, the story's cover (download, then open), its landing page and play: the first page shows.
    Story::PagesList* OpenStory(AppRun& app, const char* title) {
        VelmoroPrefs::SetBool(JournayLandingMaster::NOT_FIRST_TIME_USE_KEY, true);
        if (!app.StepUntil([&] { return app.homeLoaded; }) || !app.DismissPushSoftAsk() ||
            !e2e::PlayStoryFromHome(app, title))
            return nullptr;
        // The recommendations open after a few idle seconds once the last page's narration ends, and
        // narration plays in wall-clock time: on a loaded machine this road looks at the last page
        // longer than that, so the dialog waits until the road closes the story.
        if (auto* recommendations = platform::FindObjectOfType<Velmoro::Engine::ContentRecommendations>())
            recommendations->TimeToWait = 1e9f;
        return e2e::StoryOnFirstPage(app);
    }
    static bool Turn(AppRun& app, Story::PagesList* list, int index) {
        if (index > 0) list->Next();
        return app.StepUntil([&] { return list->PageAt(index) && list->PageAt(index)->activeSelf(); }, 5);
    }
    static platform::Object* On(Story::PagesList* list, int index, const std::string& path) {
        return list->PageAt(index)->Find(path);
    }
    // A tap on the thing, and the frames that deliver its press and release.
    static bool Tap(AppRun& app, Object* o) {
        if (!o || !platform::Input::TapObject(*o)) return false;
        app.Frames(4);
        return true;
    }
    static platform::Image Screen() {
        auto* rs = platform::RenderSystem::Current();
        return rs->ReadPixels({0, 0, static_cast<float>(rs->Width()), static_cast<float>(rs->Height())});
    }
    static void Shot(AppRun& app, const std::string& name) {
        app.Frames(1);
        EXPECT_TRUE(platform::RenderSystem::Current()->SaveScreenshot("screenshots/NewerStoriesRoad-" + name + ".png"));
    }
    // How many pixels of the colour (within a tolerance) the screen holds.
    static int Count(const platform::Image& img, int r, int g, int b) {
        int n = 0;
        for (int y = 0; y < img.height; y += 2)
            for (int x = 0; x < img.width; x += 2) {
                const std::uint8_t* p = img.Pixel(x, y);
                n += std::abs(p[0] - r) < 12 && std::abs(p[1] - g) < 12 && std::abs(p[2] - b) < 12;
            }
        return n;
    }
    static void CloseToHome(AppRun& app) {
        ASSERT_TRUE(app.Tap(Object::FindByPath("/StoryMenu/TopRow/CloseBtn")));
        ASSERT_TRUE(app.StepUntil([] { return platform::SceneManager::ActiveSceneName() != "Story"; }, 20));
    }
};

} // namespace

TEST_F(NewerStoriesRoad, DareAndTheAntReactsPlaysTheGuessingGameRevealsAndPaints) {
    WriteArchives();
    std::filesystem::create_directories("screenshots");
    AppRun app(true);
    Story::PagesList* list = OpenStory(app, democontent::DareStoryTitle);
    ASSERT_NE(list, nullptr);

    // The tree: the sign gives the tree its autumn picture, the crown drops a leaf that goes after
    // five seconds, the bush loses its front leaf.
    auto* tree = On(list, 0, "MainTree")->GetComponent<platform::SpriteRenderer>();
    ASSERT_TRUE(Tap(app, On(list, 0, "Sign")));
    EXPECT_EQ(tree->sprite->name, "TreeAutumn");
    ASSERT_TRUE(Tap(app, On(list, 0, "Crown")));
    platform::Handle<Object> leaf(On(list, 0, "Crown/BigTreeLeaf"));
    ASSERT_TRUE(leaf) << "the built-in leaf falls from the crown";
    EXPECT_TRUE(leaf->GetComponent<platform::Animation>()->isPlaying());
    ASSERT_TRUE(Tap(app, On(list, 0, "LeafyBush")));
    app.Frames(2);
    EXPECT_EQ(On(list, 0, "LeafyBush/Leaf1"), nullptr);
    EXPECT_EQ(On(list, 0, "LeafyBush")->ChildCount(), 2u);
    ASSERT_TRUE(app.StepUntil([&] { return !leaf; }, 6)) << "the leaf is removed after five seconds";

    // The ants: the blue ones rise.
    ASSERT_TRUE(Turn(app, list, 1));
    Object* blue = On(list, 1, "AntBlue");
    ASSERT_TRUE(Tap(app, blue));
    EXPECT_EQ(ElementsClick::currentAntUp.Get(), blue);
    ASSERT_TRUE(app.StepUntil([&] { return blue->transform().localPosition().y > -0.31f; }, 3));

    // The guessing game, won: Dare shuffles, the ant asks, each right frame answers.
    ASSERT_TRUE(Turn(app, list, 2));
    ASSERT_TRUE(Tap(app, On(list, 2, "Dare9")));
    EXPECT_EQ(On(list, 2, "Frames/SunFrame")->GetComponent<Story::WordsManager>(), nullptr);
    ASSERT_TRUE(app.StepUntil([] { return GlobalFunctions::Page9RequestedImage.has_value(); }, 10));
    app.StepUntil([] { return false; }, 0.6); // the asked picture's bubble rises
    EXPECT_GE(On(list, 2, "BubbleBig/Bubble" + *GlobalFunctions::Page9RequestedImage)
                  ->GetComponent<platform::SpriteRenderer>()
                  ->color.a,
              1);
    Shot(app, "Dare-guess");
    std::vector<std::string> asked;
    for (int round = 0; round < 4; ++round) {
        ASSERT_TRUE(GlobalFunctions::Page9RequestedImage) << round;
        const std::string wanted = *GlobalFunctions::Page9RequestedImage;
        asked.push_back(wanted);
        ASSERT_TRUE(Tap(app, On(list, 2, "Frames/" + wanted + "Frame"))) << wanted;
        EXPECT_EQ(On(list, 2, "Dare9/MouthRightAnswer")->transform().localScale().x, 1);
        ASSERT_TRUE(app.StepUntil(
            [&] { return !GlobalFunctions::Page9RequestedImage || *GlobalFunctions::Page9RequestedImage != wanted; },
            4));
    }
    std::sort(asked.begin(), asked.end());
    EXPECT_EQ(asked, (std::vector<std::string>{"Bee", "Boat", "Flowers", "Sun"}));
    EXPECT_TRUE(On(list, 2, "AntCorner/AntPurple")->GetComponent<platform::Animation>()->IsPlaying("AntDown"));
    EXPECT_EQ(On(list, 2, "Dare9/MouthSmile")->transform().localScale().x, 1);

    // The numbers: hidden when the page comes, each revealed to its end by the page's clip.
    ASSERT_TRUE(Turn(app, list, 3));
    app.Frames(2);
    Shot(app, "Dare-numbers-before");
    const int oneBefore = Count(Screen(), 250, 180, 40);
    auto* eight = On(list, 3, "Eight")->GetComponent<EightClip>();
    auto* zero = On(list, 3, "Zero")->GetComponent<ZeroClip>();
    auto* one = On(list, 3, "One")->GetComponent<OneClip>();
    ASSERT_TRUE(eight && zero && one);
    ASSERT_TRUE(app.StepUntil([&] { return OneClip::colorOne; }, 5)) << "the page's clip starts the last reveal";
    ASSERT_TRUE(app.StepUntil(
        [&] { return !EightClip::colorEight && !ZeroClip::colorZero && !OneClip::colorOne && one->ShaderFloat == 1; },
        5));
    EXPECT_EQ(eight->ShaderFloat, 0);
    EXPECT_EQ(zero->ShaderFloat, 0);
    EXPECT_EQ(one->ShaderFloat, 1);
    Shot(app, "Dare-numbers-after");
    EXPECT_GT(Count(Screen(), 250, 180, 40), oneBefore + 500) << "the one shows";

    // The last painting: the four splashes fill one after another, and Dare and the sun are done.
    ASSERT_TRUE(Turn(app, list, 4));
    Shot(app, "Dare-paint-before");
    auto* splashes = On(list, 4, "Canvas")->GetComponent<Splashes>();
    ASSERT_TRUE(Tap(app, On(list, 4, "Dare10")));
    ASSERT_TRUE(app.StepUntil([] { return Splashes::paint; }, 3));
    ASSERT_TRUE(app.StepUntil([] { return !Splashes::paint; }, 12));
    EXPECT_EQ(splashes->rounds, 0);
    for (int i = 1; i <= 4; ++i)
        EXPECT_GE(On(list, 4, "Canvas/Splash" + std::to_string(i))
                      ->GetComponent<platform::SpriteRenderer>()
                      ->material()
                      .GetFloat("_MaxX"),
                  0.97f)
            << "splash " << i << " filled";
    EXPECT_EQ(On(list, 4, "Dare10")->GetComponent<ElementsClick>(), nullptr);
    EXPECT_EQ(On(list, 4, "SunFrame")->GetComponent<platform::Collider2D>(), nullptr);
    Shot(app, "Dare-paint-after");
    CloseToHome(app);
}

TEST_F(NewerStoriesRoad, VavuvTheCatReactsGrowsFlowersTurnsNightAndDreamsInGrey) {
    WriteArchives();
    std::filesystem::create_directories("screenshots");
    AppRun app(true);
    Story::PagesList* list = OpenStory(app, democontent::VavuvStoryTitle);
    ASSERT_NE(list, nullptr);

    auto* strings = On(list, 0, "Vavuv")->GetComponent<platform::Animation>();
    ASSERT_TRUE(Tap(app, On(list, 0, "Vavuv")));
    EXPECT_TRUE(strings->IsPlaying("VavuvPlayString"));
    ASSERT_TRUE(app.StepUntil([&] { return !strings->isPlaying(); }, 3));
    ASSERT_TRUE(Tap(app, On(list, 0, "Vavuv")));
    EXPECT_TRUE(strings->IsPlaying("VavuvStringBallFall"));

    // Grandma's next outfit, from the app's own pictures.
    ASSERT_TRUE(Turn(app, list, 1));
    auto* grandma = On(list, 1, "Grandma")->GetComponent<platform::SpriteRenderer>();
    ASSERT_TRUE(Tap(app, On(list, 1, "Grandma")));
    EXPECT_EQ(grandma->sprite->name, "Vavuv The Cat/Sprites/Page9/Grandma2");

    // The flowers grow one by one, in name order.
    ASSERT_TRUE(Turn(app, list, 2));
    std::vector<std::string> grown;
    ASSERT_TRUE(app.StepUntil(
        [&] {
            for (const char* f : {"Flower1", "Flower2", "Flower3", "Flower4"})
                if (On(list, 2, f)->transform().localScale().x > 0.5f &&
                    std::find(grown.begin(), grown.end(), f) == grown.end())
                    grown.push_back(f);
            return grown.size() == 4;
        },
        8));
    EXPECT_EQ(grown, (std::vector<std::string>{"Flower1", "Flower2", "Flower3", "Flower4"}));

    // By night and by day.
    ASSERT_TRUE(Turn(app, list, 3));
    Object* night = On(list, 3, "Buildings/NightTown");
    Object* sun = On(list, 3, "Sky/SunCloud");
    ASSERT_TRUE(Tap(app, On(list, 3, "SkyButton")));
    EXPECT_TRUE(night->activeSelf());
    EXPECT_FALSE(sun->activeSelf());
    Shot(app, "Vavuv-night");
    ASSERT_TRUE(Tap(app, On(list, 3, "SkyButton")));
    EXPECT_FALSE(night->activeSelf());
    EXPECT_TRUE(sun->activeSelf());

    // The window shows the bear, then the two; the ball bounces.
    ASSERT_TRUE(Turn(app, list, 4));
    auto* window = On(list, 4, "Window13")->GetComponent<platform::Animation>();
    ASSERT_TRUE(Tap(app, On(list, 4, "Window13")));
    EXPECT_TRUE(window->IsPlaying("Bear13"));
    ASSERT_TRUE(app.StepUntil([&] { return !window->isPlaying(); }, 3));
    ASSERT_TRUE(Tap(app, On(list, 4, "Window13")));
    EXPECT_TRUE(window->IsPlaying("NumbTwo13"));
    ASSERT_TRUE(Tap(app, On(list, 4, "Ball13")));
    EXPECT_TRUE(On(list, 4, "Ball13")->GetComponent<platform::Animation>()->IsPlaying("Ball13_1"));

    // The dream: the page's clip turns its tagged pictures grey.
    ASSERT_TRUE(Turn(app, list, 5));
    app.Frames(2);
    Shot(app, "Vavuv-dream-before");
    auto* cat = On(list, 5, "Vavuv")->GetComponent<platform::SpriteRenderer>();
    ASSERT_TRUE(
        app.StepUntil([&] { return cat->sharedMaterial() && cat->sharedMaterial()->shader().isGreyscale(); }, 5));
    app.StepUntil([] { return false; }, 0.5); // the page's turn has settled
    Shot(app, "Vavuv-dream-after");
    // Every pixel of the picture (the page's square, above its sentence) is grey.
    const platform::Image shot = Screen();
    auto* camera = platform::Camera::main();
    const platform::Vector3 low =
        camera->WorldToScreenPoint(list->PageAt(5)->transform().position() + platform::Vector3{-2.5f, -2.5f, 0});
    const platform::Vector3 high =
        camera->WorldToScreenPoint(list->PageAt(5)->transform().position() + platform::Vector3{2.5f, 2.5f, 0});
    int checked = 0, coloured = 0;
    for (int y = static_cast<int>(shot.height - high.y); y < static_cast<int>(shot.height - low.y); y += 5)
        for (int x = static_cast<int>(low.x); x < static_cast<int>(high.x); x += 5) {
            const std::uint8_t* p = shot.Pixel(x, y);
            ++checked;
            coloured += std::abs(p[0] - p[1]) > 4 || std::abs(p[1] - p[2]) > 4;
        }
    EXPECT_GT(checked, 5000);
    EXPECT_EQ(coloured, 0);
    CloseToHome(app);
}
