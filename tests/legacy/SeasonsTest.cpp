// The tappable scene engine on the Seasons story: a tap on a season plays its animation, says its
// word and floats its picture; presses react once; the opening sequence; the quieter scenes;
// markers of other scenes; overlapping objects; and the drag piece.
#include "LegacyTestSupport.h"

#include "app/players/legacy/Seasons.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"

using namespace legacytest;
using platform::Object;
using platform::Vector3;

namespace {

// This is the order of the seasons from left to right and the index that At() takes. It differs
// from the order of the opening, which is spring, summer, autumn, winter.
const char* const kSeasons[] = {"spring", "winter", "summer", "autumn"};

class Seasons : public LegacyTest {
protected:
    // ScenePage refers to the controller and the word template by asset name, so both have to be
    // served before a page is built. The template's return value is not needed here.
    Seasons() {
        Serve("Season", PlayController());
        WordTemplate();
    }

    // Scene 01's page: the four seasons side by side, each marked, with its own animator.
    Object* ScenePage(const std::string& marker = "Legacy.Seasons.Seasons_Obj_Scenc_01") {
        // The scene script's fields are filled while the children are made, so each season's
        // animator reference, picture, word and effect share the name of the child they belong to.
        nlohmann::json fields = {{"shootData", {{"TextTemplate", AssetRef("WordPicture")}}}};
        nlohmann::json children = nlohmann::json::array();
        float x = -3;
        for (const char* s : kSeasons) {
            const std::string name = s;
            // The reference names a child and one of its components. It has to match the name
            // given to the child below, or the script would have no animator for that season.
            fields[name + "Animator"] = Ref(name + ":platform.Animator");
            fields[name] = {{"sprite", AssetRef("w_" + name)},
                            {"audioClip", AssetRef("a_" + name)},
                            {"sfx", AssetRef("b_" + name)}};
            // Colliders 1.5 wide stand 2 apart, which leaves gaps of 0.5, so a tap at a season's
            // centre can hit no neighbour. The marker stores the season by name only for scene 01;
            // the enums of other scenes need not have that name, and a marker refuses unknown
            // names, so those get the number 0.
            children.push_back(
                {{"name", name},
                 {"transform", {{"position", {x, 0, 0}}}},
                 {"components",
                  {{{"type", "platform.BoxCollider2D"}, {"fields", {{"size", {1.5, 1.5}}}}},
                   {{"type", "platform.Animator"}, {"fields", {{"controller", AssetRef("Season")}}}},
                   {{"type", marker},
                    {"fields", {{"Object", marker.ends_with("_01") ? nlohmann::json(name) : nlohmann::json(0)}}}}}}});
            x += 2;
        }
        // Has a collider but no marker. Its lower edge is at y = 2.5, clear of the seasons, whose
        // colliders end at 0.75, so a tap on it tests the missing marker alone.
        children.push_back({{"name", "Unmarked"},
                            {"transform", {{"position", {0, 3, 0}}}},
                            {"components", {{{"type", "platform.BoxCollider2D"}, {"fields", {{"size", {1, 1}}}}}}}});
        return Build({{{"name", "Page01"},
                       {"components", {{{"type", "Legacy.Seasons.Seasons_Scenc_01"}, {"fields", fields}}}},
                       {"children", children}}});
    }
    // Mirrors the layout made in ScenePage, from -3 in steps of 2: At(2) is x = 1, where summer
    // stands. A change to the spacing there has to be made here too.
    static Vector3 At(int season) { return {-3.0f + 2.0f * static_cast<float>(season), 0, 0}; }
    platform::Animator& AnimatorOf(Object* page, const std::string& season) {
        return *page->Find(season)->GetComponent<platform::Animator>();
    }
    Legacy::SoundManager& Sound() { return *Legacy::SoundManager::Instance(); }
    // Floating pictures have no parent and cannot be found through the page, so the search goes
    // over all objects by the exact name. The list is made anew on each call; its pointers should
    // not be kept across frames in which a picture may be destroyed.
    static std::vector<Object*> Pictures() {
        std::vector<Object*> out;
        for (Object* o : platform::AllObjects(false))
            if (o->name() == "WordPicture") out.push_back(o);
        return out;
    }
};

} // namespace

