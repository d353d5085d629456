/*
 * Builds the tables for the seventeen tappable scenes of one story and steers the objects that
 * wander about its pages. Scenes() runs Build() once; there a Builder per scene turns marker
 * values, word indexes and reaction steps into a SceneTable for the shared engine. The steps are
 * closures over constants and field names: what must last between taps lives in the SceneScript's
 * named fields, so one table can serve page after page. A step that lacks what it works on usually
 * answers StopRow, which also drops the spoken word, since Builder puts that last in the row.
 * Wander takes no part in the tables and runs on its own frame updates.
 */
#include "app/players/legacy/ViRereza.h"

#include "platform/anim/Animation.h"
#include "platform/anim/ParticleEmitter.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Runtime.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace Legacy::ViRereza {

using platform::Animator;
using platform::Handle;
using platform::Object;

namespace {

using Sprites = std::vector<std::shared_ptr<platform::Sprite>>;

// ---- the story's own reactions ----

// The current animator becomes the first one on the hit object or above it.
Step ParentAnimator() {
    // Later steps that name no animator act on `current`, so this has to stand before them in the
    // row. Finding nothing clears `current` instead of keeping the animator of an earlier tap.
    return [](SceneScript& s, const Tap& tap) {
        s.current.Reset(tap.hit ? tap.hit->GetComponentInParent<Animator>() : nullptr);
        return Flow::Next;
    };
}

// The current animator becomes the first one on the hit object or below it.
Step ChildAnimator() {
    return [](SceneScript& s, const Tap& tap) {
        s.current.Reset(tap.hit ? tap.hit->GetComponentInChildren<Animator>() : nullptr);
        return Flow::Next;
    };
}

// The current animator becomes the one of the hit object's first child.
Step FirstChildAnimator() {
    return [](SceneScript& s, const Tap& tap) {
        // The child count is tested before Child(0) is asked for, so a hit object without children
        // leads to an empty `current`. Only the child itself is searched, not what hangs below it.
        Object* child = tap.hit && tap.hit->ChildCount() > 0 ? tap.hit->Child(0) : nullptr;
        s.current.Reset(child ? child->GetComponent<Animator>() : nullptr);
        return Flow::Next;
    };
}

// Runs `then` unless the animator's state on `layer` is one of `states` (its name exactly).
Step Unless(std::vector<std::string> states, std::vector<Step> then, const std::string& animatorField = "",
            int layer = 0) {
    // A listed state skips only `then` and answers Next, so the rest of the row still runs:
    // tapping scene 11's boy while he is in "Boy_11_C" starts nothing new but still says "a_Boy".
    // A missing animator answers StopRow and silences the word as well.
    return [=](SceneScript& s, const Tap& tap) {
        Animator* a = s.AnimatorNamed(animatorField);
        if (!a) return Flow::StopRow;
        const std::string state = a->GetCurrentAnimatorStateInfo(layer).name;
        if (std::find(states.begin(), states.end(), state) != states.end()) return Flow::Next;
        // The inner steps run within this one step, so their flow has to be handed on: a StopRow
        // or EndFrame from one of them ends the whole outer row, not just this list.
        for (const Step& step : then)
            if (const Flow flow = step(s, tap); flow != Flow::Next) return flow;
        return Flow::Next;
    };
}

// A direct change of state, no trigger.
Step PlayState(const std::string& state, const std::string& animatorField = "") {
    return [=](SceneScript& s, const Tap&) {
        Animator* a = s.AnimatorNamed(animatorField);
        if (!a) return Flow::StopRow;
        a->Play(state);
        return Flow::Next;
    };
}

// Run on each showing, this puts the flag of a BoolToggle back to false, so that scene 01's city
// and scene 02's garage do not carry the flag over from the last showing.
Step SetFlag(const std::string& field, bool value) {
    return [=](SceneScript& s, const Tap&) {
        s.Get<bool>(field) = value;
        return Flow::Next;
    };
}

// A copy of the effect at the template's own place. It hangs under the page, so it goes with
// the page even when the effect carries no removal of its own.
Step SpawnInPlace(const std::string& templateField) {
    return [=](SceneScript& s, const Tap&) {
        const auto& effect = s.Get<std::shared_ptr<platform::Prefab>>(templateField);
        // An unset template ends the row here. In scene 03's "Boy" row the shirt would then keep
        // its colour and "a_boy" would go unspoken, because both steps come after this one.
        if (!effect) return Flow::StopRow;
        Object* copy = effect->Instantiate(nullptr, true);
        if (!copy) return Flow::StopRow;
        copy->SetParent(&s.object(), true);
        return Flow::Next;
    };
}

// The camera's click: on the scene script's own audio source, not the talking one.
Step OwnSourcePlays(const std::string& clipField) {
    return [=](SceneScript& s, const Tap&) {
        // The source is looked up on the scene script's own object at each tap. Without one the
        // row stops, so scene 07's camera would neither change state nor say its word.
        auto* source = s.GetComponent<platform::AudioSource>();
        if (!source) return Flow::StopRow;
        source->clip = s.Get<std::shared_ptr<platform::AudioClip>>(clipField);
        source->Play();
        return Flow::Next;
    };
}

// Re-picks the hit object's own sprite among the first three of the list.
Step RepickOwnSprite(const std::string& listField) {
    // Takes the renderer from the object that was hit, so several objects can share a marker value
    // and a list while each changes alone. The new sprite differs from the one shown unless
    // RepickSprite runs out of draws.
    return [=](SceneScript& s, const Tap& tap) {
        auto* renderer = tap.hit ? tap.hit->GetComponent<platform::SpriteRenderer>() : nullptr;
        if (!renderer) return Flow::StopRow;
        RepickSprite(*renderer, s.Get<Sprites>(listField), 3, SceneScript::random());
        return Flow::Next;
    };
}

// Draws one of the colours until it differs from the one the renderer shows, and gives it to
// the renderer and then to `alsoField` (when named). A list of one colour gives up after a
// bounded number of draws.
Step ColourPick(const std::string& rendererField, const std::vector<std::string>& colours,
                const std::string& alsoField = "") {
    // The colours are parsed once, while the table is being built; a tap only draws and compares.
    std::vector<platform::Color> parsed;
    for (const auto& c : colours) {
        bool ok = false;
        parsed.push_back(platform::ParseColor(c, ok));
    }
    return [=](SceneScript& s, const Tap&) {
        auto* renderer = s.Get<Handle<platform::SpriteRenderer>>(rendererField).Get();
        if (!renderer || parsed.empty()) return Flow::StopRow;
        // Starting from the shown colour makes the loop condition true at first, so at least one
        // draw is made. With four colours, one of them showing, each draw has a one in four chance
        // of repeating it and going round again. If the shown colour is not in the list, the first
        // draw is taken.
        platform::Color pick = renderer->color;
        for (int draws = 0; draws < kMaxRepickDraws && pick == renderer->color; ++draws)
            pick = parsed[static_cast<size_t>(SceneScript::random().Range(0, static_cast<int>(parsed.size())))];
        renderer->color = pick;
        // The second renderer gets the same colour without being compared itself, which keeps
        // scene 13's "Mask" in step with "Background". An unset second renderer is passed over and
        // does not stop the row.
        if (!alsoField.empty())
            if (auto* also = s.Get<Handle<platform::SpriteRenderer>>(alsoField).Get()) also->color = pick;
        return Flow::Next;
    };
}

// The whale's two-step: its integer goes 1, 2, 1, 2, ...
Step WhaleStep() {
    return [](SceneScript& s, const Tap&) {
        Animator* a = s.AnimatorNamed("");
        if (!a) return Flow::StopRow;
        // A reference into the script's field, so the new value is still there at the next tap.
        // The field is made as 0 on first use, and whatever is not 1 becomes 1: 0, 1, 2, 1. Scene
        // 05's table has no onEnable step to set it back.
        int& step = s.Get<int>("IsPlaying");
        step = step == 1 ? 2 : 1;
        a->SetInteger("IsPlay", step);
        return Flow::Next;
    };
}

// `state` is taken by value because the routine outlives the call that made it: the coroutine
// keeps its own copy through the wait, where a reference could be left hanging.
platform::Routine PlayOnBannerLater(SceneScript& s, float seconds, std::string state) {
    co_yield platform::WaitForSeconds{seconds};
    // The animator is looked up after the wait, not before it, so one that has gone in the
    // meantime is simply skipped.
    if (Animator* banner = s.AnimatorNamed("BannerAnimation")) banner->Play(state);
}

// Scene 01's `wait`: the banner changes state a while after the tap.
Step BannerLater(float seconds, const std::string& state) {
    // Answers at once and leaves the wait to the routine, so the row goes on to its spoken word
    // without delay. Each tap starts a routine of its own: two taps on the city one second apart
    // change the banner at 1.8 and at 2.8 seconds.
    return [=](SceneScript& s, const Tap&) {
        s.StartRoutine(PlayOnBannerLater(s, seconds, state));
        return Flow::Next;
    };
}

// Emitters that are not set are passed over and the answer is Next in every case, so one missing
// chimney does not keep the other from being switched.
Step EmissionRate(std::vector<std::string> emitters, float rate) {
    return [=](SceneScript& s, const Tap&) {
        for (const auto& name : emitters)
            if (auto* e = s.Get<Handle<platform::ParticleEmitter>>(name).Get()) e->rateOverTime = rate;
        return Flow::Next;
    };
}

// Sends the butterflies off (`fly`) or back to idle one after another. The pause follows each
// entry, empty ones too, so the place in the list sets the moment: the fifth starts 1.2 seconds
// after the first.
platform::Routine Butterflies(SceneScript& s, bool fly) {
    // The rest starts with the page's showing, before the butterflies' own animators have come
    // back (and gone to their first state): it begins on the next frame.
    if (!fly) co_yield nullptr;
    // A copy, not a reference: the routine sleeps between entries, and a change to the field
    // during that time must not upset the loop. The handles are asked again at each turn, so a
    // butterfly that is gone is skipped.
    const auto butterflies = s.Get<std::vector<Handle<Animator>>>("ButterFlys");
    for (const auto& h : butterflies) {
        if (Animator* a = h.Get()) {
            if (fly) a->SetTrigger("IsPlay");
            else a->Play("ButterflysAnimIdle");
        }
        co_yield platform::WaitForSeconds{0.3f};
    }
}

// Scene 09's tap anywhere: the boy mixes his paints, unless he is already at it.
Step BoyMixes() {
    return [](SceneScript& s, const Tap&) {
        Animator* boy = s.AnimatorNamed("BoyAnimation");
        if (!boy) return Flow::StopRow;
        // While he is mixing, the tap leaves the clips, the trigger and the face alone, so the
        // face changes only together with a new round of mixing.
        if (boy->GetCurrentAnimatorStateInfo(0).name == "Boy_09_C") return Flow::Next;
        for (const auto& h : s.Get<std::vector<Handle<platform::Animation>>>("miksAnim"))
            if (auto* clip = h.Get()) {
                clip->Stop();
                clip->Play();
            }
        boy->SetTrigger("IsPlay");
        if (auto* face = s.Get<Handle<platform::SpriteRenderer>>("BoyFace").Get())
            RepickSprite(*face, s.Get<Sprites>("FaceSprite"), 3, SceneScript::random());
        return Flow::Next;
    };
}

// Scene 13, first start: where every person stands.
Step SavePeoplePlaces() {
    return [](SceneScript& s, const Tap&) {
        const auto& people = s.Get<std::vector<Handle<platform::Animation>>>("PplAnimation");
        auto& places = s.Get<std::vector<platform::Vector3>>("PplPos");
        // One place per person at the same index, with zero standing in for an empty handle.
        // PeopleCycle skips those handles too, so the zero is never used as a position. This runs
        // in onStart and not in onEnable, since a later showing could find people already moved
        // from their places.
        places.assign(people.size(), {});
        for (size_t i = 0; i < people.size(); ++i)
            if (auto* p = people[i].Get()) places[i] = p->transform().position();
        return Flow::Next;
    };
}

// Scene 13's boy: each tap plays three people who have not played in this cycle; once nine
// have played, everyone goes back to their place and a new cycle begins. Only the first ten
// people take part; with fewer, a cycle is as long as they allow.
Step PeopleCycle() {
    return [](SceneScript& s, const Tap&) {
        // Three references into the script's fields are held at once. That works because the
        // fields live in a std::map, where adding an entry does not move the others.
        const auto& people = s.Get<std::vector<Handle<platform::Animation>>>("PplAnimation");
        const auto& places = s.Get<std::vector<platform::Vector3>>("PplPos");
        auto& played = s.Get<std::vector<int>>("randomList");
        const int n = std::min(10, static_cast<int>(people.size()));
        if (n == 0) return Flow::Next;
        const int draws = std::min(3, n);
        // Tested before drawing, so the numbers not yet played always suffice for this tap and the
        // draw loop below can end. With ten people the count before a tap goes 0, 3, 6, 9; at 9, 9
        // + 3 is over 10 and the cycle starts again. With four people, 3 + 3 is over 4, so each
        // tap after the first starts a new cycle.
        if (static_cast<int>(played.size()) + draws > n) {
            played.clear();
            // Goes over everybody, not just the first `n`, so an eleventh person is put back too
            // although never drawn. The bound on `places` means that nobody is moved if
            // SavePeoplePlaces has not run.
            for (size_t i = 0; i < people.size() && i < places.size(); ++i)
                if (auto* p = people[i].Get()) p->transform().SetPosition(places[i]);
        }
        std::vector<int> drawn;
        for (int k = 0; k < draws; ++k) {
            int pick = 0;
            do pick = SceneScript::random().Range(0, n);
            while (std::find(played.begin(), played.end(), pick) != played.end());
            // Noted at once, inside the loop, so that the next draw of the same tap cannot pick
            // this person again.
            played.push_back(pick);
            drawn.push_back(pick);
        }
        // The clips start only after all the draws, and after the return to the saved places when
        // a new cycle begins.
        for (int pick : drawn)
            if (auto* p = people[static_cast<size_t>(pick)].Get()) p->Play();
        return Flow::Next;
    };
}

// ---- building the tables ----

struct Builder {
    // Gathers one scene: `t` is the table for the engine, `info` holds its number and the clip
    // name spoken for each value. Rows are keyed by value, so the order of the Row calls does not
    // matter, but a second call for the same value replaces the first.
    SceneInfo info;
    std::shared_ptr<SceneTable> t = std::make_shared<SceneTable>();

