// The Zorizaz pages on the tappable scene engine: every marked value of every page shows its word
// picture and says its word and effect; presses over interface elements never reach a page; and
// the pages' own mechanics (the star's tint, the fire's restart, the sparks' timing, the half
// turns, the beads, the table's colours, the bubble, the guitar and the hearts).
#include "LegacyTestSupport.h"

#include "app/players/legacy/Zorizaz.h"
#include "platform/anim/ParticleEmitter.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

#include <cmath>

using namespace legacytest;
using nlohmann::json;
using platform::Object;
using platform::Vector3;

namespace {

// Scenes are numbered from 1 and the list from 0, so scene 11 reads entry 10. at() checks the
// range: scene 0 wraps to a huge index and throws instead of reading outside the list.
const Legacy::SceneTable& Table(int scene) {
    return *Legacy::Zorizaz::SceneTables().at(static_cast<size_t>(scene - 1));
}

// Where a value's object stands: four to a row.
Vector3 At(int value) {
    // The row comes from integer division done before the cast. Value 5 has column 1 and row 1, so
    // it stands at (-1, -0.5). Neighbours are 2 apart across and 2.5 down while the colliders in
    // Page are 1.2 wide, so a tap at one value's place can hit no other value.
    return {-3.0f + 2.0f * static_cast<float>(value % 4), 2.0f - 2.5f * static_cast<float>(value / 4), 0};
}

// The fixture builds a page as JSON from the page's own scene table, then drives it through queued
// input and stepped time. Taps go to a place and not to an object, so the layout in At, the
// holders in Page and the lookups in Marked and TapValue have to agree on the same value index.
class Zorizaz : public LegacyTest {
protected:
    // The shared controller and effect are served here because the page JSON refers to them by the
    // names "Any" and "Effect", so they have to be there before a test calls Page.
    Zorizaz() {
        WordTemplate();
        Serve("Any", Controller());
        std::string error;
        auto effect = platform::Prefab::FromJson(
            {{"format", "velmoro-prefab/1"},
             {"objects", {{{"name", "Effect"}, {"components", {{{"type", "platform.ParticleEmitter"}}}}}}}},
            "Effect", error);
        // EXPECT is used because GoogleTest's fatal assertions cannot be used in a constructor. A
        // failed parse is reported with its message and the test still goes on.
        EXPECT_TRUE(effect) << error;
        Serve("Effect", effect);
    }

    // Three layers, every trigger the pages set and the states their guards name; no
    // transitions, so a set trigger stays set and a state stays until a test plays another.
    static std::shared_ptr<platform::AnimatorController> Controller() {
        json parameters = json::array();
        for (const char* p : {"IsPlay", "IsPlay_1", "IsPlay_5", "IsPlay_9", "IsPlay_9_1", "IsPlay_9_2", "IsPlay_10"})
            parameters.push_back({{"name", p}, {"type", "Trigger"}});
        // The order of the layers matters, since tests address them by index: Arms is layer 1, the
        // one whose weight the guitar and heart test reads. The states need no clips, because
        // tests only ask which one is playing.
        json base = {
            {"name", "Base"},
            {"states",
             {{{"name", "Idle"}}, {{"name", "IsPlay"}}, {{"name", "IsPlay_1"}}, {{"name", "11_BubbleAnim 0"}}}}};
        json legs = {{"name", "Legs"}, {"states", {{{"name", "Idle"}}, {{"name", "MawhooLegsMoveAnimation"}}}}};
        std::string error;
        auto c = platform::AnimatorController::FromJson(
            {{"name", "Any"},
             {"parameters", parameters},
             {"layers", {base, {{"name", "Arms"}, {"states", {{{"name", "Idle"}}}}}, legs}}},
            error);
        EXPECT_TRUE(c) << error;
        return c;
    }

    // Each part carries a renderer, an animator and an emitter, so a field of any object kind can
    // point at it. The child Inner is also what Child(0) returns, which the cabinet test scales to
    // make the cabinet open or closed.
    static json Part(const std::string& name) {
        return {{"name", name},
                {"components",
                 {{{"type", "platform.SpriteRenderer"}},
                  {{"type", "platform.Animator"}, {"fields", {{"controller", AssetRef("Any")}}}},
                  {{"type", "platform.ParticleEmitter"}}}},
                {"children", {{{"name", "Inner"}, {"components", {{{"type", "platform.ParticleEmitter"}}}}}}}};
    }

