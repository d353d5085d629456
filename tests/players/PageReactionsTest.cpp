// The newer story pages' reactions by name on small pages built here: the counters' cycles (also
// across fresh copies of a page, as the class-wide ones live for the run), the honey jars, the
// paintings, the guessing game's right and wrong answers to its end, the paw's reach, Grandma's
// outfits from the built-in sprites, the grey switch on the tagged renderers only, the flowers'
// order by name, the weakly held ant group, and every reaction on a page missing its parts.
#include "app/players/story/pages/ElementsClick.h"
#include "app/players/story/pages/GlobalFunctions.h"
#include "app/players/story/reveal/RevealDrivers.h"
#include "platform/anim/Animation.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

using namespace platform;

namespace {

// Base for the page tests. Each test gets a runtime of its own with an empty scene, builds a small
// page by hand, taps its things and reads which clips play. The reactions find their partners by
// object name, so the names given to created objects are part of the test and cannot be changed
// freely.
class PageReactions : public ::testing::Test {
protected:
    PageReactions() {
        // The counters and handles below are class-wide, so they outlive a runtime and would carry
        // over from the test run before in the same process. Each goes back to its first value
        // here: the cycles that number their clips from 1 start at 1, the others at 0. A new
        // class-wide value in the reactions needs a line here too, or results depend on the order
        // of tests.
        ElementsClick::currentAntUp.Reset();
        ElementsClick::honeyJar = 0;
        ElementsClick::bearPage4AnimIndex = ElementsClick::register5Index = ElementsClick::ball13Index = 1;
        ElementsClick::window13 = 0;
        ElementsClick::hatDown = false;
        ElementsClick::milkTap = 0;
        GlobalFunctions::Page9RequestedImage.reset();
        GlobalFunctions::shownImages.clear();
        Splashes::paint = false;
        // A fixed seed makes the random picks, such as the order of the guessing game, the same on
        // each run.
        Random::Shared().InitState(7);
    }

    // Builds a clip from a JSON text with just a name and a length in seconds. It has no curves
    // and no events: playing it changes nothing on the object, and whatever a real clip's event
    // would call must be called by the test itself. The parse error text is dropped.
    static std::shared_ptr<AnimationClip> Clip(const std::string& name, float length = 0.1f) {
        std::string error;
        return AnimationClip::Parse(nlohmann::json{{"name", name}, {"length", length}}.dump(), error);
    }
    // A clip player with a default clip and named ones, none playing.
    static Animation* Clips(Object* o, const std::vector<std::string>& named = {}, const std::string& def = "Default",
                            float length = 0.1f) {
        auto* a = o->AddComponent<Animation>();
        // Without this a clip could start by itself, and a playing clip would no longer prove that
        // the tap started it.
        a->playAutomatically = false;
        a->clip = Clip(def, length);
        // The default clip joins the named ones too, because the tests ask for it by name, as in
        // IsPlaying("Default").
        a->AddClip(a->clip);
        for (const auto& n : named) a->AddClip(Clip(n, length));
        return a;
    }
    static ElementsClick* Tappable(Object* o, const std::string& reaction) {
        auto* click = o->AddComponent<ElementsClick>();
        click->functionName = reaction;
        return click;
    }
    // Calls the tap handler directly, so the things need no collider and no place on the screen.
    static void Tap(ElementsClick* click) { click->OnColliderPointerTap({}); }
    // The clip of the list that is playing, or "".
    static std::string Playing(Animation* a, const std::vector<std::string>& names) {
        // Goes by the order of the list: if two clips played at once, the earlier name would be
        // returned.
        for (const auto& n : names)
            if (a->IsPlaying(n)) return n;
        return "";
    }
    // Moves the runtime's own time forward in steps of a sixtieth of a second, so 0.2 is about 12
    // steps. Delays and clip ends therefore fall at the same step on each run, whatever the speed
    // of the machine.
    void Wait(double seconds) { rt.StepFor(seconds, 1.0 / 60); }

