// The RazeriDOviz scenes on pages built from their own tables: every marked value of every scene
// reacts as its row says (and values without a row end early), then the scenes' own mechanics:
// the shared wall counter, the numbers card and the masks, the dust hold, the glass and wall
// order, the phone swaps, the picture drum and its shuffles, the fall, the hat's double lift
// with its spawned effects, the clock chain, the cards, the notes and the speed-up.
#include "LegacyTestSupport.h"

#include "app/players/legacy/RazeriDOviz.h"
#include "platform/anim/ParticleEmitter.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

#include <algorithm>
#include <numeric>

using namespace legacytest;
using Legacy::FieldKind;
using Legacy::SceneTable;
using platform::Object;
using platform::Vector3;
using json = nlohmann::json;

namespace {

// Scenes are numbered from 1 while the tables are indexed from 0, so TableOf(7) reads index 6. A
// number outside the range throws from at(), and that includes 0, which wraps to a huge index.
const SceneTable& TableOf(int scene) { return *Legacy::RazeriDOviz::SceneTables().at(static_cast<size_t>(scene - 1)); }

// A test builds a page, taps it and reads back animators, sprites and clips. Names tie the steps
// together: the constructor serves the assets, Page refers to them by the same names, and the
// helpers find objects by the "F_" and "Grand" names Page hands out. A thing's place in the grid
// is its index in the scene's table, so one number gives both its object and its tap position.
class RazeriDOviz : public LegacyTest {
protected:
    // Serves the controllers, the word picture and the effect under the names that Page writes
    // into its asset references, so they are registered before a test builds its first page.
    RazeriDOviz() {
        Serve("Anim", Controller());
        Serve("Switch", Switch());
        WordTemplate();
        // The position (3, 4) differs from the grid spots, so the hat test can tell that the
        // effect stands where its template does. Emission ends after 0.5 s and a particle lives
        // 0.5 s, so the effect has died out about 1 s after it starts, well before that test looks
        // again at 2 s.
        json effect = {{"format", "velmoro-prefab/1"},
                       {"objects",
                        {{{"name", "Effect"},
                          {"transform", {{"position", {3, 4, 0}}}},
                          {"components",
                           {{{"type", "platform.ParticleEmitter"},
                             {"fields", {{"looping", false}, {"duration", 0.5}, {"startLifetime", 0.5}}}}}}}}}};
        std::string error;
        auto prefab = platform::Prefab::FromJson(effect, "Effect", error);
        // EXPECT is used because the ASSERT macros return from the function, which a constructor
        // does not allow. After a failure here the setup goes on.
        EXPECT_TRUE(prefab) << error;
        Serve("Effect", prefab);
    }

    // Triggers Play, PlayBack, Hat and IsPlay move Idle to Played (PlayBack back), a bool "Num";
    // a second layer for the lifts; further named states are reached with Animator::Play.
    static std::shared_ptr<platform::AnimatorController> Controller() {
        // Play, Hat and IsPlay lead to the same Played state, so a test sees that a row fired its
        // animator without telling the triggers apart.
        json states = json::array({{{"name", "Idle"}}, {{"name", "Played"}}});
        // These states have no transitions in or out. A test enters one directly, and a trigger
        // set meanwhile does not move the animator away.
        for (const char* s : {"Apple 0", "Apple", "IceCream", "Scale 9", "elephant_anim", "scale_23_cliked", "20hat"})
            states.push_back({{"name", s}});
        // Without exit time and with a duration of 0 the move is complete as soon as the animator
        // handles the trigger, so a test can read the new state one frame later and never meets a
        // blend.
        auto to = [](const char* from, const char* target, const char* p) {
            return json{{"from", from},
                        {"to", target},
                        {"conditions", {{{"parameter", p}, {"mode", "If"}}}},
                        {"hasExitTime", false},
                        {"duration", 0}};
        };
        // Num drives no transition, so the cards test reads the parameter itself. Layer 1, Lift,
        // has a single state because the tests look only at its weight.
        json doc = {{"name", "Anim"},
                    {"parameters",
                     {{{"name", "Play"}, {"type", "Trigger"}},
                      {{"name", "PlayBack"}, {"type", "Trigger"}},
                      {{"name", "Hat"}, {"type", "Trigger"}},
                      {{"name", "IsPlay"}, {"type", "Trigger"}},
                      {{"name", "Num"}, {"type", "Bool"}}}},
                    {"layers",
                     {{{"name", "Base"},
                       {"states", states},
                       {"transitions",
                        {to("Idle", "Played", "Play"), to("Idle", "Played", "Hat"), to("Idle", "Played", "IsPlay"),
                         to("Played", "Idle", "PlayBack")}}},
                      {{"name", "Lift"}, {"states", {{{"name", "Up"}}}}}}}};
        std::string error;
        auto c = platform::AnimatorController::FromJson(doc, error);
        EXPECT_TRUE(c) << error;
        return c;
    }

    // The light's: a bool "Play", and "IsPlay" to play its tune.
    static std::shared_ptr<platform::AnimatorController> Switch() {
        // Play is a bool here and a trigger in the other controller, which is why the light needs
        // its own. No transition listens to Play, so toggling the light leaves it in Idle and a
        // later move to Played can only come from IsPlay.
        json doc = {{"name", "Switch"},
                    {"parameters", {{{"name", "Play"}, {"type", "Bool"}}, {{"name", "IsPlay"}, {"type", "Trigger"}}}},
                    {"layers",
                     {{{"name", "Base"},
                       {"states", {{{"name", "Idle"}}, {{"name", "Played"}}}},
                       {"transitions",
                        {{{"from", "Idle"},
                          {"to", "Played"},
                          {"conditions", {{{"parameter", "IsPlay"}, {"mode", "If"}}}},
                          {"hasExitTime", false},
                          {"duration", 0}}}}}}}};
        std::string error;
        auto c = platform::AnimatorController::FromJson(doc, error);
        EXPECT_TRUE(c) << error;
        return c;
    }