    // A page of the scene built from its table: every field the table declares filled (clips named
    // after their fields, objects with a renderer, an animator and an emitter under "Parts"), and
    // one marked object per value, two levels under a holder with an animator.
    Object* Page(int scene) {
        const Legacy::SceneTable& t = Table(scene);
        json words = json::array();
        // Seven pictures, w0 to w6, cover the highest word index in kReactions, which is 6.
        for (int i = 0; i < 7; ++i) words.push_back(AssetRef("w" + std::to_string(i)));
        json fields = {{"WordsList", words}, {"TextTemplate", AssetRef("WordPicture")}};
        json parts = json::array();
        for (const auto& f : t.fields) {
            using K = Legacy::FieldKind;
            switch (f.kind) {
            case K::Clip: fields[f.name] = AssetRef(f.name); break;
            case K::Sprite: fields[f.name] = AssetRef(f.name + "_sprite"); break;
            case K::Sprites:
                fields[f.name] = {AssetRef(f.name + "0"), AssetRef(f.name + "1"), AssetRef(f.name + "2")};
                break;
            case K::Object: fields[f.name] = Ref("Parts/" + f.name); break;
            // A reference to a component is the object's path, a colon and the type name. A
            // reference without the colon, as for K::Object, means the object itself.
            case K::Animator: fields[f.name] = Ref("Parts/" + f.name + ":platform.Animator"); break;
            case K::SpriteRenderer: fields[f.name] = Ref("Parts/" + f.name + ":platform.SpriteRenderer"); break;
            case K::Template: fields[f.name] = AssetRef("Effect"); break;
            // A list field gets four objects, named with the field's name and an index. They are
            // added to the parts here, which is why this kind is left out of the condition after
            // the switch; listing it there too would add a fifth part without an index.
            case K::Objects:
                fields[f.name] = json::array();
                for (int i = 0; i < 4; ++i) {
                    parts.push_back(Part(f.name + std::to_string(i)));
                    fields[f.name].push_back(Ref("Parts/" + f.name + std::to_string(i)));
                }
                break;
            // A marker field points at the marker on the page's last value. Page 11 has five
            // values, so the path is "H4/M/Zorizaz1" followed by the marker type, and the bubble
            // test relies on that object being the one the script rewrites.
            case K::Marker: {
                const int v = static_cast<int>(t.values.size()) - 1;
                fields[f.name] = Ref("H" + std::to_string(v) + "/M/" + t.values.back() + ":" + t.marker);
                break;
            }
            default: break;
            }
            if (f.kind == K::Object || f.kind == K::Animator || f.kind == K::SpriteRenderer)
                parts.push_back(Part(f.name));
        }
        // The parts have no colliders and stand at y -4.2, below the rows of values, so they never
        // take a tap meant for a value.
        json children = {{{"name", "Parts"}, {"transform", {{"position", {0, -4.2, 0}}}}, {"children", parts}}};
        for (size_t v = 0; v < t.values.size(); ++v) {
            const Vector3 at = At(static_cast<int>(v));
            // The marked object has an animator of its own and so does its holder two levels up,
            // while M between them has none. Tests can therefore tell whether a page triggered the
            // hit object's animator or the holder's.
            json marked = {{"name", t.values[v]},
                           {"components",
                            {{{"type", "platform.BoxCollider2D"}, {"fields", {{"size", {1.2, 1.2}}}}},
                             {{"type", "platform.SpriteRenderer"}},
                             {{"type", "platform.Animator"}, {"fields", {{"controller", AssetRef("Any")}}}},
                             {{"type", t.marker}, {"fields", {{t.markerField, t.values[v]}}}}}}};
            // The position is set on the holder only, so the marked object, with no offset of its
            // own, lands exactly at At(v). That is the point TapValue presses.
            children.push_back(
                {{"name", "H" + std::to_string(v)},
                 {"transform", {{"position", {at.x, at.y, 0}}}},
                 {"components", {{{"type", "platform.Animator"}, {"fields", {{"controller", AssetRef("Any")}}}}}},
                 {"children", {{{"name", "M"}, {"children", {marked}}}}}});
        }
        Object* page = Build(
            {{{"name", "Page"}, {"components", {{{"type", t.script}, {"fields", fields}}}}, {"children", children}}});
        // The frames let the page finish its work on showing before a test acts. Several tests
        // read the result at once, such as the fire being hidden or the first pose being visible.
        Frames(2);
        return page;
    }
    Legacy::SceneScript& Script(Object* page) { return *page->GetComponent<Legacy::SceneScript>(); }
    // The path uses the value's name, so this no longer finds an object a test has renamed. Take
    // the pointer first and rename afterwards, as the balloon test does; TapValue goes on working
    // because it needs only the place.
    Object* Marked(Object* page, int scene, const std::string& value) {
        const int v = Table(scene).Value(value);
        return page->Find("H" + std::to_string(v) + "/M/" + value);
    }
    Object* PartOf(Object* page, const std::string& name) { return page->Find("Parts/" + name); }
    platform::Animator& AnimatorOf(Object* o) { return *o->GetComponent<platform::Animator>(); }
    void TapValue(int scene, const std::string& value) { Tap(At(Table(scene).Value(value))); }
    // Steps whole frames of 1/60 second until game time reaches the end. The margin of 1e-4
    // absorbs rounding: for 0.1 seconds six frames are due, and a sum falling just short of 0.1
    // would otherwise run a seventh. Tests that bracket a delay closely depend on this.
    void Seconds(float s) {
        const float end = platform::Time::time() + s;
        while (platform::Time::time() < end - 1e-4f) rt.Step(1.0f / 60);
    }
    Legacy::SoundManager& Sound() { return *Legacy::SoundManager::Instance(); }
    // Pictures are recognised by exact object name. Callers compare counts, and one takes back()
    // as the newest picture, so the order in which AllObjects lists them has to be kept.
    static std::vector<Object*> Pictures() {
        std::vector<Object*> out;
        for (Object* o : platform::AllObjects(false))
            if (o->name() == "WordPicture") out.push_back(o);
        return out;
    }
};

// One expected reaction. The value must match the page table's spelling letter for letter, since
// it is used for the lookup; word is the index into WordsList. Spellings differ between pages and
// should not be evened out.
struct Reaction {
    int scene;
    const char* value;
    int word;
    const char* spoken; // "" none
    const char* effect; // "" none
};

// Every value of every page, with its word picture, spoken word and effect.
const Reaction kReactions[] = {
    {1, "Guitar", 0, "a_guitar", "b_guitar"},
    {1, "Velmori", 1, "a_velmori", ""},
    {1, "Zorizaz", 2, "a_zorizaz", ""},
    {1, "Shoubak", 3, "a_Shoubak", "b_Shoubak"},
    {1, "Sijada", 4, "a_sjada", "b_sjada"},
    {1, "Sitara", 5, "a_sitara", "b_sitara"},
    {2, "Balloon", 0, "a_ballon", "b_ballon"},
    {2, "Gaz", 2, "a_fourn", "b_fourn"},
    {2, "Jidar", 3, "a_jidar", "b_jidar"},
    {2, "Kidir", 4, "a_kidir", "b_kidir"},
    {2, "Zorizaz", 5, "a_Zorizaz", ""},
    {2, "Fire", 1, "a_Nar", "b_Nar"},
    {3, "Colors", 0, "a_color", "b_color"},
    {3, "Colors2", 1, "a_color2", "b_color"},
    {3, "Fourn", 3, "a_fourn", "b_fourn"},
    {3, "Jidar", 4, "a_Jidar", "b_Jidar"},
    {3, "Zorizaz", 5, "a_Zorizaz", ""},
    {3, "Fire", 2, "a_fire2", "b_fire2"},
    {3, "Fire2", 6, "a_fire", "b_fire"},
    {4, "Kidir", 0, "a_Kidir", "b_Kidir"},
    {4, "Zorizaz", 2, "a_zorizaz", ""},
    {4, "Ma3karoona", 1, "a_ma3karona", "b_ma3karona"},
    {5, "Cabinet", 0, "a_cabinet", "b_cabinet"},
    {5, "Shoos", 3, "a_shoos", "b_shoos"},
    {5, "MagicalShoos", 1, "a_magical_Shoos", "b_magical_Shoos"},
    {5, "Zorizaz", 2, "a_zorizaz", ""},
    {6, "Cabinet", 0, "a_cabinet", "b_cabinet"},
    {6, "Shoos", 2, "a_shoos", "b_shoos"},
    {6, "Zorizaz", 1, "", ""},
    {7, "Zorizaz", 5, "a_zorizaz", ""},
    {7, "Bird", 0, "a_bird", "b_bird"},
    {7, "Jidar", 1, "a_jidar", "b_jidar"},
    {7, "Kanaba", 2, "a_kanaba", "b_kanaba"},
    {7, "KikiElHira", 3, "a_kikiElHira", ""},
    {7, "Lawha", 4, "a_lawa7a", "b_lawa7a"},
    {7, "Sun", 6, "a_shams", "b_shams"},
    {8, "Colors", 1, "a_alwan", "b_alwan"},
    {8, "Feel", 2, "a_feel", "b_feel"},
    {8, "Sucks", 5, "a_sucks", "b_sucks"},
    {8, "Game", 3, "a_game", "b_game"},
    {8, "Zorizaz", 4, "a_zorizaz", ""},
    {8, "Beed", 0, "a_beed", "b_beed"},
    {8, "Table", 6, "a_table", "b_table"},
    {9, "MagiclShoos", 1, "a_magicalShoos", "b_magicalShoos"},
    {9, "Jidar", 0, "a_jidar", "b_jidar"},
    {9, "Zorizaz", 2, "a_zorizaz", ""},
    {9, "Piano", 3, "a_piano", "b_piano"},
    {10, "MagiclShoos", 1, "a_magical_Shoos", "b_magical_Shoos"},
    {10, "Shoos", 3, "a_Shoos", "b_Shoos"},
    {10, "Zorizaz", 2, "a_zorizaz", ""},
    {10, "Cabinet", 0, "a_Cabinet", "b_Cabinet"},
    {11, "KikiEkHira", 1, "a_kiki", ""},
    {11, "Lawha", 2, "a_law7a", "b_law7a"},
    {11, "Zorizaz", 3, "a_Zorizaz", ""},
    {11, "Beed", 0, "a_beed", "b_beed"},
    {11, "Zorizaz1", 3, "a_Zorizaz", ""},
};

} // namespace