    // As a member it is built before the constructor's body runs, so the resets there happen with
    // the runtime already up.
    Runtime rt{RuntimeOptions{true, true}};
};

// One reaction with the clips expected from a row of taps. Making the page again midway tells the
// two kinds of counter apart: Page7Bee has played Bee1, Bee2, Bee3, Bee1 and starts over with Bee1
// on the new page, so its count belongs to the page; BearPage4 goes on from BearMain4_1 to
// BearMain4_2, so its count is class-wide.
struct CycleCase {
    const char* reaction;
    bool onParent;                   // the clips are the parent's
    std::vector<std::string> clips;  // every clip the reaction may play
    std::vector<std::string> played; // one per tap ("" for a tap that plays nothing)
    int freshPageAfter;              // taps after which the page is made again (-1: never)
};

TEST_F(PageReactions, CountersCycleThroughTheirClipsAndTheRunWideOnesOutliveThePage) {
    const CycleCase cases[] = {
        {"Ball13",
         false,
         {"Ball13_1", "Ball13_2", "Ball13_3"},
         {"Ball13_1", "Ball13_2", "Ball13_3", "Ball13_1", "Ball13_2"},
         -1},
        {"Register5",
         false,
         {"RegisterMain5_1", "RegisterMain5_2"},
         {"RegisterMain5_1", "RegisterMain5_2", "RegisterMain5_1"},
         2},
        {"Window13", false, {"Bear13", "NumbTwo13"}, {"Bear13", "NumbTwo13", "", "", ""}, 3},
        {"Page7Bee", false, {"Bee1", "Bee2", "Bee3"}, {"Bee1", "Bee2", "Bee3", "Bee1", "Bee1"}, 4},
        {"VavuvStringsAnimation",
         false,
         {"VavuvPlayString", "VavuvStringBallFall"},
         {"VavuvPlayString", "VavuvStringBallFall", "VavuvPlayString", "VavuvPlayString"},
         3},
        {"BearPage4",
         true,
         {"BearMain4_1", "BearMain4_2", "BearMain4_3", "BearMain4_4"},
         {"BearMain4_1", "BearMain4_2", "BearMain4_3", "BearMain4_4", "BearMain4_1", "BearMain4_2"},
         5},
    };
    for (const CycleCase& c : cases) {
        Object* page = nullptr;
        ElementsClick* click = nullptr;
        Animation* clips = nullptr;
        // Replaces the page and points click and clips at the new parts, so the loop below goes on
        // with the same variables. The old page goes at once, before a second one with the same
        // names exists. The class-wide counters are left alone on purpose, since their survival is
        // what is checked.
        auto make = [&] {
            if (page) Object::DestroyImmediate(page);
            page = Object::Create("Page");
            Object* thing = Object::Create("Thing", page);
            // The tap always lands on the thing; for BearPage4 the clips sit on its parent, so the
            // reaction has to look one level up.
            clips = Clips(c.onParent ? page : thing, c.clips);
            click = Tappable(thing, c.reaction);
        };
        make();
        std::vector<std::string> played;
        for (size_t tap = 0; tap < c.played.size(); ++tap) {
            // Compared before the tap, so 3 means that taps 0, 1 and 2 use the first page and tap
            // 3 the new one. A value of -1 matches no tap.
            if (static_cast<int>(tap) == c.freshPageAfter) make();
            Tap(click);
            played.push_back(Playing(clips, c.clips));
            Wait(0.2); // each clip ends before the next tap
        }
        EXPECT_EQ(played, c.played) << c.reaction;
        Object::DestroyImmediate(page);
    }
}

TEST_F(PageReactions, ATapWithoutANamePlaysTheOwnClipUnlessItIsPlaying) {
    Object* thing = Object::Create("Thing");
    // The length of one second holds for both clips: "Other" is still playing at the first tap and
    // has ended after the wait of 1.2.
    Animation* clips = Clips(thing, {"Other"}, "Default", 1.0f);
    ElementsClick* click = Tappable(thing, "");
    clips->Play("Other");
    Tap(click);
    EXPECT_TRUE(clips->IsPlaying("Other")) << "a playing clip ignores the tap";
    Wait(1.2);
    Tap(click);
    EXPECT_TRUE(clips->IsPlaying("Default"));
    click->functionName = "NoSuchReaction";
    // The tap before started the one-second default clip, which would still be playing and would
    // hide that the unknown name starts nothing.
    clips->Stop();
    Tap(click);
    EXPECT_FALSE(clips->isPlaying()) << "an unknown name does nothing";
}

TEST_F(PageReactions, BeeWinkFillsThreeHoneyJarsThenOnlyWinks) {
    Object* bee = Object::Create("Bee");
    Animation* own = Clips(bee);
    std::vector<Animation*> jars;
    // Four jars for three fillings: the fourth is there to show that the count stops at three and
    // does not run on to the next name.
    for (int i = 1; i <= 4; ++i) jars.push_back(Clips(Object::Create("HoneyJar" + std::to_string(i))));
    ElementsClick* click = Tappable(bee, "BeeWink");
    for (int tap = 1; tap <= 4; ++tap) {
        Tap(click);
        EXPECT_TRUE(own->isPlaying()) << tap;
        // On tap 2 only jar 2 may play. On tap 4 the second half of the condition is false for
        // each jar, so all four must be still while the bee winks. The wait after each tap lets
        // the last jar's clip of 0.1 end, or it would be counted again.
        for (int j = 1; j <= 4; ++j) EXPECT_EQ(jars[j - 1]->isPlaying(), j == tap && tap <= 3) << tap << " " << j;
        Wait(0.2);
    }
}

TEST_F(PageReactions, NextDrawingShowsPaintingOneThenTwoThenZero) {
    Object* girl = Object::Create("Girl");
    Clips(girl);
    Object* paintings = Object::Create("GirlPaintings", girl);
    std::vector<Animation*> each;
    for (int i = 0; i < 3; ++i) {
        Object* p = Object::Create("Painting" + std::to_string(i), paintings);
        p->AddComponent<SpriteRenderer>();
        each.push_back(Clips(p));
    }
    ElementsClick* click = Tappable(girl, "nextDrawing");
    std::vector<int> shown;
    for (int tap = 0; tap < 4; ++tap) {
        Tap(click);
        // Collects each painting that plays, so two playing after one tap would make the list
        // longer than the four taps and fail the comparison.
        for (int i = 0; i < 3; ++i)
            if (each[i]->isPlaying()) shown.push_back(i);
        // Holds even on the third tap, when painting 0 itself plays: the test clips have no
        // curves, so nothing raises the alpha again after the reaction has set it to 0.
        EXPECT_EQ(paintings->Child(0)->GetComponent<SpriteRenderer>()->color.a, 0) << "every painting is hidden first";
        Wait(0.2);
    }
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 0, 1}));
}

