// The fruits story's own player: Next and Previous within the eleven shoots, the basket's steps
// and header fruits, fades and locks that overlap and still give the buttons back, the exit that
// closes the story to home with nothing left over, one player at a time, the auto switch, the
// touched fruits and the basket's fruit swapped out and in, and a shoot's opening line.
#include "LegacyTestSupport.h"

#include "app/players/legacy/Fruits.h"
#include "platform/core/Log.h"
#include "platform/core/Scenes.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/Widgets.h"

using namespace legacytest;
using Legacy::FruitsStory::ChangeShoot;
using Legacy::FruitsStory::TouchInput;
using nlohmann::json;
using platform::Object;

namespace {

// A controller whose trigger `trigger` moves "Idle" to `state`.
std::shared_ptr<platform::AnimatorController> OneStep(const std::string& trigger, const std::string& state) {
    // No exit time and a duration of 0 let the trigger change the state as soon as the animator
    // updates, so tests can read the new state after a single frame.
    json doc = {{"name", trigger},
                {"parameters", {{{"name", trigger}, {"type", "Trigger"}}}},
                {"layers",
                 {{{"name", "Base"},
                   {"states", {{{"name", "Idle"}}, {{"name", state}}}},
                   {"transitions",
                    {{{"from", "Idle"},
                      {"to", state},
                      {"conditions", {{{"parameter", trigger}, {"mode", "If"}}}},
                      {"hasExitTime", false},
                      {"duration", 0}}}}}}}};
    std::string error;
    auto c = platform::AnimatorController::FromJson(doc, error);
    EXPECT_TRUE(c) << error;
    return c;
}

class Fruits : public LegacyTest {
protected:
    Fruits() {
        // One controller for each role: "Step" for the basket, "Out" for a basket fruit that
        // leaves, "Play" for a fruit that is touched.
        Serve("Step", OneStep("Step", "Stepped"));
        Serve("Out", OneStep("Out", "Gone"));
        Serve("Play", OneStep("Play", "Played"));
        WordTemplate();
        // Eleven fruits, 0 to 10. The rotation of 30 and the y of -2 matter: the basket test
        // expects the rotation cleared and the world position kept.
        for (int i = 0; i <= 10; ++i) {
            std::string error;
            auto fruit = platform::Prefab::FromJson(
                {{"format", "velmoro-prefab/1"},
                 {"objects",
                  {{{"name", "Fruit" + std::to_string(i)},
                    {"transform", {{"position", {0, -2, 0}}, {"rotation", 30}}},
                    {"components",
                     {{{"type", "platform.Animator"}, {"fields", {{"controller", AssetRef("Out")}}}}}}}}}},
                "fruit", error);
            EXPECT_TRUE(fruit) << error;
            Serve("fruit" + std::to_string(i), fruit);
        }
        platform::SceneManager::RegisterBuilder("main.2.3", [](platform::Scene&) { Object::Create("Home"); });
    }
    // The builder is registered through a static call, so it would outlive this fixture and reach
    // later tests if it were not removed.
    ~Fruits() override { platform::SceneManager::UnregisterBuilder("main.2.3"); }