TEST_F(Seasons, ATapOnASeasonAnimatesItSaysItsWordAndFloatsItsPicture) {
    Object* page = ScenePage();
    ASSERT_TRUE(page);
    Frames(2);
    Tap(At(0));
    Frames(1);
    EXPECT_EQ(StateOf(AnimatorOf(page, "spring")), "Played");
    // The neighbour's state shows that the tap was matched to one season and not sent to every
    // animator.
    EXPECT_EQ(StateOf(AnimatorOf(page, "winter")), "Idle");
    ASSERT_TRUE(Sound().TalkingSource && Sound().SfxSource);
    // The word and the effect play together, on two sources.
    EXPECT_EQ(Sound().TalkingSource->clip, Clip("a_spring"));
    EXPECT_EQ(Sound().SfxSource->clip, Clip("b_spring"));
    auto pictures = Pictures();
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0]->parent(), nullptr);
    EXPECT_FLOAT_EQ(pictures[0]->transform().position().z, 0);
    EXPECT_NEAR(pictures[0]->transform().position().x, At(0).x, 0.01);
    EXPECT_EQ(pictures[0]->Find("Word")->GetComponent<platform::SpriteRenderer>()->sprite, SpriteNamed("w_spring"));

    // The next spoken word cuts the first off; the picture removes itself with its last event.
    Tap(At(3));
    EXPECT_EQ(Sound().TalkingSource->clip, Clip("a_autumn"));
    // A new tap cuts off the spoken word but not the picture: the first one floats on beside the
    // second until its own end.
    EXPECT_EQ(Pictures().size(), 2u);
    // Sends by hand the message that the picture's animation sends with its last event, so the
    // test need not wait for the animation.
    Pictures()[0]->SendMessage("DestroyME");
    Frames(1);
    EXPECT_EQ(Pictures().size(), 1u);
}

TEST_F(Seasons, AHeldPressReactsOnceAndASlideOntoASeasonDoesNot) {
    Object* page = ScenePage();
    auto* script = page->GetComponent<Legacy::SceneScript>();
    Frames(2);
    // Holding for 20 frames must count as one press. isTouching is what blocks a repeat: it is set
    // by the press and cleared by the release, after which the same season answers again.
    Press(At(1));
    Frames(20);
    EXPECT_EQ(Pictures().size(), 1u);
    EXPECT_TRUE(script->isTouching);
    Release(At(1));
    EXPECT_FALSE(script->isTouching);
    Press(At(1));
    EXPECT_EQ(Pictures().size(), 2u);
    Release(At(1));

    // From the background onto summer: only the frame of the press is tested.
    Press({0, -4, 0});
    // Only the pointer's position changes here; the button stays down from the press on the
    // background. Summer is under the pointer for several frames and at the release, and still
    // gets neither a picture nor an animation.
    platform::Input::Queue(platform::InputEvent(platform::InputEvent::Kind::MouseMove, 0, ScreenOf(At(2))));
    Frames(3);
    Release(At(2));
    EXPECT_EQ(Pictures().size(), 2u);
    EXPECT_EQ(StateOf(AnimatorOf(page, "summer")), "Idle");
}

TEST_F(Seasons, UnmarkedAndOtherScenesObjectsDoNotReact) {
    // The page still runs scene 01's script; only the markers belong to scene 02.
    Object* page = ScenePage("Legacy.Seasons.Seasons_Obj_Scenc_02");
    Frames(2);
    Tap(At(0));
    Tap({0, 3, 0});
    Frames(1);
    EXPECT_TRUE(Pictures().empty());
    EXPECT_EQ(StateOf(AnimatorOf(page, "spring")), "Idle");
}

