// The ViRereza story's seventeen tap scenes, page by page from their own tables: a tap on every
// marked value shows its word picture and speaks its word, unlisted values end the frame early;
// then the story's own mechanics (the night banner, the police, the smoke, the shirt, the
// snake, the whale, the boy's paints, the butterflies, the people cycle, the sky, the castle,
// the fishes), effect copies, and the wandering movers.
#include "LegacyTestSupport.h"

#include "app/players/legacy/ViRereza.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/ParticleEmitter.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/render/SpriteRenderer.h"

#include <set>
#include <sstream>

using namespace legacytest;
using Legacy::FieldKind;
using Legacy::ViRereza::SceneInfo;
using platform::Object;
using platform::Vector3;

namespace {

// Every state a reaction tests or plays, on each of four layers; no transitions, so a set
// trigger stays set where the test can see it.
const char* const kStates[] = {"Idle",       "BillBoard_01", "PoliceAnimation", "CameraAnim", "ButterflysAnimIdle",
                               "snaksMouth", "Boy_09_C",     "CastleAnim2",     "Boy_08_C",   "Boy_11_C"};
// Each name becomes a Trigger in the controllers built below. The whale's controller leaves out
// IsPlay here, because it declares that one as an Int.
const char* const kTriggers[] = {"IsPlay",     "IsMove", "Play", "IsClicked", "IsHat",
                                 "IsTarboosh", "Red",    "Pink", "Orange",    "Blue"};

// What each scene's page shows and says per value, in enum order, written out independently of
// the scene tables: "value word spoken" ("-" none), or "value x" for a value without a row.
const std::vector<std::vector<std::string>> kRows = {
    {"Car 0 a_car", "City 2 a_mabna", "Police 1 a_shortia", "Boy 3 a_sabiy", "Cloud 4 a_ghayma", "Tree 5 a_shajara",
     "Sun 6 a_shams", "Velmori 7 a_velmori"},
    {"Garden 1 a_7adika", "Home 2 a_bayt", "Cloud 0 a_ghayma", "Sofa 7 a_kanaba", "KikiAlHira 3 a_kiki_al_hira",
     "Velmori 4 -", "Piano 6 a_piano", "Painting 5 a_velmori", "Chimney - -", "Garage 9 -"},
    {"Shoos 3 a_Shoos", "Af3a 0 a_af3a", "Hat 2 a_hat", "Boy 1 a_boy", "Tarboosh 4 a_tarboosh", "Shirt x"},
    {"AnyWhere - -", "Games 2 a_Games", "Boy 3 a_Boy", "Beed 1 a_Beed", "Soulam 4 a_Soulam", "Ball 0 a_Ball"},
    {"Whale 4 a_7oot", "Earth 1 a_Earth", "Games 2 a_Games", "Orjoha 3 a_Ourjo7a", "Boy 0 a_Boy"},
    {"Earth 2 a_Earth", "Whale 3 a_Whale", "AlKawkb 1 a_AlKawkb", "AlienShip 0 a_AlienShip"},
    {"Shoos 5 a_7itha2", "Camera 1 a_camera", "Cloud 2 a_ghayma", "Boy 0 a_sabiy", "Yaraka 6 a_yaraka",
     "FlowerR 3 a_zahra", "FlowerL 4 a_zahra"},
    {"Whale 6 a_Whale", "Camera 1 a_Camera", "Cloud 2 a_Cloud", "Sea 4 a_Sea", "Boy 0 a_Boy", "Ship 5 a_Ship",
     "Crab 3 a_Crab"},
    {"Papers 3 a_Papers", "Book 0 a_Book", "Scissors 4 a_Scissors", "Boy 1 a_Boy", "Kite 2 a_Kite", "AnyWhere - -"},
    {"Cloud 1 a_Cloud", "Khonfosa 2 a_Khonfosa", "Mokaber 3 a_Mokaber", "Boy 0 a_Boy", "Tree 5 a_Tree", "Sun 4 a_Sun"},
    {"Boy 0 a_Boy", "Butterflys x", "Cloud 2 a_Cloud", "Sun 3 a_Sun", "Red 1 a_Butterflysber", "Pink 1 a_Butterflysber",
     "Orange 1 a_Butterflysber", "Blue 1 a_Butterflysber"},
    {"Boy 0 a_Boy", "Tree 3 a_Tree", "Sun 1 a_Sun", "Dust 2 a_Dust"},
    {"Earth 2 a_Earth", "Cloud 1 a_Cloud", "Velmori 3 a_Velmori", "Boy 0 a_Boy", "Sun 4 a_Sun", "Hill - -"},
    {"Bubbles 1 a_Bubbles", "Velmori 2 a_Velmori", "Rain 3 a_Rain", "Boy 0 a_Boy", "Castle 2 -"},
    {"Sun 0 a_Sun", "Trees 1 a_Tree", "Trees1 1 a_Tree", "Hearts - -", "Dust 2 a_Dust"},
    {"Fish1 1 a_Fish", "Fish2 1 a_Fish", "Fish3 1 a_Fish", "Fish4 1 a_Fish", "Fish5 1 a_Akhtbot", "Fish6 1 a_Fish",
     "Crab 0 a_Crab", "SmallCrab 0 a_Crab", "Paint 2 a_Paint", "Sea 3 a_Sea", "Sun 4 a_Sun"},
    {"Cloud 1 a_Clouds", "SunRise 3 a_Sun", "Boy 0 a_Boy", "Velmori 2 a_Velmori"},
};

// Fixture shared by every test below. The constructor serves the assets, Page() builds a scene's
// page from its own table, and the helpers tap a value by name and read back what the tap did:
// word pictures, spoken clip, animator state. Values are found by their index in the table, so
// Page(), At() and TapValue() must agree on one layout.
class ViRereza : public LegacyTest {
protected:
    // Runs before each test's body. A page refers to its assets by name, so whatever Page()
    // mentions, such as "Any", "Whale", "Wiggle" and "Effect", has to be served here before a page
    // is built.
    ViRereza() {
        Serve("Any", Controller(false));
        Serve("Whale", Controller(true));
        WordTemplate();
        std::string error;
        // Half a second long and without curves: it counts as playing for a while after a tap but
        // moves nobody. Any change of a person's place therefore comes from the test or from the
        // story script.
        auto clip =
            platform::AnimationClip::FromJson({{"name", "Wiggle"}, {"length", 0.5}, {"curves", json::array()}}, error);
        EXPECT_TRUE(clip) << error;
        Serve("Wiggle", clip);
        // The place is away from the origin on purpose of comparison: a copy put at the page's own
        // place would show up as x 0 instead of 1.5.
        nlohmann::json effect = {{"format", "velmoro-prefab/1"},
                                 {"objects", {{{"name", "Effect"}, {"transform", {{"position", {1.5, 2.5, 0}}}}}}}};
        auto prefab = platform::Prefab::FromJson(effect, "Effect", error);
        EXPECT_TRUE(prefab) << error;
        Serve("Effect", prefab);
        // Scene scripts and wandering movers draw from two separate generators. Fixed seeds for
        // both make each run draw the same values, so the tests that loop over random picks give
        // the same result every time.
        Legacy::SceneScript::random().InitState(11);
        Legacy::ViRereza::Wander::random().InitState(12);
    }
    using json = nlohmann::json;