TEST_F(Zorizaz, EveryValueOfEveryPageShowsItsWordAndSaysItsWordAndEffect) {
    ASSERT_EQ(Legacy::Zorizaz::SceneTables().size(), 11u);
    // Counts the rows used, to be compared with the tables at the end. A value added to a page
    // without a row in kReactions makes the two numbers differ.
    int covered = 0;
    for (int scene = 1; scene <= 11; ++scene) {
        Object* page = Page(scene);
        ASSERT_TRUE(page) << scene;
        for (const Reaction& r : kReactions) {
            if (r.scene != scene) continue;
            SCOPED_TRACE(Table(scene).script + " " + r.value);
            ++covered;
            ASSERT_TRUE(Sound().TalkingSource && Sound().SfxSource);
            // Both clips are cleared before each tap, so a clip left by the previous row cannot
            // pass for this one. It also gives meaning to the rows with an empty string: scene 6's
            // Zorizaz must leave both sources at null.
            Sound().TalkingSource->clip = nullptr;
            Sound().SfxSource->clip = nullptr;
            // Pictures from earlier taps may still be there, so the check is for one more than
            // before and not for exactly one.
            const size_t before = Pictures().size();
            TapValue(scene, r.value);
            auto pictures = Pictures();
            ASSERT_EQ(pictures.size(), before + 1);
            EXPECT_EQ(pictures.back()->Find("Word")->GetComponent<platform::SpriteRenderer>()->sprite,
                      SpriteNamed("w" + std::to_string(r.word)));
            // The test looks at the first character: an empty string starts with the terminating
            // zero and so expects no clip.
            EXPECT_EQ(Sound().TalkingSource->clip, *r.spoken ? Clip(r.spoken) : nullptr);
            EXPECT_EQ(Sound().SfxSource->clip, *r.effect ? Clip(r.effect) : nullptr);
        }
        // All pages use the same grid, so the old page has to be gone at once, before the next one
        // is built, or its objects would lie under the same taps.
        Object::DestroyImmediate(page);
        for (Object* p : Pictures()) Object::DestroyImmediate(p);
    }
    // Every enum value of every page has its row.
    size_t values = 0;
    for (const auto& t : Legacy::Zorizaz::SceneTables()) values += t->values.size();
    EXPECT_EQ(static_cast<size_t>(covered), values);
}