// The guessing game's page: the mouths, the four bubbles, the four frames, the shuffling frames and
// the two ants.
class GuessingGame : public PageReactions {
protected:
    // Fills frames, frameClips, partClips and wordClips in one loop, so the same index means the
    // same picture in all four; index 0 is Sun. The test relies on this when it turns a frame into
    // an index.
    GuessingGame() {
        Object* dare = Object::Create("Dare9");
        for (const char* m : {"MouthSmile", "MouthRightAnswer", "MouthWrongAnswer"}) Object::Create(m, dare);
        Object* bubbles = Object::Create("BubbleBig");
        for (const char* p : {"Sun", "Boat", "Bee", "Flowers"}) {
            Object* bubble = Object::Create(std::string("Bubble") + p, bubbles);
            bubble->AddComponent<SpriteRenderer>();
            Clips(bubble);
            Object* frame = Object::Create(std::string(p) + "Frame");
            frameClips.push_back(Clips(frame, {}, "Default", 0.3f));
            Object* part = Object::Create("Picture", frame);
            partClips.push_back(Clips(part));
            Object* word = Object::Create(std::string(p) + "Word", frame);
            wordClips.push_back(Clips(word));
            frames.push_back(Tappable(frame, "CheckGuessOrAnimate"));
        }
        // The shuffle lasts 5 seconds and the ant's clip after it 1 second, so a look at 5.3 falls
        // after the end of the first and inside the second.
        shuffle = Clips(Object::Create("Frames"), {"Shuffle1", "Shuffle2", "Shuffle3", "Shuffle4"}, "Default", 5.0f);
        ant9 = Clips(Object::Create("AntPurple9"), {}, "Default", 1.0f);
        ant = Clips(Object::Create("AntPurple"), {"AntDown"}, "Default", 5.0f);
        shuffler = Tappable(Object::Create("ShuffleButton"), "DareShuffle");
    }
    std::string Mouth() {
        std::string shown;
        // A mouth counts as shown when its x scale is exactly 1. The names of all shown mouths are
        // joined, so two at once give a text that equals no single name and the check fails.
        for (Object* m : Object::FindByName("Dare9")->Children())
            if (m->transform().localScale().x == 1) shown += m->name();
        return shown;
    }
    ElementsClick* FrameOf(const std::string& picture) {
        for (ElementsClick* f : frames)
            if (f->object().name() == picture + "Frame") return f;
        return nullptr;
    }