    // Builds one controller that can stand in for any animator of the story, with every state on
    // every layer. With whale set, IsPlay is an Int instead of a Trigger, since the whale scene
    // writes a step number into it.
    static std::shared_ptr<platform::AnimatorController> Controller(bool whale) {
        json params = json::array();
        // Skipping IsPlay for the whale keeps the name from being declared twice with two types.
        for (const char* t : kTriggers)
            if (!(whale && std::string(t) == "IsPlay")) params.push_back({{"name", t}, {"type", "Trigger"}});
        if (whale) params.push_back({{"name", "IsPlay"}, {"type", "Int"}});
        params.push_back({{"name", "IsNight"}, {"type", "Bool"}});
        params.push_back({{"name", "play"}, {"type", "Bool"}});
        json layers = json::array();
        // Four layers, because the snake's reaction is tested on layers 1 and 3 as well as the
        // base layer.
        for (int l = 0; l < 4; ++l) {
            json states = json::array();
            for (const char* s : kStates) states.push_back({{"name", s}});
            layers.push_back({{"name", "L" + std::to_string(l)}, {"defaultState", "Idle"}, {"states", states}});
        }
        std::string error;
        auto c = platform::AnimatorController::FromJson({{"name", "Any"}, {"parameters", params}, {"layers", layers}},
                                                        error);
        EXPECT_TRUE(c) << error;
        return c;
    }

    // Scene numbers count from 1 as in the story, while the table list counts from 0. Only 1 to 17
    // are valid; nothing here checks the range.
    static const SceneInfo& Scene(int number) { return Legacy::ViRereza::Scenes()[static_cast<size_t>(number - 1)]; }
    // Lays the values out in three columns and as many rows as needed, 1.8 apart. Value 4 is
    // column 1, row 1, so it stands at (0, 1.7). The colliders are 1 by 1, which leaves a gap of
    // 0.8, so a tap on one value can't hit its neighbour.
    static Vector3 At(int value) {
        return {-1.8f + 1.8f * static_cast<float>(value % 3), 3.5f - 1.8f * static_cast<float>(value / 3), 0};
    }
    static std::string Word(int k) { return "w" + std::to_string(k); }
    static json Animated(const std::string& controller = "Any") {
        return {{"type", "platform.Animator"}, {"fields", {{"controller", AssetRef(controller)}}}};
    }