    Builder(int number, std::vector<std::string> values) {
        info.number = number;
        // Twelve characters hold even the longest int with its sign and the closing zero. The
        // number is padded to two digits, so 1 gives "Touch_Scenc_01" and 16 gives
        // "Touch_Scenc_16"; the scenes are registered under these names.
        char nn[12];
        std::snprintf(nn, sizeof nn, "%02d", number);
        t->script = std::string("Legacy.ViRereza.Touch_Scenc_") + nn;
        t->marker = std::string("Legacy.ViRereza.Obj_Scenc_") + nn;
        // Scene 01 differs from the rest in two ways: the name of its marker's field, and, further
        // down, that every handled hit ends the frame's step.
        t->markerField = number == 1 ? "first_Scenc_Object" : "second_Scenc_Object";
        t->enumName = std::string("shoot_") + nn;
        t->values = std::move(values);
        t->dialect = Dialect::WordList;
        t->animatorField = "animation";
        t->largeWordPictures = true;
        t->endOnEveryHit = number == 1;
    }
    // The first declaration of a name wins and a repeat is ignored. Rows may therefore share a
    // clip, as both flowers of scene 07 do with "a_zahra", without declaring it twice.
    void Field(const std::string& name, FieldKind kind) {
        for (const auto& f : t->fields)
            if (f.name == name) return;
        t->fields.push_back({name, kind});
    }
    // A row: the word picture, the steps, then the spoken word (when named).
    Builder& Row(const std::string& value, int word, std::vector<Step> steps, const std::string& say = "") {
        // The name must be one of those given to the constructor: Value answers -1 for others, and
        // the row would be filed under a number that no marker value has.
        const int v = t->Value(value);
        if (!say.empty()) {
            Field(say, FieldKind::Clip);
            steps.push_back(SpokenWord(say));
        }
        info.spoken[v] = say;
        // `Legacy::Row` is written in full because, inside Builder, plain `Row` means this method.
        t->rows[v] = Legacy::Row{.data = "", .word = word, .steps = std::move(steps)};
        return *this;
    }
    Builder& Says(const std::string& value, int word, const std::string& say) { return Row(value, word, {}, say); }
    // Hands out a copy of `info` that shares the table. Changes to `info.spoken` therefore have to
    // be made before this call.
    SceneInfo Done() {
        info.table = t;
        return info;
    }
};

// One block per scene in number order, so scene n stands at index n - 1. The position of a name in
// the values list is its marker number, so a new name belongs at the end: one put in the middle
// would renumber those after it. The second argument of a row is a separate index, into the page's
// word pictures: in scene 01 "Police" is value 2 but shows picture 1.
std::vector<SceneInfo> Build() {
    std::vector<SceneInfo> out;
    {
        Builder b(1, {"Car", "City", "Police", "Boy", "Cloud", "Tree", "Sun", "Velmori"});
        b.Field("BannerAnimation", FieldKind::Animator);
        b.Field("SunAnimation", FieldKind::Animator);
        b.Field("CityAnimationState", FieldKind::Bool);
        b.Field("ClcikParitcle", FieldKind::Object);
        b.Row("Car", 0, {GuardedTrigger("IsMove", "CarAnimation")}, "a_car")
            .Row("City", 2, {BoolToggle("CityAnimationState", "IsNight"), BannerLater(1.8f, "BillBoard_01")}, "a_mabna")
            .Row("Police", 1, {BannerLater(0.5f, "PoliceAnimation")}, "a_shortia")
            .Says("Boy", 3, "a_sabiy")
            .Says("Cloud", 4, "a_ghayma")
            .Says("Tree", 5, "a_shajara")
            .Row("Sun", 6,
                 {SpokenWord("a_shams"), LayerWeight(1, 1, "SunAnimation"), Trigger("IsClicked", "SunAnimation")})
            .Says("Velmori", 7, "a_velmori");
        // The sun says its word first, before its animation steps, so the clip is passed as an
        // ordinary step and not as the row's closing word. Row then knows nothing of it, which is
        // why the field and the `spoken` entry are filled in by hand, the latter after Row has
        // written an empty name there.
        b.Field("a_shams", FieldKind::Clip);
        b.info.spoken[b.t->Value("Sun")] = "a_shams";
        b.t->onEnable = {SetFlag("CityAnimationState", false)};
        out.push_back(b.Done());
    }
    {
        Builder b(
            2, {"Garden", "Home", "Cloud", "Sofa", "KikiAlHira", "Velmori", "Piano", "Painting", "Chimney", "Garage"});
        for (const char* f : {"Chimney1", "Chimney2", "Piano"}) b.Field(f, FieldKind::Particles);
        b.Field("playing", FieldKind::Bool);
        b.Says("Garden", 1, "a_7adika")
            .Says("Home", 2, "a_bayt")
            .Says("Cloud", 0, "a_ghayma")
            .Row("Sofa", 7, {Trigger("IsPlay")}, "a_kanaba")
            .Row("KikiAlHira", 3, {Trigger("IsPlay")}, "a_kiki_al_hira")
            .Row("Velmori", 4, {})
            .Row("Piano", 6, {StartNamedRoutine("wait2"), Trigger("Play")}, "a_piano")
            .Row("Painting", 5, {Trigger("Play")}, "a_velmori")
            .Row("Chimney", -1, {StartNamedRoutine("wait")})
            .Row("Garage", 9, {BoolToggle("playing", "play")});
        // Each tap starts a further routine; a running one goes on.
        b.t->methods.push_back({.name = "wait",
                                .routine = {{0, EmissionRate({"Chimney1", "Chimney2"}, 2)},
                                            {5, EmissionRate({"Chimney1", "Chimney2"}, 0)}}});
        // The waits count from the step before: emission goes to 2 at once and to 0 five seconds
        // later. With taps at 0 and 3 seconds, the first routine already stops the emission at 5,
        // and the second sets it to 0 again at 8.
        b.t->methods.push_back(
            {.name = "wait2", .routine = {{0, EmissionRate({"Piano"}, 2)}, {5, EmissionRate({"Piano"}, 0)}}});
        b.t->onEnable = {SetFlag("playing", false)};
        out.push_back(b.Done());
    }
    {
        // "Af3a" also fires the layers and triggers of the "Hat" and "Tarboosh" rows, so one tap
        // sets all three going. Its guard looks at layer 1 alone; while that is in "snaksMouth"
        // the six steps are skipped and only the picture and word remain.
        Builder b(3, {"Shoos", "Af3a", "Hat", "Boy", "Tarboosh", "Shirt"});
        b.Field("g", FieldKind::Template);
        b.Field("TShirt", FieldKind::SpriteRenderer);
        b.Says("Shoos", 3, "a_Shoos")
            .Row("Af3a", 0,
                 {ParentAnimator(), Unless({"snaksMouth"},
                                           {LayerWeight(1, 1), Trigger("IsPlay"), LayerWeight(3, 1),
                                            Trigger("IsTarboosh"), LayerWeight(2, 1), Trigger("IsHat")},
                                           "", 1)},
                 "a_af3a")
            .Row("Hat", 2, {ParentAnimator(), LayerWeight(2, 1), Trigger("IsHat")}, "a_hat")
            .Row("Boy", 1, {SpawnInPlace("g"), ColourPick("TShirt", ShirtColours())}, "a_boy")
            .Row("Tarboosh", 4, {ParentAnimator(), LayerWeight(3, 1), Trigger("IsTarboosh")}, "a_tarboosh");
        out.push_back(b.Done());
    }
    {
        // "AnyWhere" has neither picture nor word, only a trigger on the first child of the hit
        // object, held back while that animator is in "Rate".
        Builder b(4, {"AnyWhere", "Games", "Boy", "Beed", "Soulam", "Ball"});
        b.Row("AnyWhere", -1, {FirstChildAnimator(), GuardedTrigger("IsPlay", "Rate")})
            .Says("Games", 2, "a_Games")
            .Says("Boy", 3, "a_Boy")
            .Says("Beed", 1, "a_Beed")
            .Says("Soulam", 4, "a_Soulam")
            .Says("Ball", 0, "a_Ball");
        out.push_back(b.Done());
    }
    {
        Builder b(5, {"Whale", "Earth", "Games", "Orjoha", "Boy"});
        b.Field("IsPlaying", FieldKind::Int);
        b.Row("Whale", 4, {ParentAnimator(), WhaleStep()}, "a_7oot")
            .Says("Earth", 1, "a_Earth")
            .Says("Games", 2, "a_Games")
            .Row("Orjoha", 3, {Trigger("IsPlay")}, "a_Ourjo7a")
            .Row("Boy", 0, {ParentAnimator(), GuardedTrigger("IsPlay", "Boy_05_C")}, "a_Boy");
        out.push_back(b.Done());
    }
    {
        Builder b(6, {"Earth", "Whale", "AlKawkb", "AlienShip"});
        b.Field("IsPlaying", FieldKind::Int);
        b.Row("Earth", 2, {GuardedTrigger("IsPlay", "Heart_Earth")}, "a_Earth")
            .Row("Whale", 3, {GuardedTrigger("IsPlay", "7ootAnim")}, "a_Whale")
            .Row("AlKawkb", 1, {Trigger("IsPlay")}, "a_AlKawkb")
            .Row("AlienShip", 0, {GuardedTrigger("IsPlay", "SpaceShip")}, "a_AlienShip");
        out.push_back(b.Done());
    }
    {
        Builder b(7, {"Shoos", "Camera", "Cloud", "Boy", "Yaraka", "FlowerR", "FlowerL"});
        b.Field("CatrtpillarSprite", FieldKind::SpriteRenderer);
        b.Field("CatrtpillarFaces", FieldKind::Sprites);
        b.Field("Flash", FieldKind::Template);
        b.Field("a_CAmera", FieldKind::Clip);
        // One step shared by both flower rows. It keeps nothing between taps and works on the
        // current animator, so the flowers do not hold each other back; either of the two states
        // counts as busy.
        const Step flower = Unless({"R_C_flower", "Right_FLower_Anim_Clicked"}, {Trigger("IsPlay")});
        b.Says("Shoos", 5, "a_7itha2")
            .Row("Camera", 1, {SpawnInPlace("Flash"), OwnSourcePlays("a_CAmera"), PlayState("CameraAnim")}, "a_camera")
            .Says("Cloud", 2, "a_ghayma")
            .Says("Boy", 0, "a_sabiy")
            .Row("Yaraka", 6,
                 {Unless({"CATERPILLAR_Clicked"},
                         {Trigger("IsPlay"), RandomRepick("CatrtpillarSprite", "CatrtpillarFaces", 3)})},
                 "a_yaraka")
            .Row("FlowerR", 3, {flower}, "a_zahra")
            .Row("FlowerL", 4, {flower}, "a_zahra");
        out.push_back(b.Done());
    }
    {
        // The boy's guard reads layer 1, the same layer his steps raise and trigger. Reading the
        // default layer 0 would test a different state.
        Builder b(8, {"Whale", "Camera", "Cloud", "Sea", "Boy", "Ship", "Crab"});
        b.Row("Whale", 6, {GuardedTrigger("IsPlay", "WhaleAnim")}, "a_Whale")
            .Says("Camera", 1, "a_Camera")
            .Says("Cloud", 2, "a_Cloud")
            .Says("Sea", 4, "a_Sea")
            .Row("Boy", 0, {Unless({"Boy_08_C"}, {LayerWeight(1, 1), Trigger("IsPlay")}, "", 1)}, "a_Boy")
            .Says("Ship", 5, "a_Ship")
            .Row("Crab", 3, {Trigger("IsPlay")}, "a_Crab");
        out.push_back(b.Done());
    }
    {
        // A tap on the boy himself only shows his picture and says his word; the mixing belongs to
        // the "AnyWhere" value and reaches him through the "BoyAnimation" field.
        Builder b(9, {"Papers", "Book", "Scissors", "Boy", "Kite", "AnyWhere"});
        b.Field("BoyAnimation", FieldKind::Animator);
        b.Field("BoyFace", FieldKind::SpriteRenderer);
        b.Field("FaceSprite", FieldKind::Sprites);
        b.Field("miksAnim", FieldKind::Animations);
        b.Field("go", FieldKind::Template);
        b.Says("Papers", 3, "a_Papers")
            .Row("Book", 0, {Trigger("IsPlay")}, "a_Book")
            .Row("Scissors", 4, {ParentAnimator(), Trigger("IsPlay")}, "a_Scissors")
            .Says("Boy", 1, "a_Boy")
            .Row("Kite", 2, {GuardedTrigger("IsPlay", "flypaper")}, "a_Kite")
            .Row("AnyWhere", -1, {BoyMixes()});
        out.push_back(b.Done());
    }
    {
        Builder b(10, {"Cloud", "Khonfosa", "Mokaber", "Boy", "Tree", "Sun"});
        // The ladybird's guard names a controller, not a state: no state is called that, so
        // every tap triggers it.
        b.Says("Cloud", 1, "a_Cloud")
            .Row("Khonfosa", 2, {ParentAnimator(), GuardedTrigger("IsPlay", "LadyBugC.controller")}, "a_Khonfosa")
            .Row("Mokaber", 3, {ParentAnimator(), Unless({"New State", "Mokaber_Clicked"}, {Trigger("IsPlay")})},
                 "a_Mokaber")
            .Says("Boy", 0, "a_Boy")
            .Says("Tree", 5, "a_Tree")
            .Row("Sun", 4, {Trigger("IsPlay")}, "a_Sun");
        out.push_back(b.Done());
    }
    {
        Builder b(11, {"Boy", "Butterflys", "Cloud", "Sun", "Red", "Pink", "Orange", "Blue"});
        b.Field("ButterFlys", FieldKind::Animators);
        b.Row("Boy", 0,
              {ParentAnimator(), Unless({"Boy_11_C"}, {Trigger("IsPlay"), StartNamedRoutine("PlayAnimationfLY")})},
              "a_Boy")
            .Says("Cloud", 2, "a_Cloud")
            .Says("Sun", 3, "a_Sun");
        // The marker value doubles as the trigger's name, so a new colour needs a trigger of the
        // same name in its animator. All four share picture 1 and one spoken word.
        for (const char* colour : {"Red", "Pink", "Orange", "Blue"})
            b.Row(colour, 1, {ParentAnimator(), Trigger(colour)}, "a_Butterflysber");
        // The lambdas are not coroutines themselves; they only call Butterflies and pass its
        // routine on. What the routine needs is held in its own parameters, so nothing depends on
        // the lambda living on.
        b.t->methods.push_back(
            {.name = "PlayAnimation", .coroutine = [](SceneScript& s) { return Butterflies(s, false); }});
        b.t->methods.push_back(
            {.name = "PlayAnimationfLY", .coroutine = [](SceneScript& s) { return Butterflies(s, true); }});
        b.t->onEnable = {StartNamedRoutine("PlayAnimation")};
        out.push_back(b.Done());
    }
    {
        Builder b(12, {"Boy", "Tree", "Sun", "Dust"});
        b.Field("go", FieldKind::Template);
        b.Field("go1", FieldKind::Template);
        b.Field("Tree", FieldKind::Object);
        b.Field("TreeSprites", FieldKind::Sprites);
        b.Says("Boy", 0, "a_Boy")
            .Row("Tree", 3, {SpawnInPlace("go"), SpawnInPlace("go1")}, "a_Tree")
            .Row("Sun", 1, {GuardedTrigger("IsPlay", "SunAnim_12")}, "a_Sun")
            .Row("Dust", 2, {GuardedTrigger("IsPlay", "GOPHER")}, "a_Dust");
        out.push_back(b.Done());
    }
    {
        Builder b(13, {"Earth", "Cloud", "Velmori", "Boy", "Sun", "Hill"});
        b.Field("PplAnimation", FieldKind::Animations);
        b.Field("PplPos", FieldKind::Points);
        b.Field("Background", FieldKind::SpriteRenderer);
        b.Field("Mask", FieldKind::SpriteRenderer);
        b.Field("randomList", FieldKind::Ints);
        b.Says("Earth", 2, "a_Earth")
            .Says("Cloud", 1, "a_Cloud")
            .Row("Velmori", 3, {ChildAnimator(), Trigger("IsPlay")}, "a_Velmori")
            .Row("Boy", 0, {PeopleCycle()}, "a_Boy")
            .Row("Sun", 4, {Trigger("IsPlay"), ColourPick("Background", SkyColours(), "Mask")}, "a_Sun")
            .Row("Hill", -1, {GuardedTrigger("IsPlay", "Hills")});
        // The places have to be saved before the first tap on "Boy", because that tap already
        // plays clips on the people.
        b.t->onStart = {SavePeoplePlaces()};
        out.push_back(b.Done());
    }
    {
        // "Velmori" moves the castle as well as the current animator, so its guard watches the
        // castle through "CastleAnimation". While the castle is in "CastleAnim2" neither is
        // triggered, though the word is still spoken. The "Castle" row tests for the same state on
        // the current animator.
        Builder b(14, {"Bubbles", "Velmori", "Rain", "Boy", "Castle"});
        b.Field("CastleAnimation", FieldKind::Animator);
        b.Row("Bubbles", 1, {Trigger("IsPlay")}, "a_Bubbles")
            .Row(
                "Velmori", 2,
                {Unless({"CastleAnim2"}, {Trigger("IsPlay"), Trigger("IsPlay", "CastleAnimation")}, "CastleAnimation")},
                "a_Velmori")
            .Says("Rain", 3, "a_Rain")
            .Says("Boy", 0, "a_Boy")
            .Row("Castle", 2, {GuardedTrigger("IsPlay", "CastleAnim2")});
        out.push_back(b.Done());
    }
    {
        Builder b(15, {"Sun", "Trees", "Trees1", "Hearts", "Dust"});
        b.Field("TreeSprites", FieldKind::Sprites);
        b.Field("Tree1Sprites", FieldKind::Sprites);
        b.Row("Sun", 0, {ParentAnimator(), Trigger("IsPlay")}, "a_Sun")
            .Row("Trees", 1, {RepickOwnSprite("TreeSprites")}, "a_Tree")
            .Row("Trees1", 1, {RepickOwnSprite("Tree1Sprites")}, "a_Tree")
            .Row("Hearts", -1, {ParentAnimator(), GuardedTrigger("IsPlay", "HeartsAnim")})
            .Says("Dust", 2, "a_Dust");
        out.push_back(b.Done());
    }
    {
        Builder b(16,
                  {"Fish1", "Fish2", "Fish3", "Fish4", "Fish5", "Fish6", "Crab", "SmallCrab", "Paint", "Sea", "Sun"});
        // The name serves as both marker value and sprite list field, so "Fish3" re-picks from the
        // list "Fish3". The fifth differs only in its spoken word.
        for (int i = 1; i <= 6; ++i) {
            const std::string list = "Fish" + std::to_string(i);
            b.Field(list, FieldKind::Sprites);
            b.Row(list, 1, {RepickOwnSprite(list)}, i == 5 ? "a_Akhtbot" : "a_Fish");
        }
        b.Row("Crab", 0, {ParentAnimator(), GuardedTrigger("IsPlay", "Crab_16")}, "a_Crab")
            .Row("SmallCrab", 0, {ParentAnimator(), GuardedTrigger("IsPlay", "SmallCrabAniamtion_C")}, "a_Crab")
            .Says("Paint", 2, "a_Paint")
            .Says("Sea", 3, "a_Sea")
            .Row("Sun", 4, {GuardedTrigger("IsPlay", "Sun_16")}, "a_Sun");
        out.push_back(b.Done());
    }
    {
        Builder b(17, {"Cloud", "SunRise", "Boy", "Velmori"});
        b.Says("Cloud", 1, "a_Clouds")
            .Row("SunRise", 3, {GuardedTrigger("IsPlay", "17")}, "a_Sun")
            .Says("Boy", 0, "a_Boy")
            .Says("Velmori", 2, "a_Velmori");
        out.push_back(b.Done());
    }
    return out;
}

} // namespace