// Pages name their script, marker and fields as strings, so these names are part of the data
// format. The marker's field differs between pages: first_Scenc_Object on page 1 and
// second_Scenc_Object on page 7.
TEST_F(Zorizaz, TheMarkersAndScriptsHaveTheirOwnNames) {
    Object* page = Page(1);
    EXPECT_EQ(Script(page).Type().fullName, "Legacy.Zorizaz.Touch_Scenc_01");
    EXPECT_TRUE(platform::TypeRegistry::Find("Legacy.Zorizaz.Touch_Scenc_11"));
    const auto* marker = platform::TypeRegistry::Find("Legacy.Zorizaz.M_Obj_Scenc_07");
    ASSERT_TRUE(marker);
    EXPECT_TRUE(marker->Field("second_Scenc_Object"));
    EXPECT_TRUE(platform::TypeRegistry::Find("Legacy.Zorizaz.M_Obj_Scenc_01")->Field("first_Scenc_Object"));
    const auto* script = platform::TypeRegistry::Find("Legacy.Zorizaz.Touch_Scenc_08");
    for (const char* field :
         {"animation", "WordsList", "TextTemplate", "audioFiles", "sfx", "BeedithemIndex", "RaotatingObj", "mySpawn"})
        EXPECT_TRUE(script->Field(field)) << field;
}