    // The page of a scene, made from its table: every field filled as its kind asks, ten word
    // pictures, and one marked object per value (with a sprite, an animator and a first child
    // with an animator of its own).
    Object* Page(int number, int people = 10) {
        // The table decides everything on the page: its fields, its values, the script type and
        // the marker component. The people count sizes only the Animations fields.
        const Legacy::SceneTable& t = *Scene(number).table;
        json fields = {{"TextTemplate", AssetRef("WordPicture")}};
        json words = json::array();
        // Entry k is the sprite "wk", so the number in a kRows row can be compared directly with
        // the name of the picture shown.
        for (int k = 0; k < 10; ++k) words.push_back(AssetRef(Word(k)));
        fields["WordsList"] = words;
        json children = json::array();
        // Objects that only carry a component for a field go to y -20, far below the grid of
        // tappable values, and get no collider.
        auto holder = [&](const std::string& name, json components) {
            children.push_back(
                {{"name", name}, {"transform", {{"position", {0, -20, 0}}}}, {"components", components}});
        };
        for (const auto& f : t.fields) {
            const std::string& n = f.name;
            // A field that wants a component refers to it as "object:type", one that wants an
            // object uses the bare name, and assets go by their own names. Clips are named after
            // their field, which is why kRows can give the spoken clip by field name.
            switch (f.kind) {
            case FieldKind::Clip: fields[n] = AssetRef(n); break;
            case FieldKind::Template: fields[n] = AssetRef("Effect"); break;
            case FieldKind::Animator:
                holder(n, {Animated()});
                fields[n] = Ref(n + ":platform.Animator");
                break;
            case FieldKind::SpriteRenderer:
                holder(n, {{{"type", "platform.SpriteRenderer"}, {"fields", {{"sprite", AssetRef(n + "_0")}}}}});
                fields[n] = Ref(n + ":platform.SpriteRenderer");
                break;
            case FieldKind::Particles:
                // The emitter starts at rate 0, so a later rate of 2 can only come from a
                // reaction.
                holder(n, {{{"type", "platform.ParticleEmitter"}, {"fields", {{"rateOverTime", 0}}}}});
                fields[n] = Ref(n + ":platform.ParticleEmitter");
                break;
            case FieldKind::Object:
                holder(n, json::array());
                fields[n] = Ref(n);
                break;
            // Three sprites numbered from 0. Renderers on the page start with the "_0" sprite of
            // their own name, so where list and renderer share a name the first entry is the one
            // already showing.
            case FieldKind::Sprites: fields[n] = {AssetRef(n + "_0"), AssetRef(n + "_1"), AssetRef(n + "_2")}; break;
            case FieldKind::Animators:
            case FieldKind::Animations: {
                const bool clips = f.kind == FieldKind::Animations;
                // Lists of animators get four entries (the butterflies 0 to 3 among them); lists
                // of animations get one per person, ten unless the test asks for fewer.
                const int count = clips ? people : 4;
                fields[n] = json::array();
                for (int i = 0; i < count; ++i) {
                    const std::string name = n + std::to_string(i);
                    // With automatic play off, isPlaying() turns true only when a tap has started
                    // the clip.
                    holder(name, {clips ? json{{"type", "platform.Animation"},
                                               {"fields", {{"clip", AssetRef("Wiggle")}, {"playAutomatically", false}}}}
                                        : Animated()});
                    fields[n].push_back(Ref(name + (clips ? ":platform.Animation" : ":platform.Animator")));
                }
                break;
            }
            default: break;
            }
        }
        // The index v gives both the object's place and its value in the table, which is how
        // TapValue() finds it again. Only the whale of scene 5 gets the controller with the Int;
        // other scenes with a whale use "Any".
        for (size_t v = 0; v < t.values.size(); ++v) {
            const std::string& value = t.values[v];
            children.push_back(
                {{"name", value},
                 {"transform", {{"position", {At(static_cast<int>(v)).x, At(static_cast<int>(v)).y, 0}}}},
                 {"components",
                  {{{"type", "platform.BoxCollider2D"}, {"fields", {{"size", {1, 1}}}}},
                   {{"type", "platform.SpriteRenderer"}, {"fields", {{"sprite", AssetRef(value + "_0")}}}},
                   Animated(number == 5 && value == "Whale" ? "Whale" : "Any"),
                   {{"type", t.marker}, {"fields", {{t.markerField, value}}}}}},
                 {"children", {{{"name", "Inner"}, {"components", {Animated()}}}}}});
        }
        return Build({{{"name", "Page"},
                       {"components", {{{"type", t.script}, {"fields", fields}}, {{"type", "platform.AudioSource"}}}},
                       {"children", children}}});
    }