    // Builds a whole player with its interface, basket and header. fadeSpeed acts as the length of
    // a fade in seconds, and wait as the time from the start to the swap of title and shoot: with
    // 0.5 and 0.5 the screen is clear again within 1.2 seconds.
    Object* Player(float fadeSpeed = 1, float wait = 1) {
        json fruits = json::array(), music = json::array(), vo = json::array(), headers = json::array(),
             headerObjects = json::array();
        for (int i = 0; i <= 10; ++i) {
            fruits.push_back(AssetRef("fruit" + std::to_string(i)));
            music.push_back(AssetRef("music" + std::to_string(i)));
            vo.push_back(AssetRef("vo" + std::to_string(i)));
        }
        // Ten header objects serve eleven fruits, because the basket's count ends at 10 and the
        // fruit shown last has no successor to send it to the header. They start inactive so that
        // a test can see the steps show them.
        for (int i = 0; i < 10; ++i) {
            headers.push_back(Ref("Header/H" + std::to_string(i)));
            headerObjects.push_back({{"name", "H" + std::to_string(i)}, {"active", false}});
        }
        auto ui = [](const std::string& name, bool active, const std::string& type = "platform.ui.Button") {
            return json{
                {"name", name}, {"active", active}, {"rect", json::object()}, {"components", {{{"type", type}}}}};
        };
        // Reference paths start below the root object, even in the basket's own fields, where its
        // child is "Basket/Fruit". Renaming a child means changing each path that names it. Next,
        // Previous and Exit start hidden and the title's controls start shown, as the start test
        // needs.
        return Build(
            {{{"name", "FruitsPlayer"},
              {"components",
               {{{"type", "Legacy.FruitsStory.ChangeShoot"},
                 {"fields",
                  {{"UICanvas", Ref("UI")},
                   {"Next", Ref("UI/Next")},
                   {"Preivews", Ref("UI/Previous")},
                   {"Mute", Ref("UI/Mute")},
                   {"StartB", Ref("UI/Start")},
                   {"Dialects", Ref("UI/Dialects")},
                   {"DialectsButton", Ref("UI/DialectsButton")},
                   {"VelmoriWorld", Ref("UI/Logo")},
                   {"Auto", Ref("UI/Auto")},
                   {"Canvas", Ref("UI/Title")},
                   {"Exit", Ref("UI/Exit")},
                   {"FadeImg", Ref("UI/Fade:platform.ui.Image")},
                   {"fadeSpeed", fadeSpeed},
                   {"waitAfterFadingInTime", wait},
                   {"AutoModeImages", {AssetRef("manual"), AssetRef("auto")}},
                   {"TouchInput", Ref("Basket:Legacy.FruitsStory.TouchInput")}}}}}},
              {"children",
               {{{"name", "UI"},
                 {"rect", json::object()},
                 {"components", {{{"type", "platform.ui.Canvas"}}}},
                 {"children",
                  {ui("Next", false), ui("Previous", false), ui("Mute", true), ui("Start", true),
                   ui("Dialects", true, "platform.ui.Image"), ui("DialectsButton", true),
                   ui("Logo", true, "platform.ui.Image"), ui("Auto", true, "platform.ui.Image"),
                   ui("Title", true, "platform.ui.Image"), ui("Exit", false), ui("Fade", true, "platform.ui.Image")}}},
                {{"name", "Basket"},
                 {"components",
                  {{{"type", "platform.Animator"}, {"fields", {{"controller", AssetRef("Step")}}}},
                   {{"type", "Legacy.FruitsStory.TouchInput"},
                    {"fields",
                     {{"TriggerName", "Step"},
                      {"Fruit", Ref("Basket/Fruit")},
                      {"fruits", fruits},
                      {"shootsMusic", music},
                      {"shootsVO", vo},
                      {"HeaderFruits", headers}}}}}},
                 {"children", {{{"name", "Fruit"}, {"transform", {{"position", {0, -2, 0}}}}}}}},
                {{"name", "Header"}, {"children", headerObjects}}}}}});
    }

    ChangeShoot& Of(Object* player) { return *player->GetComponent<ChangeShoot>(); }
    static platform::ui::Button& ButtonAt(const platform::Handle<Object>& o) {
        return *o->GetComponent<platform::ui::Button>();
    }
    Legacy::SoundManager& Sound() { return *Legacy::SoundManager::Instance(); }
    static int CountNamed(const std::string& name) {
        int n = 0;
        // Destroyed objects are skipped, so the count does not depend on when they leave the
        // engine's list.
        for (Object* o : platform::AllObjects(true))
            if (o->name() == name && !o->IsDestroyed()) ++n;
        return n;
    }
};

} // namespace