TEST_F(Zorizaz, AnotherPagesMarkerOrAnUnmarkedObjectDoesNotReactAndEveryHitEndsTheFrame) {
    Object* page = Page(4);
    // The same object names with scene 03's marker.
    page->Find("H0/M/Kidir")->AddComponent("Legacy.Zorizaz.M_Obj_Scenc_03");
    // Only the marker type changes; name, place and collider stay, so a missing reaction can come
    // only from the marker. Destroy takes effect later, unlike DestroyImmediate, hence the frame
    // before the tap.
    Object::Destroy(page->Find("H0/M/Kidir")->GetComponent("Legacy.Zorizaz.M_Obj_Scenc_04"));
    Frames(1);
    Sound().TalkingSource->clip = nullptr;
    Tap(At(0));
    Tap({3.5f, -2.5f, 0}); // nothing there
    EXPECT_TRUE(Pictures().empty());
    EXPECT_EQ(Sound().TalkingSource->clip, nullptr);

    // A press and release in one frame on a handled hit: the release is not seen.
    platform::Input::Queue(platform::InputEvent(platform::InputEvent::Kind::MouseDown, 0, ScreenOf(At(1))));
    platform::Input::Queue(platform::InputEvent(platform::InputEvent::Kind::MouseUp, 0, ScreenOf(At(1))));
    Frames(2);
    EXPECT_EQ(Pictures().size(), 1u);
    EXPECT_TRUE(Script(page).isTouching);
    Tap(At(1)); // its press is ignored, its release clears the flag
    EXPECT_EQ(Pictures().size(), 1u);
    EXPECT_FALSE(Script(page).isTouching);
    Tap(At(1));
    EXPECT_EQ(Pictures().size(), 2u);
}

TEST_F(Zorizaz, APressOverAnInterfaceElementNeverReachesThePage) {
    Object* page = Page(4);
    Object* canvasObject = Object::Create("Canvas", nullptr, true);
    canvasObject->AddComponent<platform::ui::Canvas>()->UpdateRoot();
    Object* button = Object::Create("Button", canvasObject, true);
    auto* rect = button->rectTransform();
    // With anchors and pivot at the lower left, anchoredPosition is the button's lower left
    // corner. Moving it back by 50 and making it 100 wide and high centres the button on the point
    // that At(0) has on screen.
    rect->anchorMin = rect->anchorMax = rect->pivot = platform::Vector2(0, 0);
    const platform::Vector2 over = ScreenOf(At(0));
    rect->anchoredPosition = {over.x - 50, over.y - 50};
    rect->sizeDelta = {100, 100};
    button->AddComponent<platform::ui::Image>();
    Frames(1);
    Tap(At(0));
    EXPECT_TRUE(Pictures().empty());
    EXPECT_FALSE(Script(page).isTouching);
    // A press on the page released over the button: the release is not seen, so the next press
    // is ignored and only its release clears the flag.
    Press(At(1));
    EXPECT_EQ(Pictures().size(), 1u);
    // The pointer has to be over the button in a frame before the release, so the move is queued
    // and stepped on its own.
    platform::Input::Queue(platform::InputEvent(platform::InputEvent::Kind::MouseMove, 0, over));
    Frames(1);
    Release(At(0));
    EXPECT_TRUE(Script(page).isTouching);
    Tap(At(1));
    EXPECT_EQ(Pictures().size(), 1u);
    EXPECT_FALSE(Script(page).isTouching);
    // With the button hidden the same point reaches the page again, which shows that the button
    // alone held back the first tap.
    button->SetActive(false);
    Frames(1);
    Tap(At(0));
    EXPECT_EQ(Pictures().size(), 2u);
}

// ---- the pages' own mechanics ----

TEST_F(Zorizaz, ABlueBalloonTintsTheStarAndItsSparklesAndComesBackFourSecondsLater) {
    Object* page = Page(2);
    Object* balloon = Marked(page, 2, "Balloon");
    // The colour is chosen by the object's name, so the balloon is renamed after the page is
    // built. The marker still holds the value Balloon, and the tap is handled as before.
    balloon->SetName("BlueBallon");
    Object* star = PartOf(page, "StarSprite");
    star->SetActive(false);
    TapValue(2, "Balloon");
    const platform::Color blue(43 / 255.0f, 181 / 255.0f, 196 / 255.0f, 1);
    // The tolerance of 0.001 allows for float rounding but is smaller than one step of a byte
    // channel, about 0.0039, so a colour off by a single step fails.
    auto near = [](platform::Color a, platform::Color b) {
        return std::abs(a.r - b.r) < 1e-3f && std::abs(a.g - b.g) < 1e-3f && std::abs(a.b - b.b) < 1e-3f &&
               std::abs(a.a - b.a) < 1e-3f;
    };
    EXPECT_TRUE(star->activeSelf());
    EXPECT_TRUE(near(star->GetComponent<platform::SpriteRenderer>()->color, blue));
    EXPECT_TRUE(AnimatorOf(star).IsTriggerSet("IsPlay"));
    Object* sparkles = page->Find("Effect");
    ASSERT_TRUE(sparkles);
    EXPECT_TRUE(near(sparkles->GetComponent<platform::ParticleEmitter>()->startColor, blue));
    EXPECT_NEAR(sparkles->transform().position().x, At(0).x, 1e-4);
    EXPECT_FALSE(balloon->activeSelf());
    // The checks at 3.9 and 4.1 seconds enclose the four-second return without depending on the
    // exact frame.
    Seconds(3.9f);
    EXPECT_FALSE(balloon->activeSelf());
    Seconds(0.2f);
    EXPECT_TRUE(balloon->activeSelf());
    // The sparkles go by themselves.
    Seconds(3);
    EXPECT_EQ(page->Find("Effect"), nullptr);
    EXPECT_TRUE(near(Legacy::Zorizaz::BalloonColour("PinkBallon"), {237 / 255.0f, 61 / 255.0f, 132 / 255.0f, 1}));
    // A name without a colour word gives Clear, which a caller can tell from a real tint.
    EXPECT_EQ(Legacy::Zorizaz::BalloonColour("Balloon"), platform::Color::Clear());
}