    // Callers compare the count before and after a tap and take back() as the newest picture, so
    // they rely on new objects being listed last.
    static std::vector<Object*> Pictures() {
        std::vector<Object*> out;
        for (Object* o : platform::AllObjects(false))
            if (o->name() == "WordPicture") out.push_back(o);
        return out;
    }
    static std::shared_ptr<platform::Sprite> PictureSprite(Object* picture) {
        return picture->Find("Word")->GetComponent<platform::SpriteRenderer>()->sprite;
    }
    // Null means that nothing has been spoken since the last Quiet(), or that there is no talking
    // source yet.
    std::shared_ptr<platform::AudioClip> Talking() {
        auto* sound = Legacy::SoundManager::Instance();
        return sound->TalkingSource ? sound->TalkingSource->clip : nullptr;
    }
    // Forgets the last spoken clip. Without it, a tap that says nothing would still show the clip
    // of the tap before and look as if it had spoken.
    void Quiet() {
        auto* sound = Legacy::SoundManager::Instance();
        if (sound->TalkingSource) sound->TalkingSource->clip = nullptr;
    }
    static platform::Animator& AnimatorOf(Object* page, const std::string& name) {
        return *page->Find(name)->GetComponent<platform::Animator>();
    }
    Legacy::SceneScript& Script(Object* page) { return *page->GetComponent<Legacy::SceneScript>(); }
    // Goes from the value's name to its index in the scene's table and from there to its place on
    // the grid. The number must be that of the page now showing.
    void TapValue(int number, const std::string& value) { Tap(At(Scene(number).table->Value(value))); }
    // Counts 60 frames to the second and rounds to the nearest: 1.6 s is 96 frames, 0.32 s is 19.
    // Adding the half keeps a float product just under a whole number from losing a frame.
    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
    // Hides and shows the page with no frame in between, like a reader leaving it and coming back.
    // Work that the new showing starts needs a frame afterwards before it can be seen.
    static void Reshow(Object* page) {
        page->SetActive(false);
        page->SetActive(true);
    }
};

// Adds the scene number as a parameter, so that the one test below runs once per scene.
class EveryScene : public ViRereza, public ::testing::WithParamInterface<int> {};

} // namespace

// Taps every value of a scene in table order and compares the result with the scene's row in
// kRows. Each value then gets a quick press and release, which tells from isTouching whether the
// hit let the frame run on.
TEST_P(EveryScene, EachValueReactsAsItsRowSaysAndUnlistedValuesEndEarly) {
    const int number = GetParam();
    const SceneInfo& scene = Scene(number);
    const auto& expected = kRows[static_cast<size_t>(number - 1)];
    // Must stop the test on a mismatch, since the loop below indexes the table's values by the row
    // count of kRows.
    ASSERT_EQ(scene.table->values.size(), expected.size());
    Object* page = Page(number);
    ASSERT_TRUE(page);
    Frames(2);
    for (size_t v = 0; v < expected.size(); ++v) {
        // A row "value x" has no third word, so say stays empty; the checks below look at listed
        // first and don't use it.
        std::istringstream row(expected[v]);
        std::string name, word, say;
        row >> name >> word >> say;
        SCOPED_TRACE(expected[v]);
        const int value = static_cast<int>(v);
        ASSERT_EQ(scene.table->values[v], name);
        const bool listed = word != "x";
        const size_t before = Pictures().size();
        // Pictures of earlier values may still be there, so pictures are judged by their count,
        // while the spoken clip has to be cleared before each tap.
        Quiet();
        Tap(At(value));
        const auto pictures = Pictures();
        // Picture and sound are checked apart, because a row can have one without the other:
        // "Velmori 4 -" in scene 2 shows word 4 and stays silent, "Chimney - -" does neither.
        if (listed && word != "-") {
            ASSERT_EQ(pictures.size(), before + 1);
            EXPECT_EQ(PictureSprite(pictures.back())->name, Word(std::stoi(word)));
            EXPECT_FLOAT_EQ(pictures.back()->transform().localScale().x, 1.7f);
        } else {
            EXPECT_EQ(pictures.size(), before);
        }
        // The condition groups as (not listed, or "-") ? nullptr : Clip(say). An unlisted value
        // and a silent row both have to leave the source without a clip.
        EXPECT_EQ(Talking(), !listed || say == "-" ? nullptr : Clip(say));

        // A press and release in one frame: a hit that ends the frame early keeps the press.
        platform::Input::Queue(platform::InputEvent(platform::InputEvent::Kind::MouseDown, 0, ScreenOf(At(value))));
        platform::Input::Queue(platform::InputEvent(platform::InputEvent::Kind::MouseUp, 0, ScreenOf(At(value))));
        Frames(1);
        // Scene 1 keeps the press for all of its values. In the other scenes only the rows marked
        // x do: Shirt in scene 3 and Butterflys in scene 11.
        EXPECT_EQ(Script(page).isTouching, !listed || number == 1);
        // Clears a press that was kept, so the next value in the loop starts untouched.
        Release(At(value));
        EXPECT_FALSE(Script(page).isTouching);
    }
}

// The end of Range is left out, so this gives 1 to 17. Naming by the parameter makes "Scene5" mean
// scene 5, where the default index would start at 0.
INSTANTIATE_TEST_SUITE_P(ViRerezaScenes, EveryScene, ::testing::Range(1, 18),
                         [](const auto& info) { return "Scene" + std::to_string(info.param); });

TEST_F(ViRereza, TheCityTurnsNightAndBackAndTheBannerFollowsLater) {
    Object* page = Page(1);
    Frames(2);
    platform::Animator& city = AnimatorOf(page, "City");
    platform::Animator& banner = AnimatorOf(page, "BannerAnimation");
    TapValue(1, "City");
    EXPECT_TRUE(city.GetBool("IsNight"));
    // The two checks bracket the delay: the banner is still idle about 1.6 s after the tap and has
    // changed by about 1.9 s. City's own flag flips at once.
    Seconds(1.6f);
    EXPECT_EQ(StateOf(banner), "Idle");
    Seconds(0.3f);
    EXPECT_EQ(StateOf(banner), "BillBoard_01");
    TapValue(1, "City");
    EXPECT_FALSE(city.GetBool("IsNight"));
    // A new showing clears the night flag: the next tap makes it night again.
    Reshow(page);
    Frames(1);
    TapValue(1, "City");
    EXPECT_TRUE(city.GetBool("IsNight"));
}