TEST_F(Seasons, KeepsAPressAndReleaseInOneFrameOnAnEarlyEndAsTouching) {
    // A value without a row ends the frame's step before the release test: the flag stays set
    // until the next release, so the next press is not taken.
    Object* page = ScenePage("Legacy.Seasons.Seasons_Obj_Scenc_02");
    auto* script = page->GetComponent<Legacy::SceneScript>();
    Frames(2);
    // Both events are queued before any step, so they arrive in the same frame. The Tap and Press
    // helpers are not used because the case depends on that.
    platform::Input::Queue(platform::InputEvent(platform::InputEvent::Kind::MouseDown, 0, ScreenOf(At(0))));
    platform::Input::Queue(platform::InputEvent(platform::InputEvent::Kind::MouseUp, 0, ScreenOf(At(0))));
    // The second frame brings no release, so it shows that the flag outlasts the frame of the
    // press.
    Frames(2);
    EXPECT_TRUE(script->isTouching);
}

TEST_F(Seasons, OverlappingSeasonsAnswerFrontMostFirst) {
    Object* page = ScenePage();
    Frames(2);
    // Winter moves over spring and is drawn in front of it.
    page->Find("winter")->transform().SetPosition(At(0));
    // Both colliders now lie under the tap, and the sorting order decides: 5 for winter beats 1
    // for spring.
    page->Find("winter")->AddComponent<platform::SpriteRenderer>()->sortingOrder = 5;
    page->Find("spring")->AddComponent<platform::SpriteRenderer>()->sortingOrder = 1;
    Tap(At(0));
    Frames(1);
    EXPECT_EQ(StateOf(AnimatorOf(page, "winter")), "Played");
    EXPECT_EQ(StateOf(AnimatorOf(page, "spring")), "Idle");
    // The same order twice.
    page->Find("winter")->GetComponent<platform::SpriteRenderer>()->sortingOrder = 0;
    // Winter now has order 0, below spring's 1, so spring answers. Winter is still in its Played
    // state from the first tap, so only spring's state tells the two outcomes apart.
    Tap(At(0));
    Frames(1);
    EXPECT_EQ(StateOf(AnimatorOf(page, "spring")), "Played");
}

TEST_F(Seasons, TheOpeningSequenceRunsOncePerPageObject) {
    Object* page = ScenePage();
    auto state = [&](const char* s) { return StateOf(AnimatorOf(page, s)); };
    const float dt = 0.05f;
    // Steps until the clock reaches the given time and can overshoot by up to one step of 0.05 s.
    // The check at 2.5 s therefore runs at 2.55 s at the latest, still before spring starts at
    // about 2.6 s.
    auto until = [&](float seconds) {
        while (platform::Time::time() < seconds) rt.Step(dt);
    };
    const float start = platform::Time::time();
    until(start + 2.5f);
    EXPECT_EQ(state("spring"), "Idle");
    until(start + 2.7f);
    EXPECT_EQ(state("spring"), "Played");
    EXPECT_EQ(state("summer"), "Idle");
    until(start + 3.7f);
    // The seasons follow one another a second apart, at about 2.6, 3.6, 4.6 and 5.6 s. Each stop
    // is 0.1 s after one start and 0.9 s before the next, so it proves both that one has played
    // and that the next is still waiting.
    EXPECT_EQ(state("summer"), "Played");
    EXPECT_EQ(state("autumn"), "Idle");
    until(start + 4.7f);
    EXPECT_EQ(state("autumn"), "Played");
    EXPECT_EQ(state("winter"), "Idle");
    until(start + 5.7f);
    EXPECT_EQ(state("winter"), "Played");

    // Shown again within the window: no second opening.
    for (const char* s : kSeasons) AnimatorOf(page, s).SetTrigger("PlayBack");
    page->SetActive(false);
    rt.Step(dt);
    page->SetActive(true);
    // The animators were sent back to Idle first, since a second opening could not be seen on ones
    // already in Played. Four seconds are enough for a new sequence to have started spring and
    // summer.
    until(platform::Time::time() + 4);
    for (const char* s : kSeasons) EXPECT_EQ(state(s), "Idle") << s;
}