TEST_F(Fruits, NextAndPreviousStayWithinTheShootsAndStepTheBasket) {
    ChangeShoot& p = Of(Player());
    TouchInput& basket = *p.TouchInput;
    Frames(1);
    Object* headers = Object::FindByName("Header");
    struct Case {
        const char* text;
        int to;
        int count;         // the basket's count after the step
        const char* music; // the effect sound after the step
    };
    // The calls come with no time between them, so the 3-second lock affects the buttons and not
    // SwitchScenes itself. The basket's count runs one behind the shoot number: the first step
    // goes to shoot 1 with count 0, the eleventh to shoot 11 with count 10.
    for (int n = 0; n < 11; ++n) p.SwitchScenes("Next");
    ASSERT_EQ(p.GetCureentShoot(), 11);
    EXPECT_EQ(basket.count, 10);
    EXPECT_EQ(Sound().SfxSource->clip, Clip("music10"));
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(headers->Child(static_cast<size_t>(i))->activeSelf()) << i;
    // The basket's trigger takes effect only when its animator updates.
    Frames(1);
    EXPECT_EQ(StateOf(*basket.myAniamtor), "Stepped");

    // Stepping back leaves the header fruits shown.
    for (int n = 11; n > 1; --n) p.SwitchScenes("Previous");
    ASSERT_EQ(p.GetCureentShoot(), 1);
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(headers->Child(static_cast<size_t>(i))->activeSelf()) << i;

    const Case cases[] = {
        {"Previous", 1, 0, "music0"}, // nothing below the first shoot
        {"Sideways", 1, 0, "music0"}, // any other text changes nothing
    };
    // Puts the expected clip in place first, so a case that wrongly played another sound would
    // show.
    Sound().PlaySfx(Clip("music0"), Legacy::AudioType::word);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        p.SwitchScenes(c.text);
        EXPECT_EQ(p.GetCureentShoot(), c.to);
        EXPECT_EQ(basket.count, c.count);
        EXPECT_EQ(Sound().SfxSource->clip, Clip(c.music));
        EXPECT_FALSE(p.PreviousWanted()) << "at the first shoot Previous stays off";
        EXPECT_FALSE(ButtonAt(p.Next).interactable) << "still locked for 3 seconds";
    }
    // Just past the 3-second lock. Next comes back, but Previous stays off because shoot 1 is the
    // lowest that can be stepped to.
    rt.StepFor(3.1, 1.0f / 60);
    EXPECT_TRUE(ButtonAt(p.Next).interactable);
    EXPECT_FALSE(ButtonAt(p.Preivews).interactable);
}

TEST_F(Fruits, TheLastNextExitsToHomeWithTheStoryAndPreviousStepsBackFromTwelve) {
    ChangeShoot& p = Of(Player());
    TouchInput& basket = *p.TouchInput;
    Frames(1);
    for (int n = 0; n < 11; ++n) p.SwitchScenes("Next");
    platform::LogCapture log;
    // The twelfth step raises the shoot number to 12 without moving the basket, and starts the
    // exit. A further Next is held at 12.
    p.SwitchScenes("Next");
    EXPECT_EQ(p.GetCureentShoot(), 12);
    EXPECT_EQ(basket.count, 10) << "no step past the last shoot";
    EXPECT_TRUE(log.Contains("ExitTheGame"));
    p.SwitchScenes("Next");
    EXPECT_EQ(p.GetCureentShoot(), 12);
    // Stepping back returns to shoot 11 and its sound, but does not call off the exit: home still
    // loads within the 2 seconds allowed below.
    p.SwitchScenes("Previous");
    EXPECT_EQ(p.GetCureentShoot(), 11);
    EXPECT_EQ(Sound().SfxSource->clip, Clip("music10"));

    // The exit goes home, and the player, its interface and its shoot go with the story.
    ASSERT_TRUE(rt.RunUntil([] { return platform::SceneManager::ActiveSceneName() == "main.2.3"; }, 2, 1.0f / 60));
    // Gives the old story's objects time to go before they are counted.
    Frames(2);
    EXPECT_EQ(CountNamed("FruitsPlayer"), 0);
    EXPECT_EQ(CountNamed("UI"), 0);
}