TEST_F(Zorizaz, KidirTwiceRestartsTheFireForFiveSecondsFromTheSecondTap) {
    Object* page = Page(2);
    Object* fire = PartOf(page, "Fire");
    auto* emitter = fire->GetComponent<platform::ParticleEmitter>();
    EXPECT_FALSE(fire->activeSelf()); // hidden on showing
    TapValue(2, "Kidir");
    EXPECT_TRUE(fire->activeSelf());
    EXPECT_FLOAT_EQ(emitter->rateOverTime, 50);
    Seconds(3);
    TapValue(2, "Kidir");
    Seconds(3); // past the first fire's five seconds
    EXPECT_FLOAT_EQ(emitter->rateOverTime, 50);
    // Counted from the first tap, the second comes at 3 seconds, the rate is still 50 at 6 and is
    // 0 by 8.2, just after the second tap's five seconds end at 8. Emission stops first and the
    // object stays active; it is hidden by 10.2.
    Seconds(2.2f);
    EXPECT_FLOAT_EQ(emitter->rateOverTime, 0);
    EXPECT_TRUE(fire->activeSelf());
    Seconds(2);
    EXPECT_FALSE(fire->activeSelf());
}

TEST_F(Zorizaz, SparksComeLaterWhenTheCabinetIsClosedAndTheShoesFollowThem) {
    for (const float scale : {0.1f, 1.0f}) {
        SCOPED_TRACE(scale);
        Object* page = Page(5);
        Object* cabinet = PartOf(page, "Cabinet");
        cabinet->Child(0)->transform().SetLocalScale({scale, 1, 1});
        EXPECT_FALSE(PartOf(page, "Shoos1")->activeSelf());
        TapValue(5, "Zorizaz");
        // A scale of exactly 0.1 counts as closed, so the first pass sits on the boundary. Only
        // then does the tap trigger the cabinet and delay the sparks.
        const bool closed = scale <= 0.1f;
        EXPECT_EQ(AnimatorOf(cabinet).IsTriggerSet("IsPlay"), closed);
        const float sparksAt = closed ? 0.7f : 0.0f;
        if (closed) {
            Seconds(sparksAt - 0.1f);
            EXPECT_EQ(page->Find("Effect"), nullptr);
        }
        // Closed, the sparks are absent at 0.6 seconds and present at 0.75; open, they are there
        // after 0.02. In both cases the shoes are still hidden now and visible 0.45 seconds later.
        Seconds(closed ? 0.15f : 0.02f);
        EXPECT_TRUE(page->Find("Effect"));
        EXPECT_FALSE(PartOf(page, "Shoos1")->activeSelf());
        Seconds(0.45f);
        EXPECT_TRUE(PartOf(page, "Shoos1")->activeSelf());
        EXPECT_TRUE(PartOf(page, "Shoos2")->activeSelf());
        EXPECT_FALSE(PartOf(page, "sparkpos")->activeSelf());
        // The hit's own animator (the nearest upwards) gets the last trigger.
        EXPECT_TRUE(AnimatorOf(Marked(page, 5, "Zorizaz")).IsTriggerSet("IsPlay_5"));
        Object::DestroyImmediate(page);
    }
}