const std::vector<std::string>& ShirtColours() {
    static const std::vector<std::string> c = {"#67FFC6FF", "#FF6767FF", "#4ADD5EFF", "#F559FFFF"};
    return c;
}

const std::vector<std::string>& SkyColours() {
    static const std::vector<std::string> c = {"#CDF0F7FF", "#F7F6CDFF", "#75AE94FF", "#F7D3CDFF"};
    return c;
}

// The list is built on the first call and kept until the program ends, so references into it stay
// good and every caller sees the same tables.
const std::vector<SceneInfo>& Scenes() {
    static const std::vector<SceneInfo> scenes = Build();
    return scenes;
}

// ---- the wandering movers ----

platform::Random& Wander::random() {
    // One source for all wanderers, seeded on first use. A source for each, seeded from the clock,
    // could give objects made at the same moment the same path.
    static platform::Random source(
        static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return source;
}

void Wander::NewTarget() {
    // A point evenly spread over the volume of the unit ball.
    platform::Vector3 p;
    // Draws from the cube around the ball and throws away points outside it, which takes about two
    // tries on average. The depth is dropped afterwards, so in the plane targets lie more thickly
    // near the middle than at the rim.
    do p = {random().Range(-1.0f, 1.0f), random().Range(-1.0f, 1.0f), random().Range(-1.0f, 1.0f)};
    while (p.x * p.x + p.y * p.y + p.z * p.z > 1);
    const platform::Vector3 here = transform().position();
    // Measured from where the object is now, not from where it began, so nothing here ties it to
    // its starting place. With radius 4, an object at (1, 1) and a draw of (0.5, -0.25) gives the
    // target (3, 0).
    TargetPos = {here.x + p.x * radius_, here.y + p.y * radius_};
}

void Wander::Start() {
    NewTarget();
    // Drawn once and kept for every later target.
    Speed = random().Range(minSpeed_, maxSpeed_);
}

void Wander::Update() {
    const platform::Vector3 here = transform().position();
    const platform::Vector2 at{here.x, here.y};
    const platform::Vector2 d = TargetPos - at;
    // The steps below shrink as the target nears, so exact arrival cannot be waited for; within
    // half a unit counts as there. With a radius of 0.5 or less each new target is already that
    // close, and the object would never move.
    if (std::sqrt(d.x * d.x + d.y * d.y) > 0.5f) {
        // Speed is the share of the remaining way covered per second, not a distance. At Speed 1
        // and a frame of 0.02 seconds, an object 5 units away moves 0.1 and one 1 unit away moves
        // 0.02. The clamp keeps a long frame from carrying it past the target.
        const float t = std::clamp(Speed * platform::Time::deltaTime(), 0.0f, 1.0f);
        const platform::Vector2 next = platform::Vector2::Lerp(at, TargetPos, t);
        transform().SetPosition({next.x, next.y, 0});
    } else {
        // This frame only picks the target; the object moves again from the next one.
        NewTarget();
    }
}

} // namespace Legacy::ViRereza