TEST_F(ViRereza, TheGarageOpensAgainAfterANewShowing) {
    Object* page = Page(2);
    Frames(2);
    platform::Animator& garage = AnimatorOf(page, "Garage");
    TapValue(2, "Garage");
    EXPECT_TRUE(garage.GetBool("play"));
    Reshow(page);
    Frames(1);
    // The garage was left open before the page was shown again. If the script kept its flag across
    // showings, this tap would close it; the tap after it shows that the toggle still works within
    // one showing.
    TapValue(2, "Garage");
    EXPECT_TRUE(garage.GetBool("play"));
    TapValue(2, "Garage");
    EXPECT_FALSE(garage.GetBool("play"));
}

TEST_F(ViRereza, ThePoliceCarPlaysOnTheBannerNotOnItself) {
    Object* page = Page(1);
    Frames(2);
    TapValue(1, "Police");
    // The banner starts between about 0.4 s and 0.55 s after the tap, so the first wait must find
    // it idle and the second must find it playing.
    Seconds(0.4f);
    EXPECT_EQ(StateOf(AnimatorOf(page, "BannerAnimation")), "Idle");
    Seconds(0.15f);
    EXPECT_EQ(StateOf(AnimatorOf(page, "BannerAnimation")), "PoliceAnimation");
    EXPECT_EQ(StateOf(AnimatorOf(page, "Police")), "Idle");
}

TEST_F(ViRereza, EveryChimneyTapStartsItsOwnFiveSecondsOfSmoke) {
    Object* page = Page(2);
    Frames(2);
    auto* left = page->Find("Chimney1")->GetComponent<platform::ParticleEmitter>();
    auto* right = page->Find("Chimney2")->GetComponent<platform::ParticleEmitter>();
    TapValue(2, "Chimney");
    EXPECT_TRUE(Pictures().empty());
    EXPECT_FLOAT_EQ(left->rateOverTime, 2);
    // The times add up from the first tap: the second tap comes at about 3 s, smoke is still on at
    // 4.8 s and off at 5.1 s. A routine restarted by the second tap would keep it on until about 8
    // s.
    Seconds(3);
    TapValue(2, "Chimney");
    Seconds(1.8f);
    EXPECT_FLOAT_EQ(right->rateOverTime, 2);
    // The first routine ends the smoke 5 s after the first tap, though the second is running.
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(left->rateOverTime, 0);
    EXPECT_FLOAT_EQ(right->rateOverTime, 0);
    // By now the second routine has run out too, at about 8 s, and the rate is still 0.
    Seconds(3);
    EXPECT_FLOAT_EQ(left->rateOverTime, 0);
    // The piano's notes run on their own emitter.
    EXPECT_FLOAT_EQ(page->Find("Piano")->GetComponent<platform::ParticleEmitter>()->rateOverTime, 0);
    // Two objects are called Piano: the tap lands on the marked one, while the rate is read from
    // the holder of the emitter field, which comes earlier among the page's children. Swapping the
    // order in Page() would make Find() return an object without an emitter.
    TapValue(2, "Piano");
    EXPECT_FLOAT_EQ(page->Find("Piano")->GetComponent<platform::ParticleEmitter>()->rateOverTime, 2);
}

TEST_F(ViRereza, TheShirtNeverTakesTheSameColourTwiceInARow) {
    Object* page = Page(3);
    Frames(2);
    auto* shirt = page->Find("TShirt")->GetComponent<platform::SpriteRenderer>();
    std::set<std::string> seen;
    platform::Color last = shirt->color;
    // Comparing with the colour before each tap catches a repeat at once; forty taps also give
    // every listed colour a chance to come up, and the fixed seed keeps that outcome stable.
    for (int i = 0; i < 40; ++i) {
        TapValue(3, "Boy");
        EXPECT_NE(shirt->color, last);
        last = shirt->color;
        // Colours are kept as text with three decimals, which gives the set an order and makes
        // colours equal when they differ only by float rounding.
        char key[32];
        std::snprintf(key, sizeof key, "%.3f %.3f %.3f", last.r, last.g, last.b);
        seen.insert(key);
    }
    std::set<std::string> listed;
    for (const auto& c : Legacy::ViRereza::ShirtColours()) {
        bool ok = false;
        const platform::Color colour = platform::ParseColor(c, ok);
        char key[32];
        std::snprintf(key, sizeof key, "%.3f %.3f %.3f", colour.r, colour.g, colour.b);
        listed.insert(key);
    }
    // Equality works both ways: no colour from outside the list was used, and none of the list was
    // left out.
    EXPECT_EQ(seen, listed);
}