TEST_F(Zorizaz, ZorizazTurnsOnlyWhatStandsBelow170DegreesAndATurnBlocksTheOthers) {
    Object* page = Page(7);
    // Set once the page's animators are all enabled, on every showing.
    EXPECT_TRUE(AnimatorOf(PartOf(page, "Zorizaz")).IsTriggerSet("IsPlay_5"));
    page->SetActive(false);
    page->SetActive(true);
    Frames(1);
    EXPECT_TRUE(AnimatorOf(PartOf(page, "Zorizaz")).IsTriggerSet("IsPlay_5"));
    Object* kiki = PartOf(page, "Kiki");
    Object* lawha = PartOf(page, "Lawha");
    Object* kanaba = PartOf(page, "Kanaba");
    // One part on each side of the limit: 180 is left alone, while 169 is turned to 349. Kiki
    // starts at 0 and ends at 180.
    lawha->transform().SetRotation(180);
    kanaba->transform().SetRotation(169);
    TapValue(7, "Zorizaz");
    EXPECT_TRUE(Script(page).Get<bool>("IsRotate"));
    // A tap on the door while a turn runs only speaks.
    Object* door = Marked(page, 7, "Kanaba");
    TapValue(7, "Kanaba");
    EXPECT_EQ(Sound().SfxSource->clip, Clip("b_kanaba"));
    Seconds(1);
    EXPECT_FALSE(Script(page).Get<bool>("IsRotate"));
    EXPECT_NEAR(kiki->transform().rotation(), 180, 0.01);
    EXPECT_NEAR(lawha->transform().rotation(), 180, 0.01);
    EXPECT_NEAR(kanaba->transform().rotation(), 349, 0.01);
    EXPECT_NEAR(door->transform().rotation(), 0, 0.01);
    // Now it turns, and the board's tap turns the board's parent.
    TapValue(7, "Kanaba");
    Seconds(1);
    EXPECT_NEAR(door->transform().rotation(), 180, 0.01);
    // The parent is the plain object M, and its local rotation is read because the tap turns M and
    // carries the marked object with it.
    Object* boardHolder = Marked(page, 7, "KikiElHira")->parent();
    TapValue(7, "KikiElHira");
    Seconds(1);
    EXPECT_NEAR(boardHolder->transform().localRotation(), 180, 0.01);
}

TEST_F(Zorizaz, BeadsHiddenOnReShowingAreNotRevealedAgainAndTheFifthTableTapStartsOver) {
    Object* page = Page(8);
    auto& beads = Script(page).Get<std::vector<platform::Handle<Object>>>("BeedIthem");
    ASSERT_EQ(beads.size(), 4u);
    for (auto& b : beads) EXPECT_FALSE(b->activeSelf());
    // Four taps reveal the four beads and the fifth finds none left, so the index rests at 4.
    // Hiding and showing the page hides the beads but keeps that index, so the next tap speaks and
    // reveals nothing.
    for (int i = 0; i < 5; ++i) TapValue(8, "Beed");
    for (auto& b : beads) EXPECT_TRUE(b->activeSelf());
    EXPECT_EQ(Script(page).Get<int>("BeedithemIndex"), 4);
    page->SetActive(false);
    Frames(1);
    page->SetActive(true);
    Frames(1);
    TapValue(8, "Beed");
    for (auto& b : beads) EXPECT_FALSE(b->activeSelf());
    EXPECT_EQ(Sound().TalkingSource->clip, Clip("a_beed"));

    auto& colours = Script(page).Get<std::vector<platform::Handle<Object>>>("color");
    auto& places = Script(page).Get<std::vector<platform::Handle<Object>>>("Spawn");
    for (int i = 0; i < 4; ++i) {
        TapValue(8, "Table");
        EXPECT_EQ(colours[static_cast<size_t>(i)]->transform().position().x,
                  places[static_cast<size_t>(i)]->transform().position().x);
    }
    // The first place is moved so that the fifth tap has a visible effect: colour 0 goes to x 4.
    // The counter has wrapped to 0 and stands at 1 after this tap.
    places[0]->transform().SetPosition({4, 4, 0});
    TapValue(8, "Table");
    EXPECT_FLOAT_EQ(colours[0]->transform().position().x, 4);
    EXPECT_EQ(Script(page).Get<int>("x"), 1);
}