    // Takes the component list by value and appends an animator to that copy, so a caller can pass
    // a literal list or nothing at all.
    static json Animated(json components = json::array(), const std::string& controller = "Anim") {
        components.push_back({{"type", "platform.Animator"}, {"fields", {{"controller", AssetRef(controller)}}}});
        return components;
    }

    // Where the i-th marked thing stands: a grid of four columns from the top left.
    static Vector3 Spot(int i) {
        // The remainder gives the column and the quotient the row: i = 6 is column 2 of row 1, at
        // x = 0.7 and y = 2.6. With colliders one unit wide, the step of 1.4 leaves a gap of 0.4,
        // so a tap on a centre meets one thing only. A table of 24 values fills six rows, the
        // lowest at y = -3.
        return {-2.1f + 1.4f * static_cast<float>(i % 4), 4.0f - 1.4f * static_cast<float>(i / 4), 0};
    }

    // A page of scene n: every value of the scene's enum as a marked thing (held by a parent and
    // a grandparent with their own animators), every data field with its word, sprite and
    // effect, and every other field pointing at an object of its own off the grid.
    Object* Page(int n, const std::vector<std::string>& extraThings = {}) {
        // Works in three passes: one entry in "fields" for each data field, then the marked things
        // in table order, then the root that carries the scene script. Entries in extraThings come
        // after the table's values, so they take the next free spots without moving the others.
        const SceneTable& t = TableOf(n);
        // The template that rows float when they speak; WordPictures counts its copies.
        json fields = {{"shootData", {{"TextTemplate", AssetRef("WordPicture")}}}};
        json children = json::array();
        // Adds a helper object far to the right of the grid. The x follows from how many children
        // exist already, 50 for the first, 53 for the next, so no two share a place and a tap on
        // the grid does not reach them.
        auto off = [&](const std::string& name, json components, json kids = json::array()) {
            children.push_back({{"name", name},
                                {"transform", {{"position", {50 + 3 * static_cast<int>(children.size()), 0, 0}}}},
                                {"components", components},
                                {"children", kids}});
        };
        for (const auto& f : t.fields) {
            const std::string& name = f.name;
            // The prefix keeps a field's object apart from a marked thing of the same name and
            // lets a test find it from the field name alone.
            const std::string own = "F_" + name;
            switch (f.kind) {
            case FieldKind::Tapping:
                // The clip name carries the field name, so Spoken() returning "a_Carrot" shows
                // that the data field Carrot was used. The sfx gets another prefix so that it
                // cannot be mistaken for the word.
                fields[name] = {{"sprite", AssetRef("w_" + name)},
                                {"audioClip", AssetRef("a_" + name)},
                                {"sfx", AssetRef("b_" + name)}};
                break;
            case FieldKind::Animator:
                off(own, Animated());
                // The suffix makes the reference point at the component, where the Object case
                // refers to the whole object.
                fields[name] = Ref(own + ":platform.Animator");
                break;
            case FieldKind::Object:
                // A rate of 0 keeps the emitter silent until a scene raises it, as the dust test
                // checks. The renderer is there for scenes that change the object's layering.
                off(own, {{{"type", "platform.SpriteRenderer"}},
                          {{"type", "platform.ParticleEmitter"}, {"fields", {{"rateOverTime", 0}}}}});
                fields[name] = Ref(own);
                break;
            case FieldKind::SpriteRenderer:
                // Starts fully transparent, so a fade-in shows up as an alpha above 0.
                off(own, {{{"type", "platform.SpriteRenderer"}, {"fields", {{"color", {1, 1, 1, 0}}}}}});
                fields[name] = Ref(own + ":platform.SpriteRenderer");
                break;
            case FieldKind::Objects: {
                json list = json::array();
                for (int i = 0; i < (name == "Coloms" ? 3 : 3); ++i) {
                    // Items are numbered from 0 after the field name, as in F_drawnAnimals1, so a
                    // test can address one entry of the list.
                    const std::string item = own + std::to_string(i);
                    json kids = json::array();
                    // Only the drum's columns get children: four slots each, one for each picture.
                    if (name == "Coloms")
                        for (int slot = 0; slot < 4; ++slot) kids.push_back(DrumSlot(i, slot));
                    off(item, Animated(), kids);
                    list.push_back(Ref(item));
                }
                fields[name] = list;
                break;
            }
            case FieldKind::Sprite: fields[name] = AssetRef("s_" + name); break;
            case FieldKind::Sprites:
            case FieldKind::Clips: {
                json list = json::array();
                // Five entries, and tests count on that number: the dust test's five frames come
                // from it, and the notes test uses 9 as an index past the end. The index in the
                // name tells which entry a scene picked.
                for (int i = 0; i < 5; ++i) list.push_back(AssetRef(name + std::to_string(i)));
                fields[name] = list;
                break;
            }
            case FieldKind::Template: fields[name] = AssetRef("Effect"); break;
            // Other kinds get no entry, so the script keeps its own starting value for them.
            default: break;
            }
        }
        std::vector<std::string> things = t.values;
        // An extra thing's index is the table's size plus its place in extraThings, which is how
        // the numbers test finds its second card.
        things.insert(things.end(), extraThings.begin(), extraThings.end());
        for (size_t i = 0; i < things.size(); ++i) {
            const std::string& v = things[i];
            const Vector3 p = Spot(static_cast<int>(i));
            // The note is named "1" because its scene reads the clip index from the object's name.
            // Extras get "#" and their index, which keeps them distinct from the table's own
            // thing. The body is kinematic so that nothing drops before a scene lets it fall.
            json thing = {
                {"name", v == "Note" ? "1" : v + (i >= t.values.size() ? "#" + std::to_string(i) : "")},
                {"components",
                 Animated({{{"type", "platform.BoxCollider2D"}, {"fields", {{"size", {1, 1}}}}},
                           {{"type", "platform.Rigidbody2D"}, {"fields", {{"bodyType", "Kinematic"}}}},
                           {{"type", "platform.SpriteRenderer"}, {"fields", {{"sprite", AssetRef("thing_" + v)}}}},
                           {{"type", t.marker}, {"fields", {{"Object", v}}}}},
                          v == "Light" ? "Switch" : "Anim")},
                {"children",
                 {{{"name", "Face"},
                   {"components",
                    {{{"type", "platform.SpriteRenderer"}, {"fields", {{"sprite", AssetRef("face")}}}}}}}}}};
            // Only the outermost object has an offset; Parent and the thing sit at its origin, so
            // the thing's world position is exactly Spot(i). Both holders carry animators because
            // some rows act on a holder, as the hat does on its grandparent. Thing() relies on
            // this nesting.
            children.push_back(
                {{"name", "Grand" + std::to_string(i)},
                 {"transform", {{"position", {p.x, p.y, 0}}}},
                 {"components", Animated()},
                 {"children", {{{"name", "Parent"}, {"components", Animated()}, {"children", json::array({thing})}}}}});
        }
        return Build(
            {{{"name", "Page"}, {"components", {{{"type", t.script}, {"fields", fields}}}}, {"children", children}}});
    }