    std::vector<ElementsClick*> frames;
    std::vector<Animation*> frameClips, partClips, wordClips;
    Animation *shuffle = nullptr, *ant9 = nullptr, *ant = nullptr;
    ElementsClick* shuffler = nullptr;
};

TEST_F(GuessingGame, FourRightAnswersEndTheGameAndAWrongOneOnlyFrowns) {
    Tap(shuffler);
    EXPECT_TRUE(shuffle->isPlaying());
    EXPECT_FALSE(GlobalFunctions::Page9RequestedImage);
    Wait(5.3);
    EXPECT_TRUE(ant9->isPlaying()) << "the ant comes after the shuffle";
    // The test clip carries no event, so the call is made by hand, and just once: the requests of
    // the later rounds must come from the game itself after a right answer.
    GlobalFunctions::DrawPicture(); // the ant's clip event

    std::vector<std::string> asked;
    for (int round = 0; round < 4; ++round) {
        ASSERT_TRUE(GlobalFunctions::Page9RequestedImage) << round;
        // A copy, because the request is replaced or emptied after the right answer while the name
        // is still needed.
        const std::string wanted = *GlobalFunctions::Page9RequestedImage;
        EXPECT_EQ(std::count(asked.begin(), asked.end(), wanted), 0) << "each picture is asked once";
        asked.push_back(wanted);
        // A wrong frame: the frown, then the smile again; the request stands.
        ElementsClick* wrong = wanted == "Sun" ? FrameOf("Boat") : FrameOf("Sun");
        // Sun serves as the wrong frame unless Sun is asked, then Boat does. In a later round Sun
        // may already have been guessed, and it must still count as wrong.
        Tap(wrong);
        EXPECT_EQ(Mouth(), "MouthWrongAnswer");
        Wait(2.9);
        EXPECT_EQ(Mouth(), "MouthSmile");
        EXPECT_EQ(*GlobalFunctions::Page9RequestedImage, wanted);
        // The right one: the grin, its picture plays (its word does not), then the frame; then the next.
        ElementsClick* right = FrameOf(wanted);
        const size_t i = static_cast<size_t>(std::find(frames.begin(), frames.end(), right) - frames.begin());
        Tap(right);
        EXPECT_EQ(Mouth(), "MouthRightAnswer");
        EXPECT_TRUE(partClips[i]->isPlaying());
        EXPECT_FALSE(wordClips[i]->isPlaying());
        EXPECT_FALSE(frameClips[i]->isPlaying());
        // The frame's clip lasts 0.3 seconds. It is not playing right after the tap but is at
        // 0.55, so it has to start between about 0.25 and 0.55 seconds after the tap. A change to
        // that delay or to the clip's length can move it out of this window.
        Wait(0.55);
        EXPECT_TRUE(frameClips[i]->isPlaying());
        Wait(2.4);
        EXPECT_EQ(Mouth(), "MouthSmile");
    }
    // About 2.95 seconds have passed since the last right tap; the clip's length of 5 keeps it
    // playing long enough to be seen.
    EXPECT_TRUE(ant->IsPlaying("AntDown")) << "after the fourth the ant lowers its sign";
    EXPECT_FALSE(GlobalFunctions::Page9RequestedImage);
    EXPECT_TRUE(GlobalFunctions::shownImages.empty());
    // Afterwards a frame only plays its own clip.
    Wait(0.5);
    // With no request left, the frame's clip starts at once instead of after the delay of a right
    // answer, and the mouth stays as it was.
    Tap(frames[0]);
    EXPECT_TRUE(frameClips[0]->isPlaying());
    EXPECT_EQ(Mouth(), "MouthSmile");
}