TEST_F(Zorizaz, TheBubbleCyclesThroughThreePicturesAndSaysTheWordItShows) {
    Object* page = Page(11);
    Object* bubble = Marked(page, 11, "Zorizaz1"); // the table's BubbleType
    auto* shown = PartOf(page, "Bubble")->GetComponent<platform::SpriteRenderer>();
    auto* type = bubble->GetComponent<Legacy::SceneMarker>();
    const char* words[] = {"Bubbles0", "Bubbles1", "Bubbles2", "Bubbles0"};
    // The marker's value after each step, which decides what the bubble says when tapped; 4 is
    // Zorizaz1. The fourth tap returns to the first picture and value. Picture and value change
    // between 0.7 and 0.8 seconds after the tap.
    const int values[] = {4, 1, 0, 4};
    for (int i = 0; i < 4; ++i) {
        TapValue(11, "Zorizaz");
        Seconds(0.7f);
        EXPECT_NE(shown->sprite, SpriteNamed(words[i])) << i;
        Seconds(0.1f);
        EXPECT_EQ(shown->sprite, SpriteNamed(words[i])) << i;
        EXPECT_EQ(type->value, values[i]) << i;
    }
    // While the bubble plays its opening the tap neither retriggers nor steps.
    AnimatorOf(PartOf(page, "BubbleAnimator")).Play("11_BubbleAnim 0");
    // The controller has no transitions to use up the trigger, so the one set by the earlier taps
    // is cleared by hand. Otherwise the last check could not tell an old trigger from a new one.
    AnimatorOf(PartOf(page, "BubbleAnimator")).ResetTrigger("IsPlay");
    Frames(1);
    TapValue(11, "Zorizaz");
    Seconds(1);
    EXPECT_EQ(type->value, 4);
    EXPECT_FALSE(AnimatorOf(PartOf(page, "BubbleAnimator")).IsTriggerSet("IsPlay"));
    // The bubble (showing Bubbles[0]) says Zorizaz's word.
    Tap(At(4));
    EXPECT_EQ(Sound().TalkingSource->clip, Clip("a_Zorizaz"));
}

TEST_F(Zorizaz, TheGuitarSwapsOnlyWhenItStartsAndTheHeartChangesAfterATriggeringTap) {
    Object* page = Page(1);
    auto* guitar = PartOf(page, "GuiterSpriteRender")->GetComponent<platform::SpriteRenderer>();
    auto& guitarAnimator = AnimatorOf(Marked(page, 1, "Guitar"));
    TapValue(1, "Guitar");
    EXPECT_EQ(guitar->sprite, SpriteNamed("GuiterSprites_sprite"));
    EXPECT_TRUE(guitarAnimator.IsTriggerSet("IsPlay"));
    TapValue(1, "Guitar");
    // The renderer started without a sprite. The first tap exchanges that null with the sprite in
    // the field, and the second exchanges them back. Once the IsPlay state is playing, a tap
    // changes nothing.
    EXPECT_EQ(guitar->sprite, nullptr); // swapped back
    guitarAnimator.Play("IsPlay");
    Frames(1);
    TapValue(1, "Guitar");
    EXPECT_EQ(guitar->sprite, nullptr);

    // Zorizaz answers through the holder two levels up.
    auto* heart = PartOf(page, "HeartSpriteRender")->GetComponent<platform::SpriteRenderer>();
    auto& holder = AnimatorOf(page->Find("H2"));
    TapValue(1, "Zorizaz");
    EXPECT_TRUE(holder.IsTriggerSet("IsPlay_1"));
    EXPECT_FLOAT_EQ(holder.GetLayerWeight(1), 1);
    // The heart changes between 0.25 and 0.35 seconds after the tap, so it is still empty at the
    // first check.
    Seconds(0.25f);
    EXPECT_EQ(heart->sprite, nullptr);
    Seconds(0.1f);
    ASSERT_TRUE(heart->sprite);
    const auto first = heart->sprite;
    // Puts the holder in the state the page guards against and clears the old trigger. The tap
    // must then leave both trigger and heart alone, yet still say the word.
    holder.Play("IsPlay_1");
    holder.ResetTrigger("IsPlay_1");
    Frames(1);
    TapValue(1, "Zorizaz");
    Seconds(0.5f);
    EXPECT_EQ(heart->sprite, first);
    EXPECT_FALSE(holder.IsTriggerSet("IsPlay_1"));
    EXPECT_EQ(Sound().TalkingSource->clip, Clip("a_zorizaz"));
}

TEST_F(Zorizaz, AfterZorizazChangedPoseAndThePageIsShownAgainBothPosesAreHidden) {
    Object* page = Page(10);
    Object* first = PartOf(page, "Zorizaz1");
    Object* second = PartOf(page, "Zorizaz2");
    EXPECT_TRUE(first->activeSelf());
    EXPECT_FALSE(second->activeSelf());
    EXPECT_TRUE(AnimatorOf(PartOf(page, "ZorizazAnimator")).IsTriggerSet("IsPlay_10"));
    TapValue(10, "Zorizaz");
    EXPECT_FALSE(first->activeSelf());
    EXPECT_TRUE(second->activeSelf());
    page->SetActive(false);
    page->SetActive(true);
    Frames(1);
    // On the first showing the first pose was visible. After a change of pose, showing the page
    // hides the second and does not bring the first back.
    EXPECT_FALSE(first->activeSelf());
    EXPECT_FALSE(second->activeSelf());
}