    // A drum slot: the slot holds a holder (turned a little), the holder a marked picture.
    json DrumSlot(int column, int slot) {
        // The tag is column then slot, so "0_2" is the third slot of the first column. Each holder
        // is turned by a quarter more than the one before, 0, 90, 180 and 270 degrees, which gives
        // every position a rotation of its own to check. The marker's Object is the picture's
        // number, equal to its slot at the start.
        const std::string tag = std::to_string(column) + "_" + std::to_string(slot);
        json picture = {{"name", "Pic" + tag},
                        {"components",
                         {{{"type", "platform.SpriteRenderer"}},
                          {{"type", "Legacy.RazeriDOviz.IKnow_Obj_Scenc_06"}, {"fields", {{"Object", slot}}}}}}};
        json holder = {{"name", "Holder" + tag},
                       {"transform", {{"rotation", {0, 0, 90 * slot}}}},
                       {"children", json::array({picture})}};
        return {{"name", "Slot" + tag}, {"children", json::array({holder})}};
    }

    // Value gives the name's index in the table, the same index Page used to place the thing.
    // Spelling and case must match the table.
    Vector3 SpotOf(int scene, const std::string& value) { return Spot(TableOf(scene).Value(value)); }
    void TapValue(int scene, const std::string& value) { Tap(SpotOf(scene, value)); }

    // Walks from the grid holder through Parent to the thing itself. It goes by child position, so
    // it still works after a test renames the thing. The index must be one the page placed,
    // because the result of Find is used at once.
    Object* Thing(Object* page, int index) { return page->Find("Grand" + std::to_string(index))->Child(0)->Child(0); }
    Object* ThingOf(Object* page, int scene, const std::string& value) {
        return Thing(page, TableOf(scene).Value(value));
    }
    platform::Animator& Anim(Object* o) { return *o->GetComponent<platform::Animator>(); }
    // Fits fields of the Animator kind; the objects made for the Object and SpriteRenderer kinds
    // carry no animator to return.
    platform::Animator& Field(Object* page, const std::string& name) { return Anim(page->Find("F_" + name)); }

    // Clears the last word, so that a later check cannot pass on a clip left by an earlier tap.
    static void Quiet() {
        if (auto& source = Legacy::SoundManager::Instance()->TalkingSource) source->clip = nullptr;
    }
    // Returns the name of the clip last set on the talking source, whether or not it is still
    // playing, and an empty string when there is no source or no clip.
    std::string Spoken() {
        auto* sound = Legacy::SoundManager::Instance();
        return sound->TalkingSource && sound->TalkingSource->clip ? sound->TalkingSource->clip->name : "";
    }
    static int WordPictures() {
        int n = 0;
        for (Object* o : platform::AllObjects(false))
            if (o->name() == "WordPicture") ++n;
        return n;
    }
    // An effect already marked as destroyed can still be listed, so it is left out of the count.
    static int Effects() {
        int n = 0;
        for (Object* o : platform::AllObjects(true))
            if (o->name() == "Effect" && !o->IsDestroyed()) ++n;
        return n;
    }
};

} // namespace