TEST_F(PageReactions, ThePawCatchesTheMouseOnlyWithinItsReach) {
    struct {
        // The reach is not the same on both sides, and its ends lie outside it: 1.29 and -1.49
        // catch, 1.3 and -1.5 do not.
        float pawMinusMouse;
        bool caught;
    } cases[] = {{0, true}, {1.29f, true}, {1.3f, false}, {-1.49f, true}, {-1.5f, false}, {3, false}};
    for (const auto& c : cases) {
        Object* paw = Object::Create("Paw");
        Clips(paw);
        paw->transform().SetPosition({c.pawMinusMouse, 0, 0});
        Object* mouse = Object::Create("Mouse");
        Clips(mouse, {}, "Default", 0.3f);
        // Being caught means that the mouse is destroyed. The handle turns empty then, where a
        // plain pointer would dangle.
        Handle<Object> kept(mouse);
        // Runs for 5 seconds, so within the wait of 1.2 it can stop because of the catch but not
        // by ending.
        Animation* running = Clips(Object::Create("MouseObj"), {}, "Default", 5.0f);
        running->Play();
        Tap(Tappable(paw, "PawCatchMouse"));
        Wait(1.2);
        EXPECT_EQ(!kept, c.caught) << c.pawMinusMouse;
        EXPECT_EQ(running->isPlaying(), !c.caught) << c.pawMinusMouse;
        Object::DestroyImmediate(paw);
        // A mouse that got away must go before the next case, or a search by name could find it
        // instead of the new one.
        if (kept) Object::DestroyImmediate(kept.Get());
        Object::DestroyImmediate(&running->object());
    }
}

TEST_F(PageReactions, GrandmasOutfitsGoRoundTheBuiltInSprites) {
    struct {
        const char* spriteName;
        const char* next; // "" when it stays
    } cases[] = {{"Grandma1", "Vavuv The Cat/Sprites/Page9/Grandma2"},
                 {"Vavuv The Cat/Sprites/Page9/Grandma2", "Vavuv The Cat/Sprites/Page9/Grandma3"},
                 {"Grandma3", "Vavuv The Cat/Sprites/Page9/Grandma1"},
                 {"GrandmaSunday", ""},
                 {"Grandma9", ""}};
    for (const auto& c : cases) {
        Object* grandma = Object::Create("Grandma");
        auto* renderer = grandma->AddComponent<SpriteRenderer>();
        // An 8 by 8 piece of the built-in square stands for the current outfit. It is far below
        // the width of 100 checked later, so a sprite that was merely renamed would not pass for a
        // drawn outfit.
        renderer->sprite = Sprite::Create(BuiltinSprite("Square")->texture(), Rect(0, 0, 8, 8));
        // The reaction chooses by the sprite's name. Both the short name and the full path are
        // understood, and Grandma3 leads back to Grandma1; a name outside the three leaves the
        // sprite as it is.
        renderer->sprite->name = c.spriteName;
        const auto before = renderer->sprite;
        Tap(Tappable(grandma, "ChangeGrandmaOutfit"));
        ASSERT_TRUE(renderer->sprite) << c.spriteName;
        if (*c.next) {
            EXPECT_EQ(renderer->sprite->name, c.next) << c.spriteName;
            EXPECT_GT(renderer->sprite->rect().width, 100) << "the drawn outfit";
        } else {
            EXPECT_EQ(renderer->sprite, before) << c.spriteName;
        }
        Object::DestroyImmediate(grandma);
    }
}