TEST_F(Seasons, HidingThePageDuringTheOpeningEndsIt) {
    Object* page = ScenePage();
    const float start = platform::Time::time();
    while (platform::Time::time() < start + 3.0f) rt.Step(0.05f);
    // At 3 s spring has played and summer, due at about 3.6 s, has not. Hiding has to stop the
    // three that are left.
    page->SetActive(false);
    rt.Step(0.05f);
    page->SetActive(true);
    while (platform::Time::time() < start + 8.0f) rt.Step(0.05f);
    // At 8 s all the original start times are past, and an opening started afresh on showing would
    // have reached summer too. Spring is not checked because it played before the page was hidden.
    EXPECT_EQ(StateOf(AnimatorOf(page, "summer")), "Idle");
    EXPECT_EQ(StateOf(AnimatorOf(page, "autumn")), "Idle");
    EXPECT_EQ(StateOf(AnimatorOf(page, "winter")), "Idle");
}

TEST_F(Seasons, TheQuieterScenesCarryTheirDataAndEnumsButPollNothing) {
    const auto& tables = Legacy::Seasons::SceneTables();
    ASSERT_EQ(tables.size(), 6u);
    // Number of values and last value for scenes 2 to 6. Markers may store a value as a number, so
    // an entry added or removed would shift what saved numbers mean; the count and the last name
    // together reveal that.
    const std::vector<std::pair<int, std::string>> lastValues = {
        {12, "Mask2"}, {3, "Else"}, {14, "Glass"}, {6, "Mobile"}, {7, "row3"}};
    for (int n = 2; n <= 6; ++n) {
        // The tables start at scene 1 and lastValues at scene 2, hence n - 1 here and n - 2 below:
        // scene 2 is tables[1] with lastValues[0].
        const auto& t = *tables[static_cast<size_t>(n - 1)];
        EXPECT_FALSE(t.polls) << t.script;
        EXPECT_EQ(static_cast<int>(t.values.size()), lastValues[static_cast<size_t>(n - 2)].first) << t.script;
        EXPECT_EQ(t.values.back(), lastValues[static_cast<size_t>(n - 2)].second) << t.script;
        const auto* type = platform::TypeRegistry::Find(t.script);
        ASSERT_TRUE(type) << t.script;
        // Of these scenes only 2, 4 and 6 have the season animator fields.
        EXPECT_EQ(type->Field("springAnimator") != nullptr, n % 2 == 0) << t.script;
        EXPECT_TRUE(type->Field("shootData")) << t.script;
        EXPECT_TRUE(type->Method("PlayAnim")) << t.script;
    }
    // A marker stores its value by name or number, and refuses what its enum lacks.
    Object* ok = Build(
        {{{"name", "Mask"},
          {"components", {{{"type", "Legacy.Seasons.Seasons_Obj_Scenc_02"}, {"fields", {{"Object", "Mask2"}}}}}}}});
    ASSERT_TRUE(ok);
    // Mask2 is the last of scene 2's 12 values, and values count from 0, so its number is 11.
    EXPECT_EQ(ok->GetComponent<Legacy::SceneMarker>()->value, 11);
    platform::LogCapture log;
    std::string error;
    auto bad = platform::Prefab::FromJson(
        {{"format", "velmoro-prefab/1"},
         {"objects",
          {{{"name", "Bad"},
            {"components", {{{"type", "Legacy.Seasons.Seasons_Obj_Scenc_03"}, {"fields", {{"Object", "Mask"}}}}}}}}}},
        "bad", error);
    // The refusal may come while the prefab is read or while it is instantiated. Both steps write
    // to the same error text, which has to name the value that was refused.
    EXPECT_FALSE(bad && bad->Instantiate(nullptr, true, &error));
    EXPECT_NE(error.find("Mask"), std::string::npos) << error;
}

// ---- the drag piece ----