// Every value of every scene: a row that speaks says its data field's word and floats a picture;
// a row that ends the frame says nothing; a value without a row does nothing at all.
TEST_F(RazeriDOviz, EveryMarkedValueOfEverySceneReactsAsItsRowSays) {
    // Stops the test unless the count matches the loop's bound: with fewer tables TableOf would
    // throw, with more the last ones would go untested.
    ASSERT_EQ(Legacy::RazeriDOviz::SceneTables().size(), 23u);
    for (int n = 1; n <= 23; ++n) {
        const SceneTable& t = TableOf(n);
        Object* page = Page(n);
        ASSERT_TRUE(page) << t.script;
        Frames(2);
        for (size_t v = 0; v < t.values.size(); ++v) {
            const std::string& value = t.values[v];
            SCOPED_TRACE(t.script + " " + value);
            Quiet();
            // Pictures from earlier taps may still be afloat, so the checks compare with the count
            // just before this tap.
            const int before = WordPictures();
            Tap(Spot(static_cast<int>(v)));
            // Rows are keyed by the value's index, the same number as its spot in the grid.
            auto row = t.rows.find(static_cast<int>(v));
            if (row == t.rows.end() || row->second.endsFrame) {
                EXPECT_EQ(WordPictures(), before);
                // rfind with position 0 returns 0 only if the text starts with "a_". Silence
                // passes, and so does a clip that is not a field's word.
                EXPECT_NE(Spoken().rfind("a_", 0), 0u) << Spoken();
                continue;
            }
            EXPECT_EQ(WordPictures(), before + 1);
            // The word depends on how often the column has turned, not on the row's data field, so
            // any of the drum's four words is accepted.
            if (n == 6) {
                // The drum says the picture that comes to the front.
                const std::vector<std::string> drum = {"a_Carrot", "a_Bus", "a_Sandwish", "a_Worm"};
                EXPECT_NE(std::find(drum.begin(), drum.end(), Spoken()), drum.end()) << Spoken();
            } else {
                // The data field's name may differ from the value's: tapping Apple says
                // "a_Apples".
                EXPECT_EQ(Spoken(), "a_" + row->second.data);
            }
        }
        // The next page puts its things on the same grid, so this one has to be gone, after a
        // frame, before the next is tapped.
        Object::Destroy(page);
        Frames(1);
    }
}

// Looks types, fields and methods up by their text names, as page data and SendMessage do, so a
// renamed member fails here first.
TEST_F(RazeriDOviz, TypesMarkersAndMethodsGoByTheirOwnNames) {
    const auto* s01 = platform::TypeRegistry::Find("Legacy.RazeriDOviz.IKnow_Scenc_01");
    ASSERT_TRUE(s01);
    EXPECT_TRUE(s01->Field("wallcount") && s01->Field("myAnimation") && s01->Field("temp") &&
                s01->Method("GuitarAnim"));
    EXPECT_TRUE(platform::TypeRegistry::Find("Legacy.RazeriDOviz.IKnow_Obj_Scenc_23"));
    const auto* s21 = platform::TypeRegistry::Find("Legacy.RazeriDOviz.IKnow_Scenc_21");
    ASSERT_TRUE(s21);
    EXPECT_TRUE(s21->Method("Ma3lomat"));
    // Values read by a name of their own.
    EXPECT_TRUE(platform::TypeRegistry::Find("Legacy.RazeriDOviz.IKnow_Scenc_02")->Field("Papers"));
    EXPECT_TRUE(platform::TypeRegistry::Find("Legacy.RazeriDOviz.IKnow_Scenc_17")->Field("Theater"));
    EXPECT_EQ(TableOf(7).values.size(), 24u);
    // The spelling belongs to the table; lookups by name depend on it as it stands.
    EXPECT_EQ(TableOf(14).values[1], "Elelphant");
}

// The count belongs to the page, not to each animal: Dog, Dog, Cat, Cat, Monky, Monky run it from
// 1 to 6. Papers comes first and does not advance it.
TEST_F(RazeriDOviz, TheWallCounterIsSharedAndEachAnimalDrawsAtItsOwnCount) {
    Object* page = Page(1);
    Frames(2);
    auto drawn = [&](int i) { return StateOf(Anim(page->Find("F_drawnAnimals" + std::to_string(i)))); };
    TapValue(1, "Papers");
    EXPECT_EQ(drawn(0), "Played");
    // The increment below checks for one more picture and also stores the new total, against which
    // the silent second tap is compared.
    int pictures = WordPictures();
    TapValue(1, "Dog");
    EXPECT_EQ(WordPictures(), ++pictures);
    TapValue(1, "Dog"); // count 2: the dog's drawing, silently
    EXPECT_EQ(WordPictures(), pictures);
    EXPECT_EQ(drawn(1), "Played");
    TapValue(1, "Cat");
    TapValue(1, "Cat"); // count 4: the cat's
    EXPECT_EQ(drawn(2), "Played");
    TapValue(1, "Monky");
    TapValue(1, "Monky"); // count 6: every drawing goes back
    // All three were in Played, and only PlayBack leads from there to Idle, so this shows that
    // every drawing was sent back.
    EXPECT_EQ(drawn(0), "Idle");
    EXPECT_EQ(drawn(1), "Idle");
    EXPECT_EQ(drawn(2), "Idle");

    // Showing the page again clears the count: Cat then Dog give 1 and 2, so the dog draws.
    page->SetActive(false);
    Frames(1);
    page->SetActive(true);
    Frames(1);
    TapValue(1, "Cat");
    // The cat has taken count 1 without drawing the dog, so the Played state below must come from
    // the dog's own tap at count 2.
    EXPECT_EQ(drawn(1), "Idle");
    TapValue(1, "Dog");
    EXPECT_EQ(drawn(1), "Played");
}