TEST_F(PageReactions, TheGreySwitchTakesOnlyTheTaggedSprites) {
    auto grey = Material::Create("Sprites/Greyscale");
    Object* tagged = Object::Create("Tree");
    tagged->tag = "GreyScaled";
    auto* a = tagged->AddComponent<SpriteRenderer>();
    auto* b = Object::Create("Sky")->AddComponent<SpriteRenderer>();
    Object* hidden = Object::Create("Hidden");
    hidden->tag = "GreyScaled";
    auto* c = hidden->AddComponent<SpriteRenderer>();
    hidden->SetActive(false);
    auto* functions = Object::Create("Page")->AddComponent<GlobalFunctions>();
    // The field named test holds the material that the switch gives to the tagged renderers.
    functions->test = grey;
    functions->SwitchToGreyScaleAll();
    EXPECT_EQ(a->sharedMaterial(), grey);
    EXPECT_NE(b->sharedMaterial(), grey);
    EXPECT_NE(c->sharedMaterial(), grey) << "an object switched off is not found";
}

TEST_F(PageReactions, GrowFlowerTakesTheTaggedFlowersInNameOrder) {
    std::vector<Animation*> flowers;
    // Made out of order, so that the order of creation cannot pass for the order by name. Names
    // compare as text, character by character: Flower10 comes before Flower2 because '1' is less
    // than '2'.
    for (const char* name : {"Flower2", "Flower10", "Flower1"}) {
        Object* f = Object::Create(name);
        f->tag = "OrangeFlowers";
        flowers.push_back(Clips(f));
    }
    auto* functions = Object::Create("Page")->AddComponent<GlobalFunctions>();
    std::vector<std::string> grown;
    for (int i = 0; i < 4; ++i) {
        functions->GrowFlower();
        for (Animation* f : flowers)
            if (f->isPlaying()) {
                grown.push_back(f->object().name());
                // No time passes between the calls, so the clip would not end by itself and the
                // flower would be listed again in the next round.
                f->Stop();
                f->SetEnabled(false); // as a grown flower's clip leaves it
            }
    }
    EXPECT_EQ(grown, (std::vector<std::string>{"Flower1", "Flower10", "Flower2"})) << "none once all have grown";
}

TEST_F(PageReactions, TheRaisedAntGroupIsForgottenWithItsPage) {
    auto page = [&] {
        Object* p = Object::Create("Page");
        std::vector<Animation*> ants;
        for (const char* n : {"AntPurple", "AntBlue", "AntsTogether"})
            ants.push_back(Clips(Object::Create(n, p), {"AntDown"}));
        return std::pair{p, ants};
    };
    auto [first, ants] = page();
    // The buttons differ in nothing but their names, and the name decides the group: PurpleButton
    // raises AntPurple, BlueButton AntBlue, and Both AntsTogether.
    Tap(Tappable(Object::Create("PurpleButton", first), "AntUp"));
    EXPECT_TRUE(ants[0]->IsPlaying("Default"));
    EXPECT_EQ(ElementsClick::currentAntUp.Get(), &ants[0]->object());
    Wait(0.2);
    ElementsClick* blue = Tappable(Object::Create("BlueButton", first), "AntUp");
    Tap(blue);
    EXPECT_TRUE(ants[0]->IsPlaying("AntDown")) << "the raised group comes down first";
    EXPECT_FALSE(ants[1]->isPlaying());
    // The blue group's clip lasts 0.1 seconds, so playing at 0.85 means that it started in roughly
    // the last tenth of a second before. The wait has little room on either side.
    Wait(0.85);
    EXPECT_TRUE(ants[1]->IsPlaying("Default"));
    // A new copy of the page: the old group is gone and counts as none.
    Object::Destroy(first);
    // Gives the runtime steps in which the destruction takes effect. The handle does not keep the
    // group alive, so it reads as empty afterwards, and the next page can use the same names
    // again.
    Wait(0.2);
    EXPECT_FALSE(ElementsClick::currentAntUp);
    auto [second, fresh] = page();
    Tap(Tappable(Object::Create("Both", second), "AntUp"));
    EXPECT_TRUE(fresh[2]->IsPlaying("Default")) << "raised at once, with nothing to lower";
}