TEST_F(Fruits, TheStartFadesIntoTheShootAndOverlappingFadesGiveTheButtonsBack) {
    // The fade back starts while the fade-in still runs.
    ChangeShoot& p = Of(Player(1, 0.4f));
    Frames(1);
    // Next is switched on by hand, so the start has an enabled button to take away and later give
    // back.
    ButtonAt(p.Next).interactable = true;
    p.StartTheGame();
    EXPECT_FALSE(ButtonAt(p.Next).interactable);
    EXPECT_FALSE(ButtonAt(p.Preivews).interactable);
    // With a fade of one second, 0.2 seconds in the alpha is near 0.2, inside the band checked
    // below.
    rt.StepFor(0.2, 1.0f / 60);
    const platform::Color mid = p.FadeImg->color;
    EXPECT_GT(mid.a, 0.1f);
    EXPECT_LT(mid.a, 0.4f);
    // Clear is zero in all channels, so at a blend of 0.2 red is 0.2 times the cream's red and
    // alpha is 0.2. Dividing the two gives the cream's red again; a fade of alpha alone would not.
    EXPECT_NEAR(mid.r / mid.a, ChangeShoot::Cream.r, 1e-3) << "all four channels blend from clear";
    // Now 0.5 seconds in: past the wait of 0.4, so the swap is done, while the one-second fade-in
    // is only half over.
    rt.StepFor(0.3, 1.0f / 60);
    // The swap: the title is gone, the stepping controls are shown, the first shoot is out.
    EXPECT_TRUE(p.Next->activeSelf() && p.Preivews->activeSelf() && p.Exit->activeSelf());
    for (const auto* hidden : {&p.StartB, &p.Dialects, &p.DialectsButton, &p.VelmoriWorld, &p.Auto, &p.Canvas})
        EXPECT_FALSE((*hidden)->activeSelf());
    ASSERT_TRUE(p.CurrentScene);
    EXPECT_EQ(p.CurrentScene->name(), "Shoot_0");
    // The shoot is a root object of its own, so it does not disappear merely because the player
    // does; the one-player test checks that it is removed as well.
    EXPECT_EQ(p.CurrentScene->parent(), nullptr);
    EXPECT_FALSE(ButtonAt(p.Next).interactable) << "both fades hold the buttons";
    // 1.7 seconds in all. The fade back begins at about 0.4 and takes a second, so both fades have
    // ended by now.
    rt.StepFor(1.2, 1.0f / 60);
    // Each running fade or lock keeps a hold on the buttons, and they get their real states back
    // only when the number of holds is 0.
    EXPECT_EQ(p.Holds(), 0);
    EXPECT_LT(p.FadeImg->color.a, 0.05f) << "faded back to clear";
    EXPECT_TRUE(ButtonAt(p.Next).interactable) << "Next is back on after the overlap";
    EXPECT_FALSE(ButtonAt(p.Preivews).interactable) << "Previous stays off on the first shoot";

    // A lock that starts under another, and a start that stops them midway: the real states return.
    p.SwitchScenes("Next");
    p.SwitchScenes("Next");
    // The first two locks end 3 seconds after the steps, while the one from the Previous below
    // begins at 1.0 and ends at 4.0. The checks at 3.5 and 4.1 fall on either side of that end.
    rt.StepFor(1.0, 1.0f / 60);
    p.SwitchScenes("Previous");
    rt.StepFor(2.5, 1.0f / 60);
    EXPECT_FALSE(ButtonAt(p.Next).interactable) << "the later lock still holds";
    rt.StepFor(0.6, 1.0f / 60);
    EXPECT_TRUE(ButtonAt(p.Next).interactable);
    EXPECT_FALSE(ButtonAt(p.Preivews).interactable) << "back on shoot 1";
    // Goes from shoot 1 to shoot 2 and takes a lock that the start on the next line cuts short.
    // The cut lock must still give up its hold, or Holds() would not return to 0 and Next would
    // stay off.
    p.SwitchScenes("Next");
    p.StartTheGame();
    rt.StepFor(3.0, 1.0f / 60);
    EXPECT_EQ(p.Holds(), 0);
    EXPECT_TRUE(ButtonAt(p.Next).interactable);
    EXPECT_TRUE(ButtonAt(p.Preivews).interactable) << "a start on shoot 2 lets Previous act";
    EXPECT_EQ(CountNamed("Shoot_0"), 0) << "the shoot is replaced, not piled up";
    EXPECT_EQ(p.CurrentScene->name(), "Shoot_2");
}