TEST_F(ViRereza, TheSnakeWithItsMouthOpenOnlySpeaks) {
    Object* page = Page(3);
    Frames(2);
    platform::Animator& snake = AnimatorOf(page, "Af3a");
    // The open mouth is looked for on layer 1, not on the base layer. The frame after Play() lets
    // the state take hold before the tap asks for it.
    snake.Play("snaksMouth", 1);
    Frames(1);
    TapValue(3, "Af3a");
    EXPECT_EQ(Talking(), Clip("a_af3a"));
    // The word is spoken, but the reaction stops before it sets triggers or raises a layer's
    // weight.
    EXPECT_FALSE(snake.IsTriggerSet("IsPlay"));
    EXPECT_FLOAT_EQ(snake.GetLayerWeight(1), 0);
    snake.Play("Idle", 1);
    Frames(1);
    TapValue(3, "Af3a");
    // With the mouth closed one tap sets all three triggers. They can be read here because the
    // controller has no transitions that would use them up.
    EXPECT_TRUE(snake.IsTriggerSet("IsPlay") && snake.IsTriggerSet("IsHat") && snake.IsTriggerSet("IsTarboosh"));
    EXPECT_FLOAT_EQ(snake.GetLayerWeight(3), 1);
}

TEST_F(ViRereza, TheWhaleStepsOneTwoOneTwoAcrossShowings) {
    Object* page = Page(5);
    Frames(2);
    platform::Animator& whale = AnimatorOf(page, "Whale");
    std::vector<int> steps;
    for (int i = 0; i < 5; ++i) {
        // The fourth tap is the first of a new showing and still gives 2. If the step were reset
        // with the page, the list would read 1, 2, 1, 1, 2.
        if (i == 3) Reshow(page);
        TapValue(5, "Whale");
        steps.push_back(whale.GetInteger("IsPlay"));
    }
    EXPECT_EQ(steps, (std::vector<int>{1, 2, 1, 2, 1}));
}

TEST_F(ViRereza, TheBoyAlreadyMixingIgnoresATapAnywhere) {
    Object* page = Page(9);
    Frames(2);
    platform::Animator& boy = AnimatorOf(page, "BoyAnimation");
    auto* face = page->Find("BoyFace")->GetComponent<platform::SpriteRenderer>();
    // The first of the page's "miksAnim" animations stands for the mixing. Trigger, face and
    // mixing are checked together, because a tap while Boy_09_C plays has to leave all of them
    // alone.
    auto* mix = page->Find("miksAnim0")->GetComponent<platform::Animation>();
    boy.Play("Boy_09_C");
    Frames(1);
    TapValue(9, "AnyWhere");
    EXPECT_FALSE(boy.IsTriggerSet("IsPlay"));
    EXPECT_EQ(face->sprite, SpriteNamed("BoyFace_0"));
    EXPECT_FALSE(mix->isPlaying());
    EXPECT_TRUE(Pictures().empty());
    boy.Play("Idle");
    Frames(1);
    TapValue(9, "AnyWhere");
    EXPECT_TRUE(boy.IsTriggerSet("IsPlay"));
    EXPECT_NE(face->sprite, SpriteNamed("BoyFace_0"));
    EXPECT_TRUE(mix->isPlaying());
}

TEST_F(ViRereza, ButterfliesRestOneAfterAnotherOnEveryShowing) {
    Object* page = Page(11);
    auto state = [&](int i) { return StateOf(AnimatorOf(page, "ButterFlys" + std::to_string(i))); };
    // Long enough for the first showing to send all four butterflies to rest, so the idle state
    // seen after Reshow() belongs to the new showing.
    Seconds(1.5f);
    Reshow(page);
    EXPECT_EQ(state(0), "Idle");
    Frames(1);
    EXPECT_EQ(state(0), "ButterflysAnimIdle");
    EXPECT_EQ(state(1), "Idle");
    // They follow about 0.3 s apart: the first on the first frame, the second by 0.32 s, the third
    // not yet. After the next 0.6 s, about 0.92 s in all, the fourth rests as well.
    Seconds(0.32f);
    EXPECT_EQ(state(1), "ButterflysAnimIdle");
    EXPECT_EQ(state(2), "Idle");
    Seconds(0.6f);
    EXPECT_EQ(state(3), "ButterflysAnimIdle");
    // The red butterfly's own trigger; the boy sends them flying one by one.
    TapValue(11, "Red");
    EXPECT_TRUE(AnimatorOf(page, "Red").IsTriggerSet("Red"));
    TapValue(11, "Boy");
    EXPECT_TRUE(AnimatorOf(page, "ButterFlys0").IsTriggerSet("IsPlay"));
    EXPECT_FALSE(AnimatorOf(page, "ButterFlys1").IsTriggerSet("IsPlay"));
    // The boy's tap uses the same spacing: the first butterfly gets its trigger with the tap and
    // the second about 0.3 s later.
    Seconds(0.32f);
    EXPECT_TRUE(AnimatorOf(page, "ButterFlys1").IsTriggerSet("IsPlay"));
}