TEST_F(PageReactions, EveryReactionOnABarePageStopsQuietly) {
    const char* names[] = {"AntJump",
                           "AntSugarDrop",
                           "AntThrow",
                           "AntUp",
                           "Ball13",
                           "BearPage4",
                           "BeeNose",
                           "BeeSneeze",
                           "BeeWink",
                           "ChangeBackground",
                           "ChangeGrandmaOutfit",
                           "ChangeTree",
                           "CheckGuessOrAnimate",
                           "CocoNut",
                           "CreateLeaf",
                           "DropTears",
                           "FlameOut",
                           "Flower14",
                           "FootOut",
                           "FourFlowersUp",
                           "GirlChange",
                           "GreenDance",
                           "VavuvMilk",
                           "VavuvStringsAnimation",
                           "LunaHair",
                           "Page7Bee",
                           "PawCatchMouse",
                           "DarePaintsFinal",
                           "DareShuffle",
                           "DareWave",
                           "Register5",
                           "RemoveFrontLeaf",
                           "ReturnBee",
                           "ShowFlower",
                           "ShowFlowerBee",
                           "SwitchHats",
                           "Window13",
                           "WindowShimmy",
                           "nextDrawing"};
    // Ties the list to the count of children checked at the end, where each name has made one
    // child of the page.
    EXPECT_EQ(std::size(names), 39u);
    Object* root = Object::Create("Page");
    Tappable(root, "");
    for (const char* name : names) {
        // Checked before the tap because an unknown name does nothing as well: a misspelt one
        // would otherwise pass as a reaction that stops quietly.
        EXPECT_TRUE(ElementsClick::HasReaction(name)) << name;
        Tap(Tappable(Object::Create(name, root), name));
    }
    // A requested picture takes the frames' path of the game, with no mouths or bubbles there.
    GlobalFunctions::Page9RequestedImage = "CheckGuessOrAnimate";
    GlobalFunctions::shownImages = {0};
    Tap(root->Find("CheckGuessOrAnimate")->GetComponent<ElementsClick>());
    Tap(root->Find("DareShuffle")->GetComponent<ElementsClick>());
    // Long enough for the delayed parts of the reactions to come due too, so they also run with
    // their targets absent; the longest delay met in the game above is the shuffle's 5 seconds.
    Wait(12);
    auto* functions = root->AddComponent<GlobalFunctions>();
    functions->showImage();
    functions->hideNote();
    functions->resetEyes();
    functions->GrowFlower();
    functions->SwitchToGreyScaleAll();
    for (const char* e : {"BoyScared", "SelfieSlidenIn", "MusicNotes9", "BearBlush", "PlaySelfAudioSource"})
        EXPECT_TRUE(root->SendMessage(e)) << e;
    root->GetComponent<ElementsClick>()->PlayChildAudioSource("Nobody");
    Wait(0.1);
    // A reaction that added an object directly under the page, or removed one, would change this
    // number.
    EXPECT_EQ(root->ChildCount(), 39u) << "the page is as it was";
    EXPECT_FALSE(Splashes::paint) << "the final painting needs its own clip first";
}

TEST_F(PageReactions, TheRevealSwitchesSetTheirFlags) {
    auto* click = Tappable(Object::Create("Numbers"), "");
    // These flags are class-wide and the fixture does not reset them, so the test clears them
    // before the calls, to prove that the calls set them, and again at the end for the tests that
    // follow.
    EightClip::colorEight = OneClip::colorOne = ZeroClip::colorZero = false;
    click->activateEightClip();
    click->activateOneClip();
    click->activateZeroClip();
    EXPECT_TRUE(EightClip::colorEight && OneClip::colorOne && ZeroClip::colorZero);
    EightClip::colorEight = OneClip::colorOne = ZeroClip::colorZero = false;
}

} // namespace
