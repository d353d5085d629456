/*
 * Builds the eleven scene tables of a tap-to-discover story, where each tappable value maps to a
 * word number and a list of steps. A step acts on the scene's script and returns a Flow: Next goes
 * on to the following step, while StopRow ends the reaction, so a row whose mechanic fails also
 * stays silent. Steps and routines find objects, clips and counters by field name, so the string
 * used in a mechanic must match a field its table declares. Reactions that last longer run as
 * routines on the script and look their objects up again after waiting. Control starts at
 * SceneTables, which builds everything once through the Scene helper.
 */
#include "app/players/legacy/Zorizaz.h"

#include "platform/anim/ParticleEmitter.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <stdexcept>

namespace Legacy::Zorizaz {

using platform::Animator;
using platform::Handle;
using platform::Object;
using platform::ParticleEmitter;
using platform::Routine;
using platform::WaitForSeconds;
using Sprites = std::vector<std::shared_ptr<platform::Sprite>>;
using Objects = std::vector<Handle<Object>>;

// The match is on the exact object name, so "GreenBallon" gives #8AC341FF. An unknown name or a
// colour that fails to parse gives Clear, which Balloon then applies to both the sparkles and the
// star.
platform::Color BalloonColour(const std::string& balloonName) {
    const char* html = balloonName == "GreenBallon"  ? "#8AC341FF"
                       : balloonName == "BlueBallon" ? "#2BB5C4FF"
                       : balloonName == "PinkBallon" ? "#ED3D84FF"
                                                     : nullptr;
    if (!html) return platform::Color::Clear();
    bool ok = false;
    const platform::Color c = platform::ParseColor(html, ok);
    return ok ? c : platform::Color::Clear();
}

namespace {

// ---- the pages' own mechanics ----

Animator* AnimatorOn(SceneScript& s, const std::string& objectField) {
    // For fields that hold an Object; the animator is taken from that object itself, not from its
    // parents or children.
    Object* o = s.ObjectNamed(objectField);
    return o ? o->GetComponent<Animator>() : nullptr;
}

// An emitter on the object (or on its first child); nullptr when either is missing.
ParticleEmitter* EmitterOf(Object* o, bool firstChild) {
    // An object without children yields nullptr here instead of falling back to its own emitter.
    if (o && firstChild) o = o->ChildCount() > 0 ? o->Child(0) : nullptr;
    return o ? o->GetComponent<ParticleEmitter>() : nullptr;
}

// The steps run only while the animator's layer plays none of `states`; a missing animator or
// layer ends the reaction quietly.
Step Unless(std::vector<std::string> states, std::string animatorField, int layer, std::vector<Step> then) {
    // A listed state skips `then` but still returns Next, so a tap during the animation doesn't
    // restart it and the row goes on to speak its word.
    return [=](SceneScript& s, const Tap& tap) {
        Animator* a = s.AnimatorNamed(animatorField);
        // The layer is checked before its state is read. Layer 2, for instance, needs an animator
        // with at least three layers.
        if (!a || layer >= a->layerCount()) return Flow::StopRow;
        const std::string now = a->GetCurrentAnimatorStateInfo(layer).name;
        if (std::find(states.begin(), states.end(), now) != states.end()) return Flow::Next;
        // A nested step that stops is passed on unchanged, so it ends the whole row and not just
        // this group.
        for (const auto& step : then)
            if (const Flow flow = step(s, tap); flow != Flow::Next) return flow;
        return Flow::Next;
    };
}

// The current animator becomes the one `levels` parents above the hit object.
Step AnimatorAbove(int levels) {
    return [levels](SceneScript& s, const Tap& tap) {
        Object* o = tap.hit;
        // With levels 2 this is the grandparent of the hit object. When the parents run out, o
        // becomes null and the row stops.
        for (int i = 0; i < levels && o; ++i) o = o->parent();
        // The current animator is replaced even when none is found, so steps never go on with the
        // one left by an earlier tap.
        s.current.Reset(o ? o->GetComponent<Animator>() : nullptr);
        return s.current ? Flow::Next : Flow::StopRow;
    };
}

// Sets a trigger where the table declares the field as an Object instead of an Animator, as scenes
// 07 and 08 do for "Zorizaz".
Step TriggerOn(const std::string& objectField, const std::string& trigger) {
    return [=](SceneScript& s, const Tap&) {
        Animator* a = AnimatorOn(s, objectField);
        if (!a) return Flow::StopRow;
        a->SetTrigger(trigger);
        return Flow::Next;
    };
}

Step HideEvery(const std::string& listField) {
    return [listField](SceneScript& s, const Tap&) {
        // Empty slots in the list are skipped, and an empty list still lets the row continue.
        for (auto& o : s.Get<Objects>(listField))
            if (o) o->SetActive(false);
        return Flow::Next;
    };
}

Step Emission(const std::string& objectField, bool firstChild, float rate) {
    return [=](SceneScript& s, const Tap&) {
        ParticleEmitter* e = EmitterOf(s.ObjectNamed(objectField), firstChild);
        if (!e) return Flow::StopRow;
        // Changes the rate alone; the object's active state stays as it was.
        e->rateOverTime = rate;
        return Flow::Next;
    };
}

Step Routined(std::function<Routine(SceneScript&, const Tap&)> make) {
    // `make` runs on every tap, so each tap gets a fresh routine. The tap arrives by reference and
    // belongs to the caller: a routine that waits must copy what it needs from it, and the
    // factories used below take nothing from it.
    return [make](SceneScript& s, const Tap& tap) {
        s.StartRoutine(make(s, tap));
        return Flow::Next;
    };
}

// A copy of an effect under the page, so that it goes with the page at the latest; one that does
// not remove itself is given the story's self-destruct.
Object* SpawnEffect(SceneScript& s, const std::string& templateField, platform::Vector3 at, float xDegrees) {
    // A missing template or a failed copy returns nullptr, and the caller decides whether that
    // ends its reaction.
    const auto& effect = s.Get<std::shared_ptr<platform::Prefab>>(templateField);
    Object* copy = effect ? effect->Instantiate(&s.object(), true) : nullptr;
    if (!copy) return nullptr;
    copy->transform().SetPosition(at);
    copy->transform().SetLocalEulerAngles({xDegrees, 0, 0});
    // The component exists in both story namespaces, so both types are checked. An effect that
    // carries either one keeps its own timing and doesn't get a second.
    if (!copy->GetComponent<AutoDestructShuriken>() && !copy->GetComponent<ViRereza::AutoDestructShuriken>())
        copy->AddComponent<AutoDestructShuriken>();
    return copy;
}

// Scenes 02 and 03: the fire burns five seconds, dies down for two and goes.
Routine BurnFire(SceneScript& s) {
    // Without an emitter the routine ends before the object is switched on.
    ParticleEmitter* e = EmitterOf(s.ObjectNamed("Fire"), false);
    if (!e) co_return;
    // The rate is restored before the object is shown, because the previous burn left it at 0.
    e->rateOverTime = 50;
    s.ObjectNamed("Fire")->SetActive(true);
    co_yield WaitForSeconds{5};
    // The emitter is looked up again, since the object may have gone during the five seconds; a
    // pointer kept across the wait could dangle.
    if ((e = EmitterOf(s.ObjectNamed("Fire"), false))) e->rateOverTime = 0;
    co_yield WaitForSeconds{2};
    if (Object* fire = s.ObjectNamed("Fire")) fire->SetActive(false);
}

// Scene 02: a second Kidir tap restarts the fire rather than letting the first one put it out.
Flow RestartFire(SceneScript& s, const Tap&) {
    // The routine is held under a key so that just this one is stopped, and balloons waiting to
    // come back are left alone. With a second tap at 4 s, the fire goes out at 11 s instead of 7
    // s.
    auto& held = s.held["a"];
    if (held.IsRunning()) s.StopRoutine(held);
    held = s.StartRoutine(BurnFire(s));
    return Flow::Next;
}

// Takes a Handle, not a raw pointer, because the balloon may be destroyed during the wait; the
// handle is tested again before the balloon is shown.
Routine HideAWhile(Handle<Object> balloon) {
    if (balloon) balloon->SetActive(false);
    co_yield WaitForSeconds{4};
    if (balloon) balloon->SetActive(true);
}

// Scene 02: a balloon bursts into sparkles of its colour, comes back 4 s later, and the star
// lights up in the same colour.
Flow Balloon(SceneScript& s, const Tap& tap) {
    if (!tap.hit) return Flow::StopRow;
    // The sparkles come before the balloon is hidden, so when no effect can be made the balloon
    // stays in place and the row stops.
    Object* sparkles = SpawnEffect(s, "StarPariticals", tap.hit->transform().position(), 270);
    if (!sparkles) return Flow::StopRow;
    s.StartRoutine(HideAWhile(Handle<Object>(tap.hit)));
    const platform::Color colour = BalloonColour(tap.hit->name());
    ParticleEmitter* e = sparkles->GetComponent<ParticleEmitter>();
    if (!e) return Flow::StopRow;
    e->startColor = colour;
    auto* star = s.Get<Handle<platform::SpriteRenderer>>("StarSprite").Get();
    if (!star) return Flow::StopRow;
    // The star is switched on before its trigger is set, since an animator enabled afterwards
    // would start from its defaults and lose the trigger.
    star->object().SetActive(true);
    // The star's animator becomes the current one, so later steps of the row that use the current
    // animator would act on the star, not on the balloon.
    s.current.Reset(star->object().GetComponent<Animator>());
    if (!s.current) return Flow::StopRow;
    s.current->SetTrigger("IsPlay");
    star->color = colour;
    return Flow::Next;
}

// Scene 05: sparks at the mark (after the cabinet has had time to open when it was closed), then
// the shoes.
Routine Playa(SceneScript& s, bool cabinetClosed) {
    // The closed state is passed in as a value taken at the tap, because the cabinet is already
    // opening when this runs.
    if (cabinetClosed) co_yield WaitForSeconds{0.7f};
    Object* at = s.ObjectNamed("sparkpos");
    if (!at) co_return;
    SpawnEffect(s, "Sparks", at->transform().position(), 0);
    co_yield WaitForSeconds{0.4f};
    // All three objects are checked before any is changed, so a missing shoe leaves the mark
    // visible and the other shoe untouched.
    for (const char* name : {"sparkpos", "Shoos1", "Shoos2"})
        if (!s.ObjectNamed(name)) co_return;
    s.ObjectNamed("sparkpos")->SetActive(false);
    s.ObjectNamed("Shoos1")->SetActive(true);
    s.ObjectNamed("Shoos2")->SetActive(true);
    // The animator is the one CabinetSparks stored in s.current, found on the tapped object or
    // above it.
    if (s.current) s.current->SetTrigger("IsPlay_5");
}

Flow CabinetSparks(SceneScript& s, const Tap& tap) {
    Object* cabinet = s.ObjectNamed("Cabinet");
    if (!cabinet || cabinet->ChildCount() == 0 || !tap.hit) return Flow::StopRow;
    // Whether the cabinet is open is read from the x scale of its first child: 0.05 counts as
    // closed and 1 as open. The cabinet's animation must keep to that threshold of 0.1.
    const bool closed = cabinet->Child(0)->transform().localScale().x <= 0.1f;
    if (closed) {
        Object* mark = s.ObjectNamed("sparkpos");
        Animator* a = cabinet->GetComponent<Animator>();
        // Both are checked before either is used, so the mark never appears while the cabinet
        // can't open.
        if (!mark || !a) return Flow::StopRow;
        mark->SetActive(true);
        a->SetTrigger("IsPlay");
    }
    s.current.Reset(tap.hit->GetComponentInParent<Animator>());
    // Ends a Playa still running from an earlier tap, so that two never overlap and spawn sparks
    // twice. It stops the script's other routines as well.
    s.StopAllRoutines();
    s.StartRoutine(Playa(s, closed));
    return Flow::Next;
}

// fmod keeps the sign of its argument, so a negative remainder is lifted by a full turn: 450 gives
// 90, and -90 gives 270.
float Degrees0To360(float degrees) {
    const float d = std::fmod(degrees, 360.0f);
    return d < 0 ? d + 360 : d;
}

// Scenes 07 and 08: half a turn about z in `duration` seconds; scene 07 marks that one runs.
Routine HalfTurn(SceneScript& s, Handle<Object> o, float duration, bool marks) {
    if (!o) co_return;
    // The flag is a script field that TurnUnlessTurning reads, so a table whose turns are marked
    // must declare "IsRotate" as a Bool.
    if (marks) s.Get<bool>("IsRotate") = true;
    // The end is fixed once from the starting angle and may pass 360: a start of 270 runs to 450,
    // which is the same attitude as 90.
    const float start = Degrees0To360(o->transform().rotation()), end = start + 180;
    float t = 0;
    platform::Log::Info("Rotating");
    // t is advanced before it is used and the fraction is capped at 1, so the last pass lands
    // exactly on the end. With a duration of 0.7, a start of 90 and frames of 0.25 s, the angles
    // are about 154, 219 and then 270, where t is 0.75 and the loop ends.
    while (t <= duration) {
        t += platform::Time::deltaTime();
        if (!o) co_return;
        const platform::Vector3 own = s.transform().localEulerAngles();
        const platform::Vector3 e = o->transform().localEulerAngles();
        // The x and y angles are taken from the script's own object on every frame. z is carried
        // over here and set by the next line, so the order of the two calls matters.
        o->transform().SetLocalEulerAngles({own.x, own.y, e.z});
        o->transform().SetRotation(start + (end - start) * std::min(1.0f, t / duration));
        co_yield nullptr;
    }
    if (marks) s.Get<bool>("IsRotate") = false;
}

// Scene 07: a tap on a thing turns it (or its parent) unless a turn runs.
Step TurnUnlessTurning(int levels) {
    return [levels](SceneScript& s, const Tap& tap) {
        // Returns Next, not StopRow, so a tap during a turn still speaks the word.
        if (s.Get<bool>("IsRotate")) return Flow::Next;
        Object* o = tap.hit;
        // Level 0 turns the tapped object itself, level 1 its parent, for a thing whose marker
        // sits on a child.
        for (int i = 0; i < levels && o; ++i) o = o->parent();
        if (!o) return Flow::StopRow;
        s.StartRoutine(HalfTurn(s, Handle<Object>(o), 0.7f, true));
        return Flow::Next;
    };
}

// Scene 07: Zorizaz turns those of the three that stand below 170 degrees, running turns or not.
Flow TurnTheUpright(SceneScript& s, const Tap&) {
    for (const char* name : {"Kiki", "Lawha", "Kanaba"}) {
        Object* o = s.ObjectNamed(name);
        // A missing object ends the row before the word is spoken, though those earlier in the
        // list have already begun to turn.
        if (!o) return Flow::StopRow;
        // A thing at 0 is turned to 180 and is then left alone by the next tap, because 180 is not
        // below 170.
        if (Degrees0To360(o->transform().rotation()) < 170) s.StartRoutine(HalfTurn(s, Handle<Object>(o), 0.7f, true));
    }
    return Flow::Next;
}

// These turns are unmarked, since scene 08 declares no "IsRotate" field. Nothing blocks a further
// tap, which starts new turns from the angles reached so far.
Flow TurnAll(SceneScript& s, const Tap&) {
    for (auto& o : s.Get<Objects>("RaotatingObj"))
        if (o) s.StartRoutine(HalfTurn(s, o, 0.5f, false));
    return Flow::Next;
}

// Scene 08: the colours jump to their place.
Flow ColoursToTheirPlace(SceneScript& s, const Tap& tap) {
    Object* place = s.ObjectNamed("mySpawn");
    if (!place || !tap.hit) return Flow::StopRow;
    // The position alone is taken over; rotation and scale stay as they were.
    tap.hit->transform().SetPosition(place->transform().position());
    return Flow::Next;
}

// Scene 08: each bead tap reveals the next bead; after the last one, taps only speak.
Flow NextBead(SceneScript& s, const Tap&) {
    auto& beads = s.Get<Objects>("BeedIthem");
    // A reference into the script's field, so the count lasts from tap to tap. With three beads,
    // taps one to three show beads 0, 1 and 2 and leave the index at 3, where the range test fails
    // from then on.
    int& index = s.Get<int>("BeedithemIndex");
    if (index >= 0 && index < static_cast<int>(beads.size())) {
        // An empty slot still uses up its tap, because the index advances either way.
        if (beads[static_cast<size_t>(index)]) beads[static_cast<size_t>(index)]->SetActive(true);
        ++index;
    }
    return Flow::Next;
}

// Scene 08: each table tap moves the next of four colours to its place, the fifth the first again.
Flow NextColour(SceneScript& s, const Tap&) {
    int& x = s.Get<int>("x");
    // Wraps before use: four taps take x from 0 to 4, and the fifth starts again at 0. A negative
    // value is reset too, which keeps the cast to size_t valid.
    if (x >= 4 || x < 0) x = 0;
    auto& colours = s.Get<Objects>("color");
    auto& places = s.Get<Objects>("Spawn");
    const auto i = static_cast<size_t>(x);
    // Colour i belongs to place i, so both lists need that slot. On failure x is not advanced, and
    // the next tap tries the same slot again.
    if (i >= colours.size() || i >= places.size() || !colours[i] || !places[i]) return Flow::StopRow;
    colours[i]->transform().SetPosition(places[i]->transform().position());
    ++x;
    return Flow::Next;
}

// Scene 09: the piano's sparkles for four seconds, the shoes for five.
Routine Sparkle(SceneScript& s) {
    // Each pair is an object field and whether to use its first child's emitter. The objects' own
    // emitters get rate 3, their children 2.
    const std::pair<const char*, bool> emitters[] = {{"PS1", false}, {"PS1", true}, {"PS2", false}, {"PS2", true}};
    for (const auto& [name, child] : emitters)
        if (ParticleEmitter* e = EmitterOf(s.ObjectNamed(name), child)) e->rateOverTime = child ? 2.0f : 3.0f;
    co_yield WaitForSeconds{4};
    // The emitters are found anew after the wait, and a missing one is skipped without affecting
    // the rest.
    for (const auto& [name, child] : emitters)
        if (ParticleEmitter* e = EmitterOf(s.ObjectNamed(name), child)) e->rateOverTime = 0;
}

// Only hides the shoes; the Piano row shows them with its own steps when it starts this routine.
Routine ShoesAWhile(SceneScript& s) {
    co_yield WaitForSeconds{5};
    for (const char* name : {"shoos1", "shoos2"})
        if (Object* o = s.ObjectNamed(name)) o->SetActive(false);
}

// Scene 11: the bubble shows its next picture, and a tap on it says that picture's word.
void NextBubble(SceneScript& s) {
    const SceneTable* t = s.table();
    int& x = s.Get<int>("x");
    // x holds the number of the picture shown last, from 1 to 3, or 0 at the start. The steps
    // therefore run 0, 1, 2 and back to 0, since 3 and any other value fall through to 0.
    const int step = x == 1 ? 1 : x == 2 ? 2 : 0;
    // Must stay in the order of the "Bubbles" sprites, and each name must be a value of scene 11
    // with a row of its own.
    static const char* const kSays[] = {"Zorizaz1", "Lawha", "KikiEkHira"};
    const auto& bubbles = s.Get<Sprites>("Bubbles");
    auto* bubble = s.Get<Handle<platform::SpriteRenderer>>("Bubble").Get();
    auto* type = s.Get<Handle<SceneMarker>>("BubbleType").Get();
    // Checked before anything changes, so picture, marker and counter move together or not at all.
    if (!t || !bubble || !type || step >= static_cast<int>(bubbles.size())) return;
    bubble->sprite = bubbles[static_cast<size_t>(step)];
    // Rewriting the marker's value is what makes the next tap on the bubble pick another row.
    type->value = t->Value(kSays[step]);
    x = step + 1;
}

// ---- the tables ----

// One scene's table under construction: every clip a row speaks becomes a field of the script.
class Scene {
public:
    Scene(int number, std::vector<std::string> values) : t(std::make_shared<SceneTable>()) {
        char nn[12];
        // Two digits with a leading zero, so 1 gives "Touch_Scenc_01" and 11 gives
        // "Touch_Scenc_11". The buffer of 12 holds any 32-bit int with its sign and terminator.
        std::snprintf(nn, sizeof nn, "%02d", number);
        t->script = std::string("Legacy.Zorizaz.Touch_Scenc_") + nn;
        t->marker = std::string("Legacy.Zorizaz.M_Obj_Scenc_") + nn;
        // Scene 01 names its marker field differently from the other ten.
        t->markerField = number == 1 ? "first_Scenc_Object" : "second_Scenc_Object";
        t->enumName = std::string("shoot_") + nn;
        t->values = std::move(values);
        t->dialect = Dialect::WordList;
        t->animatorField = "animation";
        t->uiGuard = true;
        t->endOnEveryHit = true;
    }
    Scene& Field(const std::string& name, FieldKind kind) {
        // A name is declared once however often it is used, as with "b_color" in two rows of scene
        // 03. The first kind given for a name stays.
        if (names_.insert(name).second) t->fields.push_back({name, kind});
        return *this;
    }
    // Declares the field as a side effect while the row's step list is being built; braces
    // evaluate left to right, so clips are declared in the order they are written.
    Step Say(const std::string& clip) {
        Field(clip, FieldKind::Clip);
        return SpokenWord(clip);
    }
    Step Sfx(const std::string& clip) {
        Field(clip, FieldKind::Clip);
        return EffectSound(clip);
    }
    void Row(const std::string& value, int word, std::vector<Step> steps) {
        const int v = t->Value(value);
        // A misspelt value throws while the tables are being built, instead of leaving a row that
        // no tap could reach.
        if (v < 0) throw std::logic_error("no value " + value + " in " + t->enumName);
        // A second row for the same value would replace the first.
        t->rows[v] = Legacy::Row{.data = "", .word = word, .steps = std::move(steps)};
    }
    // The plainest row: the word picture, the spoken word and its effect.
    void Talk(const std::string& value, int word, const std::string& spoken, const std::string& effect = "") {
        std::vector<Step> steps = {Say(spoken)};
        if (!effect.empty()) steps.push_back(Sfx(effect));
        Row(value, word, std::move(steps));
    }
    // The name is what DelayedCall refers to, so the two strings must match, as "SwapHearts" and
    // "aa" do below.
    void Method(const std::string& name, std::function<void(SceneScript&)> call) {
        t->methods.push_back({.name = name, .call = std::move(call)});
    }
    // Triggers set on showing wait until the page's animators are enabled too: an animator
    // enabled after the script starts over from its defaults and would drop them.
    void OnShowing(std::vector<Step> now, std::vector<Step> triggers) {
        // Replaces whatever onEnable held, so a scene uses this or sets onEnable directly. The
        // delayed triggers run with an empty Tap, so steps that need a hit object don't belong
        // among them, and the first that fails drops the rest.
        t->onEnable = std::move(now);
        t->onEnable.push_back(DelayedCall("ShownTriggers", 0));
        Method("ShownTriggers", [triggers](SceneScript& script) {
            for (const auto& step : triggers)
                if (step(script, Tap{}) != Flow::Next) return;
        });
    }