// Each tap draws three people who haven't played in this cycle. Three taps use nine of the ten;
// the one left can't fill another draw, so the next tap empties the list, puts everyone back and
// starts again.
TEST_F(ViRereza, ThePeopleCycleNinePeopleThenEveryoneGoesBack) {
    Object* page = Page(13);
    Frames(2);
    // A reference into the script's own list, so it follows every tap without being read again.
    const auto& played = Script(page).Get<std::vector<int>>("randomList");
    auto person = [&](int i) { return page->Find("PplAnimation" + std::to_string(i)); };
    for (int cycle = 0; cycle < 4; ++cycle) {
        for (int tap = 0; tap < 3; ++tap) {
            TapValue(13, "Boy");
            // The size has to be 3, 6, 9 and then 3 again. It is asserted because the loop below
            // steps back three entries from the end.
            ASSERT_EQ(played.size(), static_cast<size_t>(3 * tap + 3));
            // The tap that opens a later cycle has put everyone back first.
            if (cycle > 0 && tap == 0) {
                for (int i = 0; i < 10; ++i) EXPECT_FLOAT_EQ(person(i)->transform().position().x, 0) << i;
            }
            // The three drawn play, and walk off while they do.
            for (auto it = played.end() - 3; it != played.end(); ++it) {
                EXPECT_TRUE(person(*it)->GetComponent<platform::Animation>()->isPlaying());
                person(*it)->transform().Translate({0.5f, 0, 0});
            }
        }
        // Nine different numbers out of nine entries: nobody played twice in the cycle.
        EXPECT_EQ(std::set<int>(played.begin(), played.end()).size(), 9u);
        EXPECT_TRUE(std::all_of(played.begin(), played.end(), [](int p) { return p >= 0 && p < 10; }));
    }
}

// With four people a second draw of three can't find enough new ones. Six taps must still return,
// with no more than four entries in the list and the word spoken.
TEST_F(ViRereza, FewerThanTenPeopleDoNotHangTheCycle) {
    Object* page = Page(13, 4);
    Frames(2);
    for (int i = 0; i < 6; ++i) TapValue(13, "Boy");
    const auto& played = Script(page).Get<std::vector<int>>("randomList");
    EXPECT_LE(played.size(), 4u);
    EXPECT_EQ(Talking(), Clip("a_Boy"));
}

TEST_F(ViRereza, TheSkyAndItsMaskAlwaysTakeOneNewColour) {
    Object* page = Page(13);
    Frames(2);
    auto* sky = page->Find("Background")->GetComponent<platform::SpriteRenderer>();
    auto* mask = page->Find("Mask")->GetComponent<platform::SpriteRenderer>();
    // The old colour is read anew for each tap, so only a repeat straight after itself fails. The
    // mask has to match the sky each time, which one draw for both gives and two separate draws
    // would not.
    for (int i = 0; i < 30; ++i) {
        const platform::Color before = sky->color;
        TapValue(13, "Sun");
        EXPECT_NE(sky->color, before);
        EXPECT_EQ(mask->color, sky->color);
    }
}

TEST_F(ViRereza, VelmoriUnderTheFinishedCastleOnlySpeaks) {
    Object* page = Page(14);
    Frames(2);
    platform::Animator& castle = AnimatorOf(page, "CastleAnimation");
    // CastleAnim2 is the state that makes Velmori only speak. Back in Idle, the same tap triggers
    // both the castle and Velmori.
    castle.Play("CastleAnim2");
    Frames(1);
    TapValue(14, "Velmori");
    EXPECT_EQ(Talking(), Clip("a_Velmori"));
    EXPECT_FALSE(castle.IsTriggerSet("IsPlay"));
    EXPECT_FALSE(AnimatorOf(page, "Velmori").IsTriggerSet("IsPlay"));
    castle.Play("Idle");
    Frames(1);
    TapValue(14, "Velmori");
    EXPECT_TRUE(castle.IsTriggerSet("IsPlay") && AnimatorOf(page, "Velmori").IsTriggerSet("IsPlay"));
}

TEST_F(ViRereza, EveryFishTapChangesThatFish) {
    Object* page = Page(16);
    Frames(2);
    for (int round = 0; round < 5; ++round)
        for (int i = 1; i <= 6; ++i) {
            const std::string fish = "Fish" + std::to_string(i);
            auto* renderer = page->Find(fish)->GetComponent<platform::SpriteRenderer>();
            const auto before = renderer->sprite;
            TapValue(16, fish);
            EXPECT_NE(renderer->sprite, before) << fish;
            // The page fills each list with three sprites, so begin() + 3 is used as the end of
            // the search. The fish must show one of its own three, and the check above makes it
            // differ from the one before.
            const auto& list = Script(page).Get<std::vector<std::shared_ptr<platform::Sprite>>>(fish);
            EXPECT_NE(std::find(list.begin(), list.begin() + 3, renderer->sprite), list.begin() + 3);
        }
}