TEST_F(Fruits, AMissingShootLeavesNothingShownAndTheFadeStillReturns) {
    ChangeShoot& p = Of(Player(0.5f, 0.5f));
    // A number with no shoot behind it. The swap finds nothing to show, and the fade back must run
    // all the same or the screen would stay covered.
    p.CurrentShootNumber = 40;
    Frames(1);
    p.StartTheGame();
    rt.StepFor(1.2, 1.0f / 60);
    EXPECT_FALSE(p.CurrentScene);
    EXPECT_LT(p.FadeImg->color.a, 0.05f);
}

TEST_F(Fruits, OnePlayerAtATimeAndNoneLeftOverTheNextScene) {
    Object* first = Player();
    Frames(1);
    ChangeShoot& p = Of(first);
    p.StartTheGame();
    // Longer than the one-second wait, so the first shoot is out before the second player is
    // built.
    rt.StepFor(1.2, 1.0f / 60);
    ASSERT_TRUE(p.CurrentScene);
    EXPECT_TRUE(first->scene()->IsKept()) << "kept across loads, as the root it is";
    // The older player is removed once this one runs, so neither first nor p may be used after
    // this line.
    Player();
    Frames(1);
    EXPECT_EQ(CountNamed("FruitsPlayer"), 1) << "the newer player took over";
    EXPECT_EQ(CountNamed("Shoot_0"), 0) << "the older one's shoot went with it";

    // Being kept across loads does not save the player when home is loaded: it and its interface
    // must be gone a few frames later.
    platform::SceneManager::LoadAsync("main.2.3");
    Frames(3);
    EXPECT_EQ(CountNamed("FruitsPlayer"), 0);
    EXPECT_EQ(CountNamed("UI"), 0);
}

TEST_F(Fruits, APlayerInsideAPageCarriesNoPageAlong) {
    platform::LogCapture log;
    // The player sits below a page and has no fields set. Only a root object can be kept across
    // loads, so the request is refused with a warning and the page remains free to go with its
    // scene.
    Object* page =
        Build({{{"name", "Page"},
                {"children", {{{"name", "Player"}, {"components", {{{"type", "Legacy.FruitsStory.ChangeShoot"}}}}}}}}});
    Frames(1);
    EXPECT_FALSE(page->scene()->IsKept());
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "not a root object"));
}