    // Shared ownership lets the finished table outlive this builder, which each scene function
    // discards on return.
    std::shared_ptr<SceneTable> t;

private:
    std::set<std::string> names_;
};

std::shared_ptr<SceneTable> Scene01() {
    Scene s(1, {"Guitar", "Velmori", "Zorizaz", "Shoubak", "Sijada", "Sitara"});
    s.Field("HeartSprites", FieldKind::Sprites)
        .Field("HeartSpriteRender", FieldKind::SpriteRenderer)
        .Field("GuiterSprites", FieldKind::Sprite)
        .Field("GuiterSpriteRender", FieldKind::SpriteRenderer);
    s.Row("Guitar", 0,
          {Unless({"IsPlay"}, "", 0, {Trigger("IsPlay"), SpriteSwap("GuiterSpriteRender", "GuiterSprites")}),
           s.Say("a_guitar"), s.Sfx("b_guitar")});
    s.Row("Velmori", 1, {GuardedTrigger("IsPlay", "1_Rocket"), s.Say("a_velmori")});
    // The animator two levels up has to be found first. While "IsPlay_1" plays, neither the
    // weight, the trigger nor the heart swap is repeated, but the word is still spoken.
    s.Row("Zorizaz", 2,
          {AnimatorAbove(2),
           Unless({"IsPlay_1"}, "", 0, {LayerWeight(1, 1), Trigger("IsPlay_1"), DelayedCall("SwapHearts", 0.3f)}),
           s.Say("a_zorizaz")});
    s.Talk("Shoubak", 3, "a_Shoubak", "b_Shoubak");
    s.Talk("Sijada", 4, "a_sjada", "b_sjada");
    s.Talk("Sitara", 5, "a_sitara", "b_sitara");
    // Called 0.3 s after the trigger, so the hearts change while the animation is under way.
    s.Method("SwapHearts", [](SceneScript& script) {
        if (auto* hearts = script.Get<Handle<platform::SpriteRenderer>>("HeartSpriteRender").Get())
            RepickSprite(*hearts, script.Get<Sprites>("HeartSprites"), -1, SceneScript::random());
    });
    return s.t;
}

std::shared_ptr<SceneTable> Scene02() {
    Scene s(2, {"Balloon", "Gaz", "Jidar", "Kidir", "Zorizaz", "Fire"});
    s.Field("StarSprite", FieldKind::SpriteRenderer)
        .Field("Fire", FieldKind::Object)
        .Field("StarPariticals", FieldKind::Template);
    // Puts the fire out of sight on every showing, until BurnFire switches it on.
    s.t->onEnable = {Hide("Fire")};
    // Balloon stands first, so if the burst can't be made the word and its sound are left out.
    s.Row("Balloon", 0, {Balloon, s.Say("a_ballon"), s.Sfx("b_ballon")});
    s.Talk("Gaz", 2, "a_fourn", "b_fourn");
    s.Talk("Jidar", 3, "a_jidar", "b_jidar");
    s.Row("Kidir", 4, {Trigger("IsPlay"), RestartFire, s.Say("a_kidir"), s.Sfx("b_kidir")});
    s.Talk("Zorizaz", 5, "a_Zorizaz");
    // The word number is given separately from the value's place in the list: Fire is the last
    // value here but has word 1.
    s.Talk("Fire", 1, "a_Nar", "b_Nar");
    return s.t;
}

std::shared_ptr<SceneTable> Scene03() {
    Scene s(3, {"Colors", "Colors2", "Fourn", "Jidar", "Zorizaz", "Fire", "Fire2"});
    s.Field("Fire", FieldKind::Object).Field("CloudOfColors", FieldKind::Object);
    s.t->onEnable = {Hide("Fire"), Hide("CloudOfColors")};
    s.Row("Colors", 0, {Show("CloudOfColors"), s.Say("a_color"), s.Sfx("b_color")});
    s.Talk("Colors2", 1, "a_color2", "b_color");
    s.Talk("Fourn", 3, "a_fourn", "b_fourn");
    s.Talk("Jidar", 4, "a_Jidar", "b_Jidar");
    s.Talk("Zorizaz", 5, "a_Zorizaz");
    // Stopping every routine first keeps an earlier burn from putting out the new one. BurnFire
    // looks for the field "Fire", which is why this table declares it under the same name as scene
    // 02.
    s.Row("Fire", 2,
          {Trigger("IsPlay"), StopAllRoutines(), Routined([](SceneScript& sc, const Tap&) { return BurnFire(sc); }),
           s.Say("a_fire2"), s.Sfx("b_fire2")});
    s.Talk("Fire2", 6, "a_fire", "b_fire");
    return s.t;
}

std::shared_ptr<SceneTable> Scene04() {
    Scene s(4, {"Kidir", "Zorizaz", "Ma3karoona"});
    s.Field("Strings", FieldKind::Animator);
    s.Talk("Kidir", 0, "a_Kidir", "b_Kidir");
    // The strings are triggered only when they aren't already moving; the word is spoken in both
    // cases.
    s.Row("Zorizaz", 2,
          {Unless({"MawhooStringsAnimation"}, "Strings", 0, {Trigger("IsPlay", "Strings")}), s.Say("a_zorizaz")});
    s.Talk("Ma3karoona", 1, "a_ma3karona", "b_ma3karona");
    return s.t;
}

std::shared_ptr<SceneTable> Scene05() {
    Scene s(5, {"Cabinet", "Shoos", "MagicalShoos", "Zorizaz"});
    s.Field("Cabinet", FieldKind::Object)
        .Field("Sparks", FieldKind::Template)
        .Field("sparkpos", FieldKind::Object)
        .Field("Shoos1", FieldKind::Object)
        .Field("Shoos2", FieldKind::Object);
    // The shoes stay hidden until Playa shows them at the end of the Zorizaz reaction.
    s.t->onEnable = {Hide("Shoos1"), Hide("Shoos2")};
    // Tapping the cabinet shows the spark mark itself, because CabinetSparks does so only when it
    // finds the cabinet closed.
    s.Row("Cabinet", 0,
          {Show("sparkpos"), GuardedTrigger("IsPlay", "5_Cabinet"), s.Say("a_cabinet"), s.Sfx("b_cabinet")});
    s.Talk("Shoos", 3, "a_shoos", "b_shoos");
    s.Talk("MagicalShoos", 1, "a_magical_Shoos", "b_magical_Shoos");
    s.Row("Zorizaz", 2, {CabinetSparks, s.Say("a_zorizaz")});
    return s.t;
}

std::shared_ptr<SceneTable> Scene06() {
    Scene s(6, {"Cabinet", "Shoos", "Zorizaz"});
    s.Row("Cabinet", 0, {Trigger("IsPlay"), s.Say("a_cabinet"), s.Sfx("b_cabinet")});
    s.Row("Shoos", 2, {Trigger("IsPlay"), s.Say("a_shoos"), s.Sfx("b_shoos")});
    // Has no steps, so it contributes its word number without a clip or trigger.
    s.Row("Zorizaz", 1, {});
    return s.t;
}

std::shared_ptr<SceneTable> Scene07() {
    Scene s(7, {"Zorizaz", "Bird", "Jidar", "Kanaba", "KikiElHira", "Lawha", "Sun"});
    s.Field("IsRotate", FieldKind::Bool)
        .Field("Kiki", FieldKind::Object)
        .Field("Kanaba", FieldKind::Object)
        .Field("Lawha", FieldKind::Object)
        .Field("Zorizaz", FieldKind::Object);
    s.OnShowing({}, {TriggerOn("Zorizaz", "IsPlay_5")});
    s.Row("Zorizaz", 5, {TurnTheUpright, s.Say("a_zorizaz")});
    s.Talk("Bird", 0, "a_bird", "b_bird");
    s.Talk("Jidar", 1, "a_jidar", "b_jidar");
    s.Row("Kanaba", 2, {TurnUnlessTurning(0), s.Say("a_kanaba"), s.Sfx("b_kanaba")});
    // The parent is turned here, whereas Kanaba and Lawha turn themselves.
    s.Row("KikiElHira", 3, {TurnUnlessTurning(1), s.Say("a_kikiElHira")});
    s.Row("Lawha", 4, {TurnUnlessTurning(0), s.Say("a_lawa7a"), s.Sfx("b_lawa7a")});
    s.Talk("Sun", 6, "a_shams", "b_shams");
    return s.t;
}

std::shared_ptr<SceneTable> Scene08() {
    Scene s(8, {"Colors", "Feel", "Sucks", "Game", "Zorizaz", "Beed", "Table"});
    s.Field("Zorizaz", FieldKind::Object)
        .Field("BeedIthem", FieldKind::Objects)
        .Field("BeedithemIndex", FieldKind::Int)
        .Field("color", FieldKind::Objects)
        .Field("Spawn", FieldKind::Objects)
        .Field("mySpawn", FieldKind::Object)
        .Field("x", FieldKind::Int)
        .Field("RaotatingObj", FieldKind::Objects);
    // The beads are hidden at once, so that NextBead has something to reveal.
    s.OnShowing({HideEvery("BeedIthem")}, {TriggerOn("Zorizaz", "IsPlay_5")});
    s.Row("Colors", 1, {ColoursToTheirPlace, s.Say("a_alwan"), s.Sfx("b_alwan")});
    s.Talk("Feel", 2, "a_feel", "b_feel");
    s.Talk("Sucks", 5, "a_sucks", "b_sucks");
    s.Talk("Game", 3, "a_game", "b_game");
    s.Row("Zorizaz", 4, {TurnAll, s.Say("a_zorizaz")});
    s.Row("Beed", 0, {NextBead, s.Say("a_beed"), s.Sfx("b_beed")});
    s.Row("Table", 6, {NextColour, s.Say("a_table"), s.Sfx("b_table")});
    return s.t;
}

std::shared_ptr<SceneTable> Scene09() {
    Scene s(9, {"MagiclShoos", "Jidar", "Zorizaz", "Piano"});
    s.Field("ZorizazAnimator", FieldKind::Animator)
        .Field("shoos1", FieldKind::Object)
        .Field("shoos2", FieldKind::Object)
        .Field("PS1", FieldKind::Object)
        .Field("PS2", FieldKind::Object);
    // The four emitters start silent and get a rate only from Sparkle.
    s.OnShowing(
        {Emission("PS1", false, 0), Emission("PS1", true, 0), Emission("PS2", false, 0), Emission("PS2", true, 0)},
        {Trigger("IsPlay_9", "ZorizazAnimator")});
    const std::vector<std::string> walking = {"MawhooLegsMoveAnimation", "MawhooLegsMove2Animation"};
    s.Talk("MagiclShoos", 1, "a_magicalShoos", "b_magicalShoos");
    s.Talk("Jidar", 0, "a_jidar", "b_jidar");
    s.Row("Zorizaz", 2,
          {Unless(walking, "ZorizazAnimator", 2, {Trigger("IsPlay_9_2", "ZorizazAnimator")}), s.Say("a_zorizaz")});
    // Earlier routines are stopped before the new ones start; otherwise an old Sparkle or
    // ShoesAWhile would cut this one short. The sparkles then end after 4 s and the shoes go after
    // 5 s.
    s.Row("Piano", 3,
          {Unless(walking, "ZorizazAnimator", 2,
                  {Trigger("IsPlay_9_1", "ZorizazAnimator"), StopAllRoutines(),
                   Routined([](SceneScript& sc, const Tap&) { return Sparkle(sc); }), Show("shoos1"), Show("shoos2"),
                   Routined([](SceneScript& sc, const Tap&) { return ShoesAWhile(sc); })}),
           s.Say("a_piano"), s.Sfx("b_piano")});
    return s.t;
}

std::shared_ptr<SceneTable> Scene10() {
    Scene s(10, {"MagiclShoos", "Shoos", "Zorizaz", "Cabinet"});
    s.Field("ZorizazAnimator", FieldKind::Animator)
        .Field("Zorizaz1", FieldKind::Object)
        .Field("Zorizaz2", FieldKind::Object);
    s.OnShowing({Hide("Zorizaz2")}, {Trigger("IsPlay_10", "ZorizazAnimator")});
    s.Talk("MagiclShoos", 1, "a_magical_Shoos", "b_magical_Shoos");
    s.Talk("Shoos", 3, "a_Shoos", "b_Shoos");
    // Swaps the two figures by showing one and hiding the other, before the word is spoken.
    s.Row("Zorizaz", 2, {Show("Zorizaz2"), Hide("Zorizaz1"), s.Say("a_zorizaz")});
    s.Row("Cabinet", 0, {GuardedTrigger("IsPlay", "10_Cabinet"), s.Say("a_Cabinet"), s.Sfx("b_Cabinet")});
    return s.t;
}

std::shared_ptr<SceneTable> Scene11() {
    Scene s(11, {"KikiEkHira", "Lawha", "Zorizaz", "Beed", "Zorizaz1"});
    s.Field("Bubbles", FieldKind::Sprites)
        .Field("Bubble", FieldKind::SpriteRenderer)
        .Field("BubbleAnimator", FieldKind::Animator)
        .Field("BubbleType", FieldKind::Marker)
        .Field("x", FieldKind::Int);
    s.Talk("KikiEkHira", 1, "a_kiki");
    s.Talk("Lawha", 2, "a_law7a", "b_law7a");
    // While the bubble's state plays, the picture isn't advanced. Otherwise it changes 0.75 s
    // after the trigger, through the method "aa".
    s.Row("Zorizaz", 3,
          {Unless({"11_BubbleAnim 0"}, "BubbleAnimator", 0,
                  {Trigger("IsPlay", "BubbleAnimator"), DelayedCall("aa", 0.75f)}),
           s.Say("a_Zorizaz")});
    s.Talk("Beed", 0, "a_beed", "b_beed");
    // The value the bubble carries while it shows the first picture. It shares word 3 and the clip
    // with the Zorizaz row but has no trigger, so tapping the bubble doesn't call up the next
    // picture.
    s.Talk("Zorizaz1", 3, "a_Zorizaz");
    s.Method("aa", NextBubble);
    return s.t;
}

// The order is the scene order, so scene n sits at index n - 1.
std::vector<std::shared_ptr<const SceneTable>> Build() {
    return {Scene01(), Scene02(), Scene03(), Scene04(), Scene05(), Scene06(),
            Scene07(), Scene08(), Scene09(), Scene10(), Scene11()};
}

} // namespace

const std::vector<std::shared_ptr<const SceneTable>>& SceneTables() {
    // Built on the first call and shared afterwards, so the returned reference stays valid between
    // calls. If a row throws, the static isn't initialised and the next call tries again.
    static const std::vector<std::shared_ptr<const SceneTable>> tables = Build();
    return tables;
}

} // namespace Legacy::Zorizaz