TEST_F(ViRereza, EffectCopiesStandAtTheirTemplatesPlaceAndGoWithThePage) {
    Object* page = Page(12);
    Frames(2);
    auto effects = [] {
        int n = 0;
        for (Object* o : platform::AllObjects(true)) n += o->name() == "Effect";
        return n;
    };
    for (int i = 0; i < 3; ++i) TapValue(12, "Tree");
    // Six copies after three taps means two for each tap.
    EXPECT_EQ(effects(), 6);
    // Found through the page, so the copies are its children; that is what makes them go when the
    // page is destroyed. Destroying takes effect with the next frame, hence the frame before the
    // last count.
    Object* copy = page->Find("Effect");
    ASSERT_TRUE(copy);
    EXPECT_FLOAT_EQ(copy->transform().position().x, 1.5f);
    EXPECT_FLOAT_EQ(copy->transform().position().y, 2.5f);
    Object::Destroy(page);
    Frames(1);
    EXPECT_EQ(effects(), 0);
}

TEST_F(ViRereza, AMissingWordPictureOrAnimatorStopsQuietly) {
    // A word list too short for the row, and a whale without an animator.
    Object* page = Page(5);
    Frames(2);
    // Leaves words 0 and 1 only. A row that points past the end loses its picture but still has
    // its word spoken.
    Script(page).Get<std::vector<std::shared_ptr<platform::Sprite>>>("WordsList").resize(2);
    TapValue(5, "Boy");    // word 0: still shown
    TapValue(5, "Orjoha"); // word 3: beyond the list
    EXPECT_EQ(Pictures().size(), 1u);
    EXPECT_EQ(Talking(), Clip("a_Ourjo7a"));
    // Only the animator goes; collider and marker stay, so the tap still hits the whale. Its
    // reaction has to stop before it speaks or moves IsPlaying on from 0.
    Object::Destroy(page->Find("Whale")->GetComponent<platform::Animator>());
    Frames(1);
    Quiet();
    TapValue(5, "Whale");
    EXPECT_EQ(Talking(), nullptr);
    EXPECT_EQ(Script(page).Get<int>("IsPlaying"), 0);
}

// ---- the wandering movers ----

TEST_F(ViRereza, MoversDrawTheirTargetAndSpeedWithinTheirOwnRanges) {
    struct Case {
        std::string type;
        float radius, minSpeed, maxSpeed;
    };
    for (const Case& c :
         {Case{"Legacy.ViRereza.BubblesMovment", 4, 0.1f, 0.2f}, Case{"Legacy.ViRereza.FishesMove", 1, 0.09f, 0.16f}}) {
        SCOPED_TRACE(c.type);
        // Forty movers of each type, since one draw could fall inside the range by luck.
        for (int i = 0; i < 40; ++i) {
            Object* o = Build(
                {{{"name", "Mover"}, {"transform", {{"position", {1, 2, 5}}}}, {"components", {{{"type", c.type}}}}}});
            // The target and speed are drawn once the mover runs, so they can be read only after a
            // frame.
            Frames(1);
            auto* m = o->GetComponent<Legacy::ViRereza::Wander>();
            EXPECT_GE(m->Speed, c.minSpeed);
            EXPECT_LE(m->Speed, c.maxSpeed);
            // The distance is measured from the mover's start at (1, 2), not from the origin; the
            // small allowance covers float rounding.
            EXPECT_LE(std::hypot(m->TargetPos.x - 1, m->TargetPos.y - 2), c.radius + 1e-4);
            Object::Destroy(o);
        }
    }
}

TEST_F(ViRereza, ABubbleDriftsSlowingDownAtZZeroAndPicksANewTargetWhenNear) {
    Object* o = Build({{{"name", "Bubble"},
                        {"transform", {{"position", {0, 0, 5}}}},
                        {"components", {{{"type", "Legacy.ViRereza.BubblesMovment"}}}}}});
    Frames(1);
    auto* m = o->GetComponent<Legacy::ViRereza::Wander>();
    // A target 0.4 away: a new target in the same frame, no move.
    o->transform().SetPosition({0, 0, 5});
    m->TargetPos = {0.4f, 0};
    Frames(1);
    // The z of 5 proves that no step was taken, because a step would have put it at 0.
    EXPECT_EQ(o->transform().position(), (Vector3{0, 0, 5}));
    EXPECT_NE(m->TargetPos, (platform::Vector2{0.4f, 0}));
    // A target 3 away: the step is Speed x frame time of the way, at z 0.
    m->TargetPos = {3, 0};
    // Replaces the drawn speed so that the step can be worked out exactly.
    m->Speed = 0.15f;
    Frames(1, 0.1f);
    // The step is a share of the way left: 0.15 x 0.1 s = 0.015 of 3, which is 0.045. The next
    // step towards the same target would take 0.015 of 2.955, about 0.0443, so the bubble slows as
    // it gets nearer.
    EXPECT_NEAR(o->transform().position().x, 3 * 0.015f, 1e-4);
    EXPECT_FLOAT_EQ(o->transform().position().z, 0);
    const float first = o->transform().position().x;
    for (int i = 0; i < 200; ++i) Frames(1, 0.1f);
    const float later = o->transform().position().x;
    Frames(1, 0.1f);
    EXPECT_LT(o->transform().position().x - later, first);
    EXPECT_LE(o->transform().position().x, 3);
}