// The light's bool and the weight of layer 1 on Ma3looma move together: 1 after the first tap, 0
// after the second.
TEST_F(RazeriDOviz, TheLightTogglesAndGuitarAnswersByName) {
    Object* page = Page(1);
    Frames(2);
    auto& light = Anim(ThingOf(page, 1, "Light"));
    TapValue(1, "Light");
    EXPECT_TRUE(light.GetBool("Play"));
    EXPECT_FLOAT_EQ(Field(page, "Ma3looma").GetLayerWeight(1), 1);
    TapValue(1, "Light");
    EXPECT_FALSE(light.GetBool("Play"));
    EXPECT_FLOAT_EQ(Field(page, "Ma3looma").GetLayerWeight(1), 0);
    // The page is new and only the light was tapped, so a total of zero means that neither tap
    // floated a picture.
    EXPECT_EQ(WordPictures(), 0);

    page->SendMessage("GuitarAnim"); // on the current animator, the light's
    Frames(1);
    EXPECT_EQ(StateOf(light), "Played");
}

// One card at a time is open: a second tap on the same card closes it, and a tap on another closes
// the open one while opening its own.
TEST_F(RazeriDOviz, NumbersCardsOpenCloseAndHandOver) {
    Object* page = Page(2, {"Numbers"});
    Frames(2);
    auto& first = Anim(ThingOf(page, 2, "Numbers"));
    // The extra card follows the table's values, so its index equals their count.
    auto& second = Anim(Thing(page, static_cast<int>(TableOf(2).values.size())));
    const Vector3 secondAt = Spot(static_cast<int>(TableOf(2).values.size()));
    TapValue(2, "Numbers");
    EXPECT_EQ(StateOf(first), "Played");
    TapValue(2, "Numbers");
    EXPECT_EQ(StateOf(first), "Idle");
    // Opens the first card again, so the tap on the second has something to close.
    TapValue(2, "Numbers");
    Tap(secondAt);
    EXPECT_EQ(StateOf(first), "Idle");
    EXPECT_EQ(StateOf(second), "Played");
}

TEST_F(RazeriDOviz, MasksAndTheAppleRespectTheirStates) {
    Object* page = Page(2);
    Frames(2);
    auto& mask = Anim(ThingOf(page, 2, "Mask"));
    // The trigger is set on the animator itself to bring the mask to Played without a tap; the tap
    // that follows then has to send it back.
    mask.SetTrigger("Play");
    Frames(1);
    TapValue(2, "Mask");
    EXPECT_EQ(StateOf(mask), "Idle");
    // No transition leads to IceCream, so the state is entered directly. The tap must leave the
    // mask there.
    mask.Play("IceCream");
    Frames(1);
    TapValue(2, "Mask");
    EXPECT_EQ(StateOf(mask), "IceCream");

    // In "Apple 0" the apple only takes its layering and speaks.
    auto& apple = Anim(ThingOf(page, 2, "Apple"));
    apple.Play("Apple 0");
    Frames(1);
    TapValue(2, "Apple");
    EXPECT_EQ(StateOf(apple), "Apple 0");
    EXPECT_EQ(page->Find("F_apple")->GetComponent<platform::SpriteRenderer>()->sortingOrder, 20);
    EXPECT_EQ(page->Find("F_Colora")->GetComponent<platform::SpriteRenderer>()->sortingOrder, 5);
    EXPECT_EQ(Spoken(), "a_Apples");
}

// The hold is followed in three stretches: it rises to a count of 50, falls while the press goes
// on, and rests at 0. A single press lasts through all of them, so the fall does not come from
// letting go.
TEST_F(RazeriDOviz, HoldingPlaysTheDustOnceThenItDiesDownWhileStillHeld) {
    Object* page = Page(3);
    Frames(2);
    // The script is reached through its base class and its fields by name, so the test needs no
    // concrete scene type.
    auto* script = page->GetComponent<Legacy::SceneScript>();
    auto* emitter = page->Find("F_dust")->GetComponent<platform::ParticleEmitter>();
    auto* body = page->Find("F_ma3lomaBody")->GetComponent<platform::SpriteRenderer>();
    auto* apple = page->Find("F_appleSpriteRender")->GetComponent<platform::SpriteRenderer>();
    Press({0, -4.5f, 0}); // on nothing: only the hold counts
    // Five pictures: (5 - 1) / 0.8 = 5 held frames use them up.
    Frames(4);
    EXPECT_EQ(script->Get<int>("dustcount"), 50);
    EXPECT_FLOAT_EQ(emitter->rateOverTime, 50);
    EXPECT_EQ(body->sprite, SpriteNamed("ma3lomaBodySprites1"));
    EXPECT_EQ(page->Find("F_dustSpriteRender")->GetComponent<platform::SpriteRenderer>()->sprite,
              SpriteNamed("dustSprite4"));
    // The page gave this renderer an alpha of 0, so a value above 0 means that the fade has begun.
    EXPECT_GT(apple->color.a, 0);
    EXPECT_LE(apple->color.a, 1);
    EXPECT_EQ(StateOf(Field(page, "air1")), "Played");
    Frames(3);
    // From 50 to 44 in three frames is 2 a frame. At that pace the remaining 44 take 22 frames, so
    // the 30 below are enough to reach 0 and also show that the count stops there.
    EXPECT_EQ(script->Get<int>("dustcount"), 44);
    Frames(30);
    EXPECT_EQ(script->Get<int>("dustcount"), 0);
    EXPECT_EQ(body->sprite, SpriteNamed("ma3lomaBodySprites0"));
    Release({0, -4.5f, 0});
    // Held long, the apple never shows more than opaque.
    Object* again = Page(3);
    Object::Destroy(page);
    Frames(1);
    Press({0, -4.5f, 0});
    // 200 frames of 0.2 s are 40 s of holding, long enough for an alpha without an upper limit to
    // pass 1.
    Frames(200, 0.2f);
    EXPECT_LE(again->Find("F_appleSpriteRender")->GetComponent<platform::SpriteRenderer>()->color.a, 1);
}