namespace {

class DragPiece : public Seasons {
protected:
    // With no child renderers the piece gets its own, at order 4; otherwise only the children
    // draw, at orders 3, 4, 5 and so on. Gives null when the scene could not be built.
    Object* Piece(int childRenderers, Vector3 at, Vector3 target) {
        nlohmann::json children = nlohmann::json::array();
        for (int i = 0; i < childRenderers; ++i)
            children.push_back(
                {{"name", "Part" + std::to_string(i)},
                 {"components", {{{"type", "platform.SpriteRenderer"}, {"fields", {{"sortingOrder", 3 + i}}}}}}});
        nlohmann::json components = {{{"type", "platform.BoxCollider2D"}, {"fields", {{"size", {1, 1}}}}},
                                     {{"type", "Legacy.Seasons.DragDrop"},
                                      {"fields", {{"targetPostion", Ref("Target")}, {"clip", AssetRef("a_piece")}}}}};
        if (childRenderers == 0)
            components.push_back({{"type", "platform.SpriteRenderer"}, {"fields", {{"sortingOrder", 4}}}});
        // The target is a sibling of the piece, not its child; as a child it would move along with
        // the drag and never be reached.
        Object* scene = Build({{{"name", "Scene"},
                                {"children",
                                 {{{"name", "Target"}, {"transform", {{"position", {target.x, target.y, target.z}}}}},
                                  {{"name", "Piece"},
                                   {"transform", {{"position", {at.x, at.y, at.z}}}},
                                   {"components", components},
                                   {"children", children}}}}}});
        return scene ? scene->Find("Piece") : nullptr;
    }
};

} // namespace

TEST_F(DragPiece, ALetGoPieceFliesToItsTargetInHalfASecond) {
    Object* piece = Piece(0, {-2, -2, 0}, {2, 1, 1});
    ASSERT_TRUE(piece);
    Frames(2);
    auto* renderer = piece->GetComponent<platform::SpriteRenderer>();
    Press({-2, -2, 0});
    // Picking up enlarges the piece, lifts it to order 50 above the others and says its word, all
    // at the press and before any movement.
    EXPECT_FLOAT_EQ(piece->transform().localScale().x, 1.2f);
    EXPECT_EQ(renderer->sortingOrder, 50);
    EXPECT_EQ(Sound().TalkingSource->clip, Clip("a_piece"));
    platform::Input::Queue(platform::InputEvent(platform::InputEvent::Kind::MouseMove, 0, ScreenOf({0, 0, 0})));
    Frames(2);
    EXPECT_NEAR(piece->transform().position().x, 0, 0.02);
    EXPECT_NEAR(piece->transform().position().y, 0, 0.02);
    Release({0, 0, 0});
    EXPECT_EQ(renderer->sortingOrder, 4);
    EXPECT_FLOAT_EQ(piece->transform().localScale().x, 1);
    // A large frame step does not carry it past its place.
    rt.Step(0.3f);
    rt.Step(0.3f);
    rt.Step(0.3f);
    // Three steps of 0.3 s make 0.9 s, more than the half second of the flight, and the second
    // step already crosses its end. x and y stop exactly on the target, while z ends at 0.8 with
    // the target at 1.
    EXPECT_FLOAT_EQ(piece->transform().position().x, 2);
    EXPECT_FLOAT_EQ(piece->transform().position().y, 1);
    EXPECT_FLOAT_EQ(piece->transform().position().z, 0.8f);
}

TEST_F(DragPiece, APieceDroppedExactlyOnItsTargetStays) {
    Object* piece = Piece(0, {1, 1, 0}, {1, 1, 0});
    Frames(2);
    Tap({1, 1, 0});
    // Forty frames are longer than a whole flight. Start and target are equal, so there is no
    // distance to cover; a division by that zero distance would give a position that is not a
    // number, and these checks would fail.
    Frames(40);
    EXPECT_FLOAT_EQ(piece->transform().position().x, 1);
    EXPECT_FLOAT_EQ(piece->transform().position().z, 0);
}

TEST_F(DragPiece, EveryChildRendererGetsItsOrderBack) {
    Object* piece = Piece(7, {0, 0, 0}, {3, 3, 0});
    Frames(2);
    Press({0, 0, 0});
    // Orders 3 to 9 become 50 to 56: the parts rise together and keep their order among
    // themselves. Giving them all 50 would lose which part covers which.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(piece->Find("Part" + std::to_string(i))->GetComponent<platform::SpriteRenderer>()->sortingOrder,
                  50 + i);
    Release({0, 0, 0});
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(piece->Find("Part" + std::to_string(i))->GetComponent<platform::SpriteRenderer>()->sortingOrder,
                  3 + i);
}