TEST_F(Fruits, AutoModeHidesTheSteppingControlsAndTwiceBringsThemBack) {
    ChangeShoot& p = Of(Player());
    Frames(1);
    // Both buttons start hidden in the built player, so they are shown first; otherwise the check
    // that auto mode hides them would prove nothing.
    p.Next->SetActive(true);
    p.Preivews->SetActive(true);
    auto* image = p.Auto->GetComponent<platform::ui::Image>();
    p.AutoMode();
    EXPECT_FALSE(p.Next->activeSelf() || p.Preivews->activeSelf() || p.Mute->activeSelf());
    EXPECT_EQ(image->sprite, SpriteNamed("auto"));
    p.AutoMode();
    EXPECT_TRUE(p.Next->activeSelf() && p.Preivews->activeSelf() && p.Mute->activeSelf());
    EXPECT_EQ(image->sprite, SpriteNamed("manual"));
    // A content without the pictures: the switch still works, the picture stays.
    p.AutoModeImages.clear();
    // The third call turns auto mode on again, this time with an empty picture list. It costs one
    // warning, and the image keeps the sprite it had.
    platform::LogCapture log;
    p.AutoMode();
    EXPECT_FALSE(p.Next->activeSelf());
    EXPECT_EQ(image->sprite, SpriteNamed("manual"));
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 1);
}

TEST_F(Fruits, ATouchedFruitSaysItsWordAndBouncesUnlessAlreadyBouncing) {
    // Describes one touchable fruit. clikedAnimationTrigger holds the name of a state, "Played",
    // not of a trigger: while the animator is in that state, a touch does not set "Play" again.
    // Without the sprite flag the data has no sprite at all, which is the case that shows no word
    // picture.
    auto fruit = [&](const std::string& name, float x, bool sprite) {
        json data = {{"audioClip", AssetRef("a_" + name)}, {"sfx", AssetRef("b_" + name)}};
        if (sprite) data["sprite"] = AssetRef("w_" + name);
        return json{{"name", name},
                    {"transform", {{"position", {x, 0, 0}}}},
                    {"components",
                     {{{"type", "platform.BoxCollider2D"}, {"fields", {{"size", {1.5, 1.5}}}}},
                      {{"type", "platform.Animator"}, {"fields", {{"controller", AssetRef("Play")}}}},
                      {{"type", "Legacy.FruitsStory.TouchInput"},
                       {"fields",
                        {{"Data", data},
                         {"TextTemplate", AssetRef("WordPicture")},
                         {"TriggerName", "Play"},
                         {"clikedAnimationTrigger", "Played"}}}}}}};
    };
    // The colliders are 1.5 wide around -2 and 2, covering -2.75 to -1.25 and 1.25 to 2.75, so
    // each tap reaches one fruit.
    Object* row = Build({{{"name", "Row"}, {"children", {fruit("apple", -2, true), fruit("pear", 2, false)}}}});
    Frames(2);
    auto* apple = row->Find("apple")->GetComponent<platform::Animator>();
    // Touched 0.3 above the fruit's centre but still inside its box, so the height of the word
    // picture shows that it follows the touch and not the fruit.
    Tap({-2, 0.3f, 0});
    Frames(1);
    EXPECT_EQ(Sound().TalkingSource->clip, Clip("a_apple"));
    EXPECT_EQ(Sound().SfxSource->clip, Clip("b_apple"));
    EXPECT_EQ(CountNamed("WordPicture"), 1);
    EXPECT_NEAR(Object::FindByName("WordPicture")->transform().position().y, 0.3, 0.05);
    EXPECT_EQ(StateOf(*apple), "Played");
    // In the named state a press sets no trigger: none is left pending.
    Tap({-2, 0, 0});
    Frames(1);
    // A trigger left set here would start the bounce again later, once the animator was back in
    // "Idle". The sounds and a second word picture still come with this touch.
    EXPECT_FALSE(apple->IsTriggerSet("Play"));
    EXPECT_EQ(CountNamed("WordPicture"), 2);
    // No sprite: its sounds, no word picture.
    Tap({2, 0, 0});
    Frames(1);
    EXPECT_EQ(Sound().TalkingSource->clip, Clip("a_pear"));
    // Still the two pictures from the apple, so the pear added none.
    EXPECT_EQ(CountNamed("WordPicture"), 2);
}