// The scene remembers which of the two was tapped first. Once Glass has come first, neither Wall
// nor a further Glass starts anything on that page.
TEST_F(RazeriDOviz, GlassBeforeWallStartsNeitherWallBeforeGlassStartsBoth) {
    Object* page = Page(4);
    Frames(2);
    TapValue(4, "Glass");
    TapValue(4, "Wall");
    TapValue(4, "Glass");
    EXPECT_EQ(StateOf(Field(page, "glass")), "Idle");
    EXPECT_EQ(StateOf(Field(page, "dragon")), "Idle");
    // The remembered order belongs to the page, so the other order needs a new one.
    Object::Destroy(page);
    Frames(1);
    page = Page(4);
    Frames(2);
    TapValue(4, "Wall");
    // Wall starts the glass animator, and only the Glass tap after it starts the dragon.
    EXPECT_EQ(StateOf(Field(page, "glass")), "Played");
    TapValue(4, "Glass");
    EXPECT_EQ(StateOf(Field(page, "dragon")), "Played");
}

TEST_F(RazeriDOviz, PhonesSwapFacesAndHideAgainOnShowing) {
    // "phone" is the value to tap and "other" is the field of the face that takes turns with
    // mrForgetFaceMobile.
    struct Case {
        int scene;
        const char* phone;
        const char* other;
    };
    for (const Case c : {Case{5, "Mobile", "catFaceMobile"}, Case{13, "Mobile", "catFaceMobile"},
                         Case{20, "Phone", "humburgerMobile"}}) {
        SCOPED_TRACE(c.scene);
        Object* page = Page(c.scene);
        Frames(2);
        auto shown = [&](const std::string& f) { return page->Find("F_" + f)->activeSelf(); };
        // Page builds these objects active, so finding them hidden shows that the scene hid them
        // when it was shown.
        EXPECT_FALSE(shown("mobile"));
        EXPECT_FALSE(shown("Bubble"));
        // Scene 20 spells the value with a small f, and the lookup needs the exact name.
        TapValue(c.scene, c.scene == 5 || c.scene == 13 ? "MrForget" : "Mrforget");
        EXPECT_TRUE(shown("mobile"));
        TapValue(c.scene, c.phone); // the face was shown: it goes
        EXPECT_FALSE(shown("mrForgetFaceMobile"));
        EXPECT_TRUE(shown(c.other));
        EXPECT_FALSE(shown("Bubble"));
        TapValue(c.scene, c.phone);
        EXPECT_TRUE(shown("mrForgetFaceMobile"));
        EXPECT_FALSE(shown(c.other));
        EXPECT_TRUE(shown("Bubble"));
        // Scene 5 answers by hiding the large face, the other two by playing Scale.
        if (c.scene == 5) {
            EXPECT_FALSE(shown("mrForgetFace"));
        } else {
            EXPECT_EQ(StateOf(Field(page, "Scale")), "Played");
        }
        page->SetActive(false);
        Frames(1);
        page->SetActive(true);
        // Read straight after SetActive(true) with no frame between, so the hiding has to happen
        // as part of being shown and not in a later update.
        EXPECT_FALSE(shown("mobile"));
        EXPECT_FALSE(shown("Bubble"));
        Object::Destroy(page);
        Frames(1);
    }
}

// Repeats the shuffle step by step with a second generator on the same seed. The lists agree only
// if the scene's version draws the same ranges in the same order and nothing else uses its
// generator in between.
TEST_F(RazeriDOviz, ShuffleDrawsFromTheEndWithItsOwnGenerator) {
    Legacy::RazeriDOviz::ExtensionList::Seed(11);
    std::vector<int> list(7);
    std::iota(list.begin(), list.end(), 0);
    Legacy::RazeriDOviz::ExtensionList::Shuffle(list);
    std::vector<int> expected(7);
    std::iota(expected.begin(), expected.end(), 0);
    platform::Random reference(11);
    for (size_t n = expected.size(); n > 1;) {
        // The draw uses n before it is lowered, so the last element may be swapped with itself.
        // With n = 7 it gives an index from 0 to 6, and a draw of 2 swaps places 2 and 6. Seven
        // elements take six draws.
        const size_t k = static_cast<size_t>(reference.Range(0, static_cast<int>(n)));
        --n;
        std::swap(expected[k], expected[n]);
    }
    EXPECT_EQ(list, expected);
    // One element leaves nothing to swap, and the list must come back unchanged.
    std::vector<int> one = {5};
    Legacy::RazeriDOviz::ExtensionList::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{5});
}

// Each tap on row1 turns the first column by one picture: Carrot, Bus, Sandwish, Worm, then Carrot
// again. The other two columns stay at Carrot, so the fronts agree after the fourth tap and not
// before.
TEST_F(RazeriDOviz, TheDrumKeepsItsOrderAtFirstShowingThenTurnsAndShuffles) {
    Object* page = Page(6);
    Frames(2);
    auto* columns = page->Find("F_Coloms0");
    // Slot 0 is the front. The name is read from the holder's last child.
    auto front = [&](int column) {
        Object* holder = page->Find("F_Coloms" + std::to_string(column) + "/Slot" + std::to_string(column) +
                                    "_0/Holder" + std::to_string(column) + "_0");
        return holder->Child(holder->ChildCount() - 1)->name();
    };
    // The first showing comes before the lists exist: the template's order.
    EXPECT_EQ(columns->Find("Slot0_2/Holder0_2")->Child(0)->name(), "Pic0_2");
    platform::LogCapture log;
    TapValue(6, "row1");
    EXPECT_EQ(Spoken(), "a_Bus");
    EXPECT_EQ(front(0), "Pic0_1");
    Object* holder0 = columns->Find("Slot0_0/Holder0_0");
    // The picture that was in front must have left the holder, not merely been covered by the new
    // one.
    ASSERT_EQ(holder0->ChildCount(), 1u);
    Object* frontPicture = holder0->Child(0);
    EXPECT_EQ(frontPicture->GetComponent<platform::SpriteRenderer>()->sortingOrder, 20);
    EXPECT_FLOAT_EQ(frontPicture->transform().localPosition().y, -1.65f);
    EXPECT_FLOAT_EQ(frontPicture->transform().localRotation(), 0);
    TapValue(6, "row1");
    TapValue(6, "row1");
    EXPECT_EQ(Spoken(), "a_Worm"); // the fourth picture is in front
    EXPECT_EQ(log.CountContaining("Done"), 0);
    TapValue(6, "row1"); // all three fronts carry Carrot again
    EXPECT_EQ(log.CountContaining("Done"), 1);

    // Shown again, every column is shuffled and placed.
    Legacy::RazeriDOviz::ExtensionList::Seed(5);
    // Predicts the first column's order by shuffling 0 to 3 with the seed the scene is about to
    // use. This works because four turns have brought the column back to its first order and
    // because it is the first to be shuffled; the other columns use later draws.
    std::vector<int> order = {0, 1, 2, 3};
    Legacy::RazeriDOviz::ExtensionList::Shuffle(order);
    // The prediction used up draws, so the generator is set back to the same start for the scene.
    Legacy::RazeriDOviz::ExtensionList::Seed(5);
    page->SetActive(false);
    Frames(1);
    page->SetActive(true);
    Frames(1);
    EXPECT_EQ(front(0), "Pic0_" + std::to_string(order[0]));
    // Further back means lower in the layering and turned a quarter more: sorting orders 20, 17,
    // 14, 11 and rotations 0, 90, 180, 270.
    for (int j = 0; j < 4; ++j) {
        Object* holder = columns->Find("Slot0_" + std::to_string(j) + "/Holder0_" + std::to_string(j));
        Object* picture = holder->Child(holder->ChildCount() - 1);
        EXPECT_EQ(picture->GetComponent<platform::SpriteRenderer>()->sortingOrder, 20 - 3 * j);
        EXPECT_FLOAT_EQ(picture->transform().localRotation(), 90.0f * j);
    }
}

TEST_F(RazeriDOviz, AFallenThingFallsOnceAndTheOthersStayTappable) {
    Object* page = Page(7);
    Frames(2);
    Object* duck = ThingOf(page, 7, "Duck");
    TapValue(7, "Duck");
    EXPECT_EQ(Spoken(), "a_Duck");
    // With its collider off the duck takes no further taps, and with a body no longer kinematic
    // gravity can move it.
    EXPECT_FALSE(duck->GetComponent<platform::BoxCollider2D>()->enabled());
    EXPECT_FALSE(duck->GetComponent<platform::Rigidbody2D>()->isKinematic());
    const float y = duck->transform().position().y;
    Frames(30);
    EXPECT_LT(duck->transform().position().y, y - 0.5f);
    // Removes the duck's word first, so hearing it again could only come from the second tap.
    Quiet();
    TapValue(7, "Duck");
    EXPECT_NE(Spoken(), "a_Duck");
    TapValue(7, "Car");
    EXPECT_EQ(Spoken(), "a_Car");
}

// Each tap starts a five-second routine of its own. The taps fall at about 0, 2 and 7.3 s, so the
// routines are due to end at about 5, 7 and 12.3 s, and the times checked lie just after those
// ends.
TEST_F(RazeriDOviz, EachHatTapLiftsForFiveSecondsAndItsEffectGoes) {
    Object* page = Page(8);
    Frames(2);
    auto& grand = Anim(page->Find("Grand" + std::to_string(TableOf(8).Value("Hat"))));
    const float start = platform::Time::time();
    // Runs to a time measured from the start of the test, not from the last call, and may pass it
    // by up to one step of 0.05 s. The targets leave room for that.
    auto until = [&](float t) {
        while (platform::Time::time() < start + t) rt.Step(0.05f);
    };
    TapValue(8, "Hat");
    EXPECT_FLOAT_EQ(grand.GetLayerWeight(1), 1);
    EXPECT_EQ(Effects(), 1);
    Object* effect = nullptr;
    for (Object* o : platform::AllObjects(true))
        if (o->name() == "Effect") effect = o;
    ASSERT_TRUE(effect);
    EXPECT_FLOAT_EQ(effect->transform().position().x, 3); // where its template stands
    until(2);
    EXPECT_EQ(Effects(), 0); // its particles died out
    TapValue(8, "Hat");      // a second routine
    until(5.2f);
    EXPECT_FLOAT_EQ(grand.GetLayerWeight(1), 0); // the first one to end puts it down
    // Raised by hand, because the first routine has already lowered it and the end of the second
    // would otherwise not show.
    grand.SetLayerWeight(1, 1);
    until(7.3f);
    EXPECT_FLOAT_EQ(grand.GetLayerWeight(1), 0);

    // Hidden within the five seconds, the lift stays; the effect goes with the showing.
    TapValue(8, "Hat");
    page->SetActive(false);
    Frames(1);
    page->SetActive(true);
    Frames(2);
    EXPECT_EQ(Effects(), 0);
    grand.SetLayerWeight(1, 1); // an animator shown anew starts from its own weights
    // The third routine would have ended at about 12.3 s. The weight is still 1 at 14 s, so hiding
    // the page ended that routine for good.
    until(14);
    EXPECT_FLOAT_EQ(grand.GetLayerWeight(1), 1);
}