TEST_F(Fruits, TheBasketFruitShowsOnceAndIsSwappedOutAfterAStep) {
    ChangeShoot& p = Of(Player());
    TouchInput& basket = *p.TouchInput;
    Frames(1);
    // Nothing runs between the two calls, so the second must notice the fruit already shown
    // instead of adding another.
    basket.PlayFruitAnimation();
    basket.PlayFruitAnimation();
    EXPECT_EQ(CountNamed("Fruit0"), 1);
    ASSERT_TRUE(basket.temp);
    Object* first = basket.temp.Get();
    EXPECT_EQ(first->parent(), basket.Fruit.Get());
    EXPECT_FLOAT_EQ(first->transform().localRotation(), 0);
    // The parent stands at y -2 as well, so the fruit's local y has to become 0. Keeping the
    // prefab's local -2 would put it at -4.
    EXPECT_NEAR(first->transform().position().y, -2, 1e-4) << "its world place kept";

    p.SwitchScenes("Next");
    p.SwitchScenes("Next"); // count 1
    // The count is now 1 while Fruit0 is still shown, so this call starts a swap: Fruit0 plays its
    // way out first, and Fruit1 is made only after that.
    basket.PlayFruitAnimation();
    basket.PlayFruitAnimation(); // a second call while the swap runs makes no extra copy
    Frames(1);
    EXPECT_EQ(StateOf(*first->GetComponent<platform::Animator>()), "Gone");
    // The swap falls between the checks at about 1.4 and 1.6 seconds. Once it has happened, first
    // points to a removed object and must not be used.
    rt.StepFor(1.4, 1.0f / 60);
    EXPECT_EQ(basket.temp.Get(), first) << "still out";
    rt.StepFor(0.2, 1.0f / 60);
    EXPECT_EQ(CountNamed("Fruit0"), 0);
    EXPECT_EQ(CountNamed("Fruit1"), 1);
    EXPECT_EQ(basket.temp->name(), "Fruit1");

    // A count past the list, or a missing entry: nothing shown, nothing broken.
    basket.count = 11;
    platform::LogCapture log;
    // Three requests outside the eleven entries, 0 to 10: the count of 11 here, then -1 and 30.
    // Each must end in a warning and leave Fruit1 in place.
    basket.PlayFruitAnimation();
    basket.ChangeBasketElements(-1);
    basket.Next(30);
    EXPECT_EQ(CountNamed("Fruit1"), 1);
    EXPECT_GE(log.Count(platform::LogLevel::Warning), 3);
    // A valid index after the bad ones still works, and picks the voice line with the same number.
    basket.ChangeBasketElements(4);
    EXPECT_EQ(Sound().TalkingSource->clip, Clip("vo4"));
}

TEST_F(Fruits, AShootSaysItsOpeningHalfASecondAfterItStarts) {
    Build(
        {{{"name", "Shoot"},
          {"components",
           {{{"type", "Legacy.FruitsStory.Fruits"},
             {"fields", {{"shootData", {{"sfx", AssetRef("open_sfx")}, {"Dialects", {AssetRef("open_line")}}}}}}}}}}});
    // A second shoot without any data, so the opening has to cope with there being nothing to say.
    Build({{{"name", "Bare"}, {"components", {{{"type", "Legacy.FruitsStory.Fruits"}}}}}});
    Frames(1);
    Sound();
    // The opening comes half a second after the start, so it must not be heard at 0.4 and must
    // have been at 0.6.
    rt.StepFor(0.4, 1.0f / 60);
    EXPECT_NE(Sound().TalkingSource->clip, Clip("open_line"));
    // Capture starts just before the half-second point, so the one warning counted is the one
    // raised when the bare shoot's opening falls due.
    platform::LogCapture log;
    rt.StepFor(0.2, 1.0f / 60);
    EXPECT_EQ(Sound().TalkingSource->clip, Clip("open_line"));
    EXPECT_EQ(Sound().SfxSource->clip, Clip("open_sfx"));
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 1) << "the bare shoot has no line";
}