TEST_F(RazeriDOviz, ClockChainCardsNotesSpeedAndScale) {
    Object* p09 = Page(9);
    Frames(2);
    // While Scale is in this state the moon still says its word, but the star and the clock do not
    // start.
    Field(p09, "Scale").Play("Scale 9");
    Frames(1);
    TapValue(9, "Moon");
    EXPECT_EQ(Spoken(), "a_Moon");
    EXPECT_EQ(StateOf(Field(p09, "Clock")), "Idle");
    Field(p09, "Scale").Play("Idle");
    Frames(1);
    TapValue(9, "Moon");
    EXPECT_EQ(StateOf(Field(p09, "Star")), "Played");
    EXPECT_EQ(StateOf(Field(p09, "Clock")), "Played");
    Object::Destroy(p09);
    Frames(1);

    Object* p12 = Page(12);
    Frames(2);
    // The cards flip a bool, so the parameter is read directly instead of the animator's state.
    auto& cards = Anim(ThingOf(p12, 12, "Cards"));
    TapValue(12, "Cards");
    EXPECT_TRUE(cards.GetBool("Num"));
    TapValue(12, "Cards");
    EXPECT_FALSE(cards.GetBool("Num"));
    Object::Destroy(p12);
    Frames(1);

    // The note named 1 plays scale[1]; a name that is no index into the scale is silent.
    Object* p18 = Page(18);
    Frames(2);
    TapValue(18, "Note");
    auto* sound = Legacy::SoundManager::Instance();
    EXPECT_EQ(sound->SfxSource->clip, Clip("scale1"));
    EXPECT_EQ(StateOf(Anim(ThingOf(p18, 18, "Note"))), "Played");
    // Four ways to be no index: past the five clips, not a number, negative, and too large for a
    // 32-bit integer. Each must end in silence, without a failure while the name is read.
    for (const char* name : {"9", "x1", "-1", "99999999999"}) {
        // Emptied before each tap, since the clip of the last note would otherwise remain.
        sound->SfxSource->clip = nullptr;
        ThingOf(p18, 18, "Note")->SetName(name);
        TapValue(18, "Note");
        EXPECT_EQ(sound->SfxSource->clip, nullptr) << name;
    }
    Object::Destroy(p18);
    Frames(1);

    Object* p22 = Page(22);
    Frames(2);
    std::vector<float> speeds;
    for (int i = 0; i < 6; ++i) {
        TapValue(22, "Road");
        speeds.push_back(Field(p22, "myAnimator").speed);
    }
    // From 1 the speed rises by 0.5 a tap up to 3, and the next tap returns it to 1. Halves are
    // exact in a float, so comparing for equality is sound.
    EXPECT_EQ(speeds, (std::vector<float>{1.5f, 2, 2.5f, 3, 1, 1.5f}));
    Object::Destroy(p22);
    Frames(1);

    Object* p23 = Page(23);
    Frames(2);
    // In this state a tap on the elephant must leave ScaleAnimator where it is.
    Field(p23, "ScaleAnimator").Play("scale_23_cliked");
    Frames(1);
    TapValue(23, "Elephant");
    EXPECT_EQ(StateOf(Field(p23, "ScaleAnimator")), "scale_23_cliked");
    // The test controller reaches Played only from Idle, so the animator goes back there before
    // Info is tapped.
    Field(p23, "ScaleAnimator").Play("Idle");
    Frames(1);
    TapValue(23, "Info"); // whatever the state
    EXPECT_EQ(StateOf(Field(p23, "ScaleAnimator")), "Played");
}

TEST_F(RazeriDOviz, TheInformationPictureRepicksAndGivesUpWithoutAnother) {
    Object* page = Page(21);
    Frames(2);
    auto* renderer = page->Find("F_Ma3loomat")->GetComponent<platform::SpriteRenderer>();
    // Puts a known picture up first, so the pick has one it must avoid.
    renderer->sprite = SpriteNamed("sprites0");
    TapValue(21, "Info");
    EXPECT_NE(renderer->sprite, SpriteNamed("sprites0"));
    // The page holds five pictures, yet only these two are accepted, so the choice is made among
    // the first three.
    EXPECT_TRUE(renderer->sprite == SpriteNamed("sprites1") || renderer->sprite == SpriteNamed("sprites2"));
    // Every picture the same: the re-pick ends and leaves it.
    auto& sprites =
        page->GetComponent<Legacy::SceneScript>()->Get<std::vector<std::shared_ptr<platform::Sprite>>>("sprites");
    // The list is held by reference, so this changes what the scene itself reads. With every entry
    // equal to the picture shown, no draw can differ from it, and a re-pick without a limit would
    // never return.
    std::fill(sprites.begin(), sprites.end(), renderer->sprite);
    page->SendMessage("Ma3lomat");
    EXPECT_EQ(renderer->sprite, sprites[0]);
}
