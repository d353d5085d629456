/*
 * Describes what a tap does in each of twenty-three scenes, as tables built from small reusable
 * steps. Each step factory returns a closure that gets the script and the tap, works on one thing
 * and answers with a Flow: Next goes on, StopRow gives the row up, EndFrame ends it without its
 * closing speech. Build strings the steps into rows keyed by the tapped value, adds start, enable
 * and per-frame hooks, and declares the fields that the steps look up by name. The finished tables
 * are const and shared, so a page's changing state lives in its SceneScript: the named fields,
 * current and temp.
 */
#include "app/players/legacy/RazeriDOviz.h"

#include "platform/anim/ParticleEmitter.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <initializer_list>
#include <set>

namespace Legacy::RazeriDOviz {

using platform::Animator;
using platform::Handle;
using platform::Object;
using Sprites = std::vector<std::shared_ptr<platform::Sprite>>;
using Objects = std::vector<Handle<Object>>;

// ---- the shuffle ----

namespace {
// One source serves Seed and Draw, so seeding it fixes the draws that follow. It is created on
// first use, seeded from the low 32 bits of the clock count, and keeps its state until the program
// ends.
platform::Random& ShuffleSource() {
    static platform::Random source(
        static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return source;
}
} // namespace

// Restarts the shared source from a known point, so the same seed gives the same sequence of
// draws.
void ExtensionList::Seed(std::uint32_t seed) { ShuffleSource().InitState(seed); }

// The count passes through int, so n has to fit in one; the drum's lists are a handful of entries.
size_t ExtensionList::Draw(size_t n) { return static_cast<size_t>(ShuffleSource().Range(0, static_cast<int>(n))); }

namespace {

// ---- small pieces the rows are made of ----

Animator* AnimatorOn(Object* o) { return o ? o->GetComponent<Animator>() : nullptr; }

// levels 0: the nearest animator on the hit object or above it; 1: the parent's; 2: the
// grandparent's.
Animator* AnimatorAbove(const Tap& tap, int levels) {
    if (!tap.hit) return nullptr;
    if (levels == 0) return tap.hit->GetComponentInParent<Animator>();
    Object* o = tap.hit;
    // Stops climbing at the top of the hierarchy; AnimatorOn then turns the null object into a
    // null animator. For levels above 0 just that one ancestor is asked, with no search further
    // up.
    for (int i = 0; i < levels && o; ++i) o = o->parent();
    return AnimatorOn(o);
}

// Changes s.current for the rest of the row, so it has to stand before the steps that work on the
// current animator. HatLift, for one, copies whatever current holds when it runs.
Step CurrentAbove(int levels) {
    return [levels](SceneScript& s, const Tap& tap) {
        Animator* a = AnimatorAbove(tap, levels);
        if (!a) return Flow::StopRow;
        s.current.Reset(a);
        return Flow::Next;
    };
}

// The field is looked up at tap time and not when the table is built, because one table serves any
// script of its scene and the animator belongs to the script.
Step CurrentIs(const std::string& field) {
    return [field](SceneScript& s, const Tap&) {
        Animator* a = s.AnimatorNamed(field);
        if (!a) return Flow::StopRow;
        s.current.Reset(a);
        return Flow::Next;
    };
}

// Fires the ancestor's trigger directly and leaves s.current alone, so later steps of the row
// still see the animator that was current before.
Step TriggerAbove(int levels, const std::string& trigger) {
    return [=](SceneScript&, const Tap& tap) {
        Animator* a = AnimatorAbove(tap, levels);
        if (!a) return Flow::StopRow;
        a->SetTrigger(trigger);
        return Flow::Next;
    };
}

// Looks at layer 0 only: a state playing on the overlay layer 1, which the hat and light steps
// weight, does not show up in the guards.
std::string StateOf(const Animator& a) { return a.GetCurrentAnimatorStateInfo(0).name; }

// The steps run only while the animator is in none of the states.
Step UnlessIn(const std::string& field, std::vector<std::string> states, std::vector<Step> steps) {
    return [=](SceneScript& s, const Tap& tap) {
        Animator* a = s.AnimatorNamed(field);
        if (!a) return Flow::StopRow;
        // A listed state skips the inner steps but lets the row go on, so a tap during the
        // animation still speaks its data. A missing animator, by contrast, stops the whole row.
        if (std::find(states.begin(), states.end(), StateOf(*a)) != states.end()) return Flow::Next;
        for (const auto& step : steps)
            if (const Flow f = step(s, tap); f != Flow::Next) return f;
        return Flow::Next;
    };
}

// Runs the steps in order and hands the first answer other than Next to the caller, so a StopRow
// inside a group also stops the row around it.
Step Steps(std::vector<Step> steps) {
    return [steps](SceneScript& s, const Tap& tap) {
        for (const auto& step : steps)
            if (const Flow f = step(s, tap); f != Flow::Next) return f;
        return Flow::Next;
    };
}

// The phone swaps: one branch while the object is shown, the other while it is hidden.
Step IfShown(const std::string& field, std::vector<Step> shown, std::vector<Step> hidden) {
    return [=](SceneScript& s, const Tap& tap) {
        Object* o = s.ObjectNamed(field);
        if (!o) return Flow::StopRow;
        // The branch is chosen once, before its steps run. That matters because the branches hide
        // or show the very object tested here; asking again midway would mix the two. activeSelf
        // is the object's own flag, whatever its parents' state.
        return Steps(o->activeSelf() ? shown : hidden)(s, tap);
    };
}

// Lifts the tapped item over its neighbours by giving every one of them an order, e.g. Colora 25
// with icecream and apple 5. Orders are set in list order, so a missing renderer stops the row
// with the earlier ones already changed.
Step SortingOrders(std::vector<std::pair<std::string, int>> orders) {
    return [orders](SceneScript& s, const Tap&) {
        for (const auto& [field, order] : orders) {
            Object* o = s.ObjectNamed(field);
            auto* r = o ? o->GetComponent<platform::SpriteRenderer>() : nullptr;
            if (!r) return Flow::StopRow;
            r->sortingOrder = order;
        }
        return Flow::Next;
    };
}

Step SetInt(const std::string& field, int value) {
    return [=](SceneScript& s, const Tap&) {
        s.Get<int>(field) = value;
        return Flow::Next;
    };
}

Step SetBool(const std::string& field, bool value) {
    return [=](SceneScript& s, const Tap&) {
        s.Get<bool>(field) = value;
        return Flow::Next;
    };
}

// A trigger on the animator of drawnAnimals[index].
Step DrawingTrigger(size_t index, const std::string& trigger) {
    return [=](SceneScript& s, const Tap&) {
        const auto& drawn = s.Get<Objects>("drawnAnimals");
        // The list comes from the scene and may be shorter than the index asked for; a short list
        // and an emptied handle end alike in StopRow.
        Animator* a = index < drawn.size() ? AnimatorOn(drawn[index].Get()) : nullptr;
        if (!a) return Flow::StopRow;
        a->SetTrigger(trigger);
        return Flow::Next;
    };
}

// The wall shared by the monkey, the cat and the dog: every tap on any of them counts, and each
// draws its animal only at its own count, silently.
Step WallCount(int at, std::vector<Step> drawing) {
    return [=](SceneScript& s, const Tap& tap) {
        // The count goes up before the comparison, so at is the ordinal of the tap since the last
        // reset. With the dog at 2, the cat at 4 and the monkey at 6, a second tap on the cat
        // draws nothing, yet uses up the dog's turn until the count is reset.
        if (++s.Get<int>("wallcount") != at) return Flow::Next;
        // The answers of the drawing steps are dropped on purpose of the flow: one drawing without
        // an animator does not keep the others from moving, and the row ends with EndFrame either
        // way.
        for (const auto& step : drawing) step(s, tap);
        return Flow::EndFrame;
    };
}

Step LightLayer() {
    return [](SceneScript& s, const Tap&) {
        Animator* a = s.AnimatorNamed("Ma3looma");
        if (!a) return Flow::StopRow;
        // Layer 1 is either fully on or fully off, after the play field. In the Light row this
        // stands behind the BoolToggle step on the same field, so that it reads the value that
        // step leaves.
        a->SetLayerWeight(1, s.Get<bool>("play") ? 1.0f : 0.0f);
        return Flow::Next;
    };
}

// A second tap on the open card closes it; a tap on another card closes the open one and opens
// the new one.
Step NumbersCard() {
    return [](SceneScript& s, const Tap&) {
        Animator* now = s.current.Get();
        if (!now) return Flow::StopRow;
        // A reference, so the resets below change the script's own field. Tap A: A plays and is
        // kept. Tap B: A plays back, B plays and is kept. Tap B again: B plays back and the field
        // is empty, so the next tap just opens.
        auto& open = s.Get<Handle<Animator>>("tempAnim");
        if (open) open->SetTrigger("PlayBack");
        // now is known to be non-null here, so an empty field cannot match it and falls to the
        // opening branch.
        if (open.Get() == now) {
            open.Reset(nullptr);
        } else {
            now->SetTrigger("Play");
            open.Reset(now);
        }
        return Flow::Next;
    };
}

Step RepickFirstChild(const std::string& listField, int count) {
    return [=](SceneScript& s, const Tap& tap) {
        // The picture sits on the hit object's first child, not on the hit object itself; an
        // object without children stops the row.
        Object* child = tap.hit && tap.hit->ChildCount() > 0 ? tap.hit->Child(0) : nullptr;
        auto* r = child ? child->GetComponent<platform::SpriteRenderer>() : nullptr;
        if (!r) return Flow::StopRow;
        RepickSprite(*r, s.Get<Sprites>(listField), count, SceneScript::random());
        return Flow::Next;
    };
}

Step SwapHitSprite(const std::string& spriteField) {
    return [=](SceneScript& s, const Tap& tap) {
        auto* r = tap.hit ? tap.hit->GetComponent<platform::SpriteRenderer>() : nullptr;
        if (!r) return Flow::StopRow;
        // The field receives the picture it replaces, so a second tap on the same object brings
        // the first picture back without a separate flag.
        std::swap(r->sprite, s.Get<std::shared_ptr<platform::Sprite>>(spriteField));
        return Flow::Next;
    };
}

// Gives a pointer into the list, or null for a negative or too large index. The pointer is good
// only until the list changes, so callers use it at once. The sign is tested before the cast,
// which would turn -1 into a huge index.
template <typename V> V* At(std::vector<V>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? &list[static_cast<size_t>(index)] : nullptr;
}

// A missing renderer or sprite leaves the body as it is. There is no Flow to return, so the dust
// step that calls this every frame carries on with its other parts.
void ShowBody(SceneScript& s, int index) {
    auto* body = s.Get<Handle<platform::SpriteRenderer>>("ma3lomaBody").Get();
    if (auto* sprite = At(s.Get<Sprites>("ma3lomaBodySprites"), index); body && sprite) body->sprite = *sprite;
}

void DustRate(SceneScript& s, int rate) {
    Object* dust = s.ObjectNamed("dust");
    if (auto* e = dust ? dust->GetComponent<platform::ParticleEmitter>() : nullptr)
        e->rateOverTime = static_cast<float>(rate);
}

// The magical dust: while the button is held the dust grows, its pictures play once, the body
// changes, the air blows and the apple fades in; otherwise the dust dies down.
Step MagicalDust() {
    return [](SceneScript& s, const Tap&) {
        int& dustcount = s.Get<int>("dustcount");
        float& shown = s.Get<float>("dustSpriteCount");
        auto& pictures = s.Get<Sprites>("dustSprite");
        // The size becomes a float before 1 is taken off, so an empty list gives -1 and not a
        // wrapped huge number, and the branch is skipped. Once the pictures have run out, holding
        // the button counts as letting go and the dust dies down.
        if (platform::Input::GetMouseButton(0) && shown < static_cast<float>(pictures.size()) - 1) {
            // The limit is tested before the addition, so the count can pass it: 98 becomes 108,
            // and growth then waits until the count is below 100 again.
            if (dustcount < 100) dustcount += 10;
            DustRate(s, dustcount);
            // A fraction of a picture per frame: with three pictures and a start at 0 the value
            // goes 0.8, 1.6, 2.4 and shows pictures 0, 1 and 2. It is below size - 1 before the
            // addition, so the truncated index stays inside the list.
            shown += 0.8f;
            auto* dustRenderer = s.Get<Handle<platform::SpriteRenderer>>("dustSpriteRender").Get();
            if (auto* p = At(pictures, static_cast<int>(shown)); p && dustRenderer) dustRenderer->sprite = *p;
            ShowBody(s, 1);
            // This runs on every held frame; the state test keeps the trigger from being set again
            // while the air is already blowing.
            if (Animator* air = s.AnimatorNamed("air1"); air && StateOf(*air) != "FreshAir") air->SetTrigger("Play");
            // One step a frame, shown no more opaque than opaque.
            float& alpha = s.Get<float>("appleAlpha");
            if (alpha <= 255) {
                // Scaled by frame time, so the speed does not depend on the frame rate: from 0 the
                // apple is opaque after half a second of holding.
                alpha += 2 * platform::Time::deltaTime();
                if (auto* apple = s.Get<Handle<platform::SpriteRenderer>>("appleSpriteRender").Get())
                    apple->color.a = std::min(alpha, 1.0f);
            }
        } else if (dustcount >= 1) {
            // The dust thins by 2 a frame, so a count of 100 takes 50 frames to reach 0; only on
            // the frame after that does the body go back to its first picture.
            dustcount -= 2;
            DustRate(s, dustcount);
        } else {
            ShowBody(s, 0);
        }
        return Flow::Next;
    };
}

// Takes the fade's starting point from the renderer as the scene shows it, so that the first held
// frame goes on from there and does not jump.
Step KeepAppleAlpha() {
    return [](SceneScript& s, const Tap&) {
        if (auto* apple = s.Get<Handle<platform::SpriteRenderer>>("appleSpriteRender").Get())
            s.Get<float>("appleAlpha") = apple->color.a;
        return Flow::Next;
    };
}

// Wall and glass taps counted together: the glass starts only on a first wall tap, the dragon
// only on a second glass tap.
Step CountedStart(int when, const std::string& animatorField, const std::string& unlessState) {
    return [=](SceneScript& s, const Tap&) {
        int& x = s.Get<int>("x");
        // One counter serves both objects, counting from 0. Wall then glass: the wall tap at 0
        // starts the glass, the glass tap at 1 starts the dragon. Wall, wall, glass: the glass is
        // tapped at 2 and the dragon stays still.
        if (x == when) {
            Animator* a = s.AnimatorNamed(animatorField);
            if (!a) return Flow::StopRow;
            if (StateOf(*a) != unlessState) a->SetTrigger("Play");
        }
        // Counts also when the tap was not the awaited one or the animator was already in the
        // state; only a missing animator returns earlier and leaves the count.
        ++x;
        return Flow::Next;
    };
}

// ---- the picture drum ----

std::string Slot(const char* list, size_t column) { return std::string(list) + "#" + std::to_string(column); }
// The picture objects of one column, front first, kept in a script field such as spriteChilds#0.
// This list is the record of the order; PlaceColumn makes the hierarchy follow it.
Objects& Pictures(SceneScript& s, size_t column) { return s.Get<Objects>(Slot("spriteChilds", column)); }
// The fixed places of the column, index for index with the pictures. Turning and shuffling reorder
// the pictures only.
Objects& Holders(SceneScript& s, size_t column) { return s.Get<Objects>(Slot("spriteParant", column)); }
// The rows06 and data06 arrays in Build are indexed up to this number and have to keep as many
// entries.
constexpr size_t kColumns = 3;

// Puts picture j under holder j. To be called after every change of the picture list, since
// rotating or shuffling alone moves nothing on the screen.
void PlaceColumn(SceneScript& s, size_t column) {
    auto& pictures = Pictures(s, column);
    const auto& holders = Holders(s, column);
    for (size_t j = 0; j < holders.size() && j < pictures.size(); ++j) {
        Object* holder = holders[j].Get();
        Object* picture = pictures[j].Get();
        if (!holder || !picture) continue;
        picture->SetParent(holder, false);
        // Position and angles are set anew after the change of parent, because the picture still
        // has the local ones from its former holder.
        picture->transform().SetLocalPosition({0, -1.65f, 0});
        picture->transform().SetLocalEulerAngles(holder->transform().localEulerAngles());
        // The front picture has the highest order, so it is drawn over those behind it: 20, 17, 14
        // and so on.
        if (auto* r = picture->GetComponent<platform::SpriteRenderer>()) r->sortingOrder = 20 - 3 * static_cast<int>(j);
    }
}

Step BuildDrum() {
    return [](SceneScript& s, const Tap&) {
        const auto& columns = s.Get<Objects>("Coloms");
        for (size_t i = 0; i < kColumns; ++i) {
            auto& pictures = Pictures(s, i);
            auto& holders = Holders(s, i);
            // Both lists are emptied first, so running the step again does not double the entries.
            pictures.clear();
            holders.clear();
            Object* column = i < columns.size() ? columns[i].Get() : nullptr;
            // The column's lists stay empty then, which TurnColumn answers with StopRow.
            if (!column) continue;
            for (Object* slot : column->Children()) {
                Object* holder = slot->ChildCount() > 0 ? slot->Child(0) : nullptr;
                Object* picture = holder && holder->ChildCount() > 0 ? holder->Child(0) : nullptr;
                if (!picture) continue;
                // Both lists grow together, and only for a slot that has a holder and a picture,
                // so they keep equal length and matching indices.
                pictures.emplace_back(picture);
                holders.emplace_back(holder);
            }
        }
        s.Get<bool>("drumBuilt") = true;
        return Flow::Next;
    };
}

Step ShuffleDrum() {
    return [](SceneScript& s, const Tap&) {
        // The page can be enabled before its start step has filled the lists; until then there is
        // nothing to shuffle.
        if (!s.Get<bool>("drumBuilt")) return Flow::Next;
        for (size_t i = 0; i < kColumns; ++i) {
            ExtensionList::Shuffle(Pictures(s, i));
            PlaceColumn(s, i);
        }
        return Flow::Next;
    };
}

// An object may carry markers of several scenes, so only one belonging to this script's table
// counts. -1 stands for no picture or no such marker, and cannot clash with a value, which counts
// from 0.
int DrumValue(SceneScript& s, Object* picture) {
    if (!picture) return -1;
    for (auto* m : picture->GetComponents<SceneMarker>())
        if (m->table() == s.table()) return m->value;
    return -1;
}

Step TurnColumn(size_t column) {
    return [column](SceneScript& s, const Tap& tap) {
        auto& pictures = Pictures(s, column);
        if (pictures.empty()) return Flow::StopRow;
        // The front picture goes to the back: a, b, c, d becomes b, c, d, a, and b is the one
        // spoken and compared below.
        std::rotate(pictures.begin(), pictures.begin() + 1, pictures.end());
        PlaceColumn(s, column);
        const int front = DrumValue(s, pictures.front().Get());
        // Same order as the first four values of scene 6, because the marker's value is the index
        // here. A front outside 0 to 3 leaves s.temp as it was.
        static const char* const kPictures[] = {"Carrot", "Bus", "Sandwish", "Worm"};
        if (front >= 0 && front < 4) s.temp = s.Get<TappingData>(kPictures[front]);
        s.PlaySoundAndText(s.temp, tap.point);
        std::set<int> fronts;
        for (size_t i = 0; i < kColumns; ++i) {
            auto& list = Pictures(s, i);
            // Empty columns get different negative numbers, -1, -2 and -3, so two of them do not
            // count as equal fronts. The test for a value of at least 0 below rules out three
            // unmarked pictures, which all give -1.
            fronts.insert(list.empty() ? -1 - static_cast<int>(i) : DrumValue(s, list.front().Get()));
        }
        if (fronts.size() == 1 && *fronts.begin() >= 0) platform::Log::Info("Done");
        return Flow::Next;
    };
}

// ---- the other mechanics ----

Step Fall() {
    return [](SceneScript&, const Tap& tap) {
        auto* box = tap.hit ? tap.hit->GetComponent<platform::BoxCollider2D>() : nullptr;
        auto* body = tap.hit ? tap.hit->GetComponent<platform::Rigidbody2D>() : nullptr;
        if (!box || !body) return Flow::StopRow;
        // Both components were found before either is touched, so an object is not left half
        // changed. No longer kinematic, the body is moved by physics, and with the box switched
        // off that collider cannot hold it up.
        body->SetKinematic(false);
        box->SetEnabled(false);
        return Flow::Next;
    };
}

// The handle is taken by value because the routine outlives the step that started it. It is tested
// again after the wait, since the animator may have gone with its page in the meantime.
platform::Routine LowerHat(Handle<Animator> hat) {
    co_yield platform::WaitForSeconds{kHatLiftSeconds};
    if (hat) hat->SetLayerWeight(1, 0);
}

// Each lift has its own routine, which puts back the very animator it lifted.
Step HatLift() {
    return [](SceneScript& s, const Tap&) {
        if (!s.current) return Flow::StopRow;
        // Hands over a copy of current, so a later tap that changes current does not redirect the
        // lowering to another animator.
        s.StartRoutine(LowerHat(s.current));
        return Flow::Next;
    };
}

// Spawned effects hang under the page where their template stands, so they go with the page;
// each is removed once its particles have died out, and leftovers of an earlier showing are
// removed when the page is shown again.
Step SpawnEffect(const std::string& templateField) {
    return [templateField](SceneScript& s, const Tap&) {
        const auto& effect = s.Get<std::shared_ptr<platform::Prefab>>(templateField);
        if (!effect) return Flow::StopRow;
        Object* copy = effect->Instantiate(nullptr, true);
        if (!copy) return Flow::StopRow;
        // The copy is made without a parent and then attached with its world placement kept, so
        // moving it under the page does not shift it.
        copy->SetParent(&s.object(), true);
        // PruneEffects finds the copies through this list alone; one that is not entered here
        // would stay until the page itself is destroyed.
        s.Get<Objects>("spawned").emplace_back(copy);
        return Flow::Next;
    };
}

// Asks every emitter in the copy, inactive ones too, each for itself. A copy without emitters
// counts as finished and is removed at the next pruning.
bool EffectAlive(const Object& copy) {
    for (auto* e : copy.GetComponentsInChildren<platform::ParticleEmitter>(true))
        if (e->IsAlive(false)) return true;
    return false;
}

// With all set, everything still listed goes, as on showing the page again; otherwise only what
// has died out, as on every frame. Handles whose object is already gone are dropped from the list
// in both cases.
Step PruneEffects(bool all) {
    return [all](SceneScript& s, const Tap&) {
        auto& spawned = s.Get<Objects>("spawned");
        std::erase_if(spawned, [all](Handle<Object>& h) {
            Object* o = h.Get();
            if (!o) return true;
            if (!all && EffectAlive(*o)) return false;
            Object::Destroy(o);
            return true;
        });
        return Flow::Next;
    };
}

Step CardsFlip() {
    return [](SceneScript& s, const Tap&) {
        Animator* a = s.current.Get();
        if (!a) return Flow::StopRow;
        // Which side is up is kept in the card's own animator, so each card turns independently of
        // the others. The flag changes before the trigger is set, so the transition sees the new
        // side.
        a->SetBool("Num", !a->GetBool("Num"));
        a->SetTrigger("Play");
        return Flow::Next;
    };
}

// A note object is named by its index into `scale`, in decimal digits.
Step NoteSound() {
    return [](SceneScript& s, const Tap& tap) {
        if (!tap.hit) return Flow::StopRow;
        const std::string& name = tap.hit->name();
        // Digits only and at most six of them, so std::stoi below can neither fail to parse nor
        // overflow: 999999 still fits an int. The name 12 plays scale[12], and 007 plays scale[7].
        if (name.empty() || name.size() > 6 ||
            !std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return Flow::StopRow;
        auto& scale = s.Get<std::vector<std::shared_ptr<platform::AudioClip>>>("scale");
        auto* clip = At(scale, std::stoi(name));
        if (!clip || !*clip) return Flow::StopRow;
        SoundManager::Instance()->PlaySfx(*clip, AudioType::word);
        return Flow::Next;
    };
}

// Takes over the speed the animator starts with, so the first SpeedUp goes on from it. Without an
// animator x keeps the value it had.
Step ReadSpeed() {
    return [](SceneScript& s, const Tap&) {
        if (Animator* a = s.AnimatorNamed("myAnimator")) s.Get<float>("x") = a->speed;
        return Flow::Next;
    };
}

Step SpeedUp() {
    return [](SceneScript& s, const Tap&) {
        Animator* a = s.AnimatorNamed("myAnimator");
        if (!a) return Flow::StopRow;
        float& x = s.Get<float>("x");
        // From 1 the taps give 1.5, 2, 2.5, 3 and then 1 again. Anything from 3 up goes back to 1,
        // so a start at 2.75 reaches 3.25 once before it wraps.
        x = x < 3 ? x + 0.5f : 1.0f;
        a->speed = x;
        return Flow::Next;
    };
}

// ---- the tables ----

std::shared_ptr<SceneTable> Scene(int number, std::vector<std::string> values) {
    // The position in values is the number that rows are keyed by and that scene markers carry, so
    // a new value belongs at the end: inserting one earlier would shift the meaning of every
    // marker behind it.
    auto t = std::make_shared<SceneTable>();
    // Room for the longest int with its sign and the closing zero. Single digits are padded, so 7
    // gives a name ending in 07.
    char nn[12];
    std::snprintf(nn, sizeof nn, "%02d", number);
    t->script = std::string("Legacy.RazeriDOviz.IKnow_Scenc_") + nn;
    t->marker = std::string("Legacy.RazeriDOviz.IKnow_Obj_Scenc_") + nn;
    t->enumName = std::string("shoot_") + nn;
    t->values = std::move(values);
    t->dialect = Dialect::PerObject;
    t->pictureWithoutSprite = number != 1;
    return t;
}

// Rows: the steps run, then PlaySoundAndText with the data.
void Rows(SceneTable& t, std::initializer_list<const char*> values, std::vector<Step> steps = {},
          const std::string& data = "") {
    // The data field has the value's own name unless another is given, as for Paper, which says
    // Papers. Each value gets its own copy of the steps, and a later call for the same value
    // replaces the row.
    for (const char* v : values) t.rows[t.Value(v)] = Row{.data = data.empty() ? v : data, .steps = steps};
}
// Rows that say their data first and then run the steps.
void SayThen(SceneTable& t, std::initializer_list<const char*> values, std::vector<Step> steps,
             const std::string& data = "") {
    for (const char* v : values) {
        const std::string field = data.empty() ? v : data;
        std::vector<Step> all = {PlaySoundAndTextOf(field)};
        all.insert(all.end(), steps.begin(), steps.end());
        // The speech is already the first step here, so soundAndText is off; left on, the data
        // would be said twice. Speaking first also means that a step which stops the row no longer
        // silences it. The data stays named for DataFields.
        t.rows[t.Value(v)] = Row{.data = field, .steps = all, .soundAndText = false};
    }
}
// A row that says nothing and ends the frame's step.
void Silent(SceneTable& t, const char* value, std::vector<Step> steps) {
    t.rows[t.Value(value)] = Row{.data = "", .steps = std::move(steps), .soundAndText = false, .endsFrame = true};
}

// Appends, so a scene may call it several times, as the phone scenes do through phoneFields.
void Fields(SceneTable& t, std::vector<FieldSpec> fields) {
    t.fields.insert(t.fields.end(), fields.begin(), fields.end());
}

// Every data field the rows read, plus the ones the scene carries unread.
void DataFields(SceneTable& t, std::vector<std::string> extra = {}) {
    std::set<std::string> seen;
    auto add = [&](const std::string& name) {
        if (!name.empty() && seen.insert(name).second) t.fields.push_back({name, FieldKind::Tapping});
    };
    for (const auto& [value, row] : t.rows) add(row.data);
    for (const auto& e : extra) add(e);
}

std::vector<std::shared_ptr<const SceneTable>> Build() {
    std::vector<std::shared_ptr<const SceneTable>> out;
    using K = FieldKind;

    auto s01 = Scene(1, {"Wall", "Info", "Color", "Papers", "Alphabet", "Numbers", "Apples", "Salt3oon", "Dragon",
                         "Icecream", "Monky", "Cat", "Dog", "Eyes", "Light", "q"});
    Rows(*s01, {"Wall", "Eyes"});
    Rows(*s01, {"Info", "Color", "Alphabet", "Numbers", "Apples", "Salt3oon", "Dragon", "Icecream"}, {PlayAnim()});
    // The tap on the papers opens a round: the count goes back to 0 and the first drawing appears.
    // The dog, cat and monkey rows below then continue it at taps 2, 4 and 6, the last sending all
    // three drawings back.
    Rows(*s01, {"Papers"}, {PlayAnim(), SetInt("wallcount", 0), DrawingTrigger(0, "Play")});
    Rows(*s01, {"Monky"},
         {WallCount(6, {DrawingTrigger(2, "PlayBack"), DrawingTrigger(1, "PlayBack"), DrawingTrigger(0, "PlayBack")})});
    Rows(*s01, {"Cat"}, {WallCount(4, {DrawingTrigger(2, "Play")})});
    Rows(*s01, {"Dog"}, {WallCount(2, {DrawingTrigger(1, "Play")})});
    Silent(*s01, "Light", {CurrentAbove(0), BoolToggle("play", "Play"), LightLayer()});
    Fields(*s01, {{"Ma3looma", K::Animator}, {"drawnAnimals", K::Objects}, {"wallcount", K::Int}, {"play", K::Bool}});
    s01->onEnable = {SetBool("play", false), SetInt("wallcount", 0)};
    // Called by name and not by a tap, so the Tap is empty: only steps that do not need a hit
    // object can be used here.
    s01->methods.push_back(
        {.name = "GuitarAnim", .call = [](SceneScript& s) { GuardedTrigger("IsPlay", "IsPlay")(s, Tap{}); }});
    DataFields(*s01);
    out.push_back(s01);

    auto s02 = Scene(2, {"Wall", "Color", "Paper", "Alphabet", "Numbers", "Apple", "Salta3on", "Dragon", "IceCream",
                         "NumberOne", "Mask", "Mask2"});
    Rows(*s02, {"Wall", "NumberOne"});
    Rows(*s02, {"Color"},
         {SortingOrders({{"Colora", 25}, {"icecream", 5}, {"apple", 5}}), GuardedTrigger("Play", "Colors")});
    Rows(*s02, {"Paper"}, {}, "Papers");
    Rows(*s02, {"Alphabet"}, {RepickFirstChild("alphabet_spriteList", 2)});
    Rows(*s02, {"Numbers"}, {NumbersCard()});
    Rows(*s02, {"Apple"},
         {SortingOrders({{"icecream", 5}, {"Colora", 5}, {"apple", 20}}),
          UnlessIn("", {"Apple 0", "Apple"}, {Trigger("Play")})},
         "Apples");
    Rows(*s02, {"Salta3on"}, {GuardedTrigger("Play", "Salt3oon")}, "Salt3oon");
    Rows(*s02, {"Dragon"}, {SwapHitSprite("dragonSprite")});
    Rows(*s02, {"IceCream"},
         {SortingOrders({{"apple", 5}, {"Colora", 5}, {"icecream", 24}}), GuardedTrigger("Play", "IceCream")},
         "Icecream");
    for (const char* mask : {"Mask", "Mask2"})
        Silent(*s02, mask,
               {CurrentAbove(0), UnlessIn("", {"Apple 0", "Apple", "IceCream", "IceCream 0"}, {Trigger("PlayBack")})});
    Fields(*s02, {{"alphabet_spriteList", K::Sprites},
                  {"dragonSprite", K::Sprite},
                  {"tempAnim", K::Animator},
                  {"apple", K::Object},
                  {"icecream", K::Object},
                  {"Colora", K::Object}});
    DataFields(*s02);
    out.push_back(s02);

    auto s03 = Scene(3, {"Apple", "Info", "Else"});
    Rows(*s03, {"Apple"}, {}, "Apples");
    Rows(*s03, {"Info"});
    // The tap only speaks. The dust itself runs from everyFrame below and follows the held button,
    // whichever object is under it.
    Rows(*s03, {"Else"}, {}, "MagicalDust");
    Fields(*s03, {{"ma3lomaBody", K::SpriteRenderer},
                  {"appleSpriteRender", K::SpriteRenderer},
                  {"dustSpriteRender", K::SpriteRenderer},
                  {"ma3lomaBodySprites", K::Sprites},
                  {"dustSprite", K::Sprites},
                  {"dust", K::Object},
                  {"air1", K::Animator},
                  {"dustcount", K::Int},
                  {"dustSpriteCount", K::Float},
                  {"appleAlpha", K::Float}});
    s03->onStart = {KeepAppleAlpha()};
    s03->everyFrame = {MagicalDust()};
    DataFields(*s03);
    out.push_back(s03);

    auto s04 = Scene(4, {"Wall", "Info", "Color", "Papers", "Alphabet", "Numbers", "Apples", "Salt3oon", "Dragon",
                         "Icecream", "MrForget", "Eraser", "Hat", "Glass"});
    Rows(*s04, {"Wall"}, {CountedStart(0, "glass", "Wall")});
    Rows(*s04, {"Color", "Papers", "Alphabet", "Numbers", "Apples", "Salt3oon", "Dragon", "Icecream"}, {PlayAnim()});
    Rows(*s04, {"MrForget", "Eraser", "Hat"});
    Rows(*s04, {"Glass"}, {CountedStart(1, "dragon", "DragonAnim")});
    // Field names differ by case here: glass and dragon are animators, while Glass and Dragon are
    // the data the rows speak.
    Fields(*s04, {{"glass", K::Animator}, {"dragon", K::Animator}, {"x", K::Int}});
    DataFields(*s04);
    out.push_back(s04);

    auto phoneFields = [](SceneTable& t, const char* face) {
        Fields(t, {{face, K::Object}, {"mrForgetFaceMobile", K::Object}, {"mobile", K::Object}, {"Bubble", K::Object}});
        // Assigns the list and does not append, so a scene needing more enable steps has to add
        // them after calling phoneFields. Each showing starts with the phone and the bubble
        // hidden.
        t.onEnable = {Hide("mobile"), Hide("Bubble")};
    };

    auto s05 = Scene(5, {"MrAngry", "Papers", "Eraser", "MrForget", "Hat", "Mobile"});
    Rows(*s05, {"MrAngry", "Papers", "Eraser"});
    Rows(*s05, {"MrForget"}, {Show("mobile")});
    Rows(*s05, {"Hat"}, {GuardedTrigger("Play", "Play")});
    // The phone shows one face and the scene the other, so all four objects change together. The
    // bubble comes up with the second branch, and the first does not hide it: it stays until the
    // page is enabled again.
    Rows(*s05, {"Mobile"},
         {IfShown("mrForgetFaceMobile",
                  {Hide("mrForgetFaceMobile"), Show("catFaceMobile"), Show("mrForgetFace"), Hide("catFace")},
                  {Show("mrForgetFaceMobile"), Hide("catFaceMobile"), Hide("mrForgetFace"), Show("catFace"),
                   Show("Bubble")})});
    phoneFields(*s05, "catFaceMobile");
    Fields(*s05, {{"catFace", K::Object}, {"mrForgetFace", K::Object}});
    DataFields(*s05);
    out.push_back(s05);

    // The first four values mark the pictures on the drum and have no rows of their own; only the
    // three row values answer to taps.
    auto s06 = Scene(6, {"Carrot", "Bus", "Sandwish", "Worm", "row1", "row2", "row3"});
    const char* const rows06[] = {"row1", "row2", "row3"};
    const char* const data06[] = {"Carrot", "Bus", "Sandwish"};
    for (size_t c = 0; c < kColumns; ++c)
        s06->rows[s06->Value(rows06[c])] = Row{.data = data06[c], .steps = {TurnColumn(c)}, .soundAndText = false};
    Fields(*s06, {{"Coloms", K::Objects}});
    s06->onStart = {BuildDrum()};
    s06->onEnable = {ShuffleDrum()};
    // Worm is no row's data, yet TurnColumn may speak it, so it has to be named here. The other
    // three are already known from the rows and are not declared twice.
    DataFields(*s06, {"Carrot", "Bus", "Sandwish", "Worm"});
    out.push_back(s06);

    auto s07 =
        Scene(7, {"Closet",   "Watermelon", "star",      "scissors",   "Icecream", "Football", "Orange",  "Colours",
                  "heart",    "flower",     "bone",      "sun",        "cheese",   "Lemon",    "Car",     "Duck",
                  "cherries", "spider",     "HamBurger", "basketball", "Racket",   "Dice",     "Balloon", "Apple"});
    // All values behave alike, so the loop uses the position directly as the row key, the same
    // number Value gives for the name.
    for (size_t v = 0; v < s07->values.size(); ++v)
        s07->rows[static_cast<int>(v)] = Row{.data = s07->values[v], .steps = {Fall()}};
    DataFields(*s07);
    out.push_back(s07);

    auto s08 = Scene(8, {"MrForget", "Papers", "Hat"});
    Rows(*s08, {"MrForget"}, {TriggerAbove(1, "Play"), Trigger("Play", "hat")});
    Rows(*s08, {"Papers"});
    // The order counts: CurrentAbove picks the hat's animator two levels up, LayerWeight raises
    // its layer, and HatLift copies that same current for the lowering.
    Rows(*s08, {"Hat"}, {CurrentAbove(2), LayerWeight(1, 1), SpawnEffect("papersPartical"), HatLift()});
    Fields(*s08, {{"hat", K::Animator}, {"papersPartical", K::Template}});
    s08->everyFrame = {PruneEffects(false)};
    s08->onEnable = {PruneEffects(true)};
    DataFields(*s08);
    out.push_back(s08);

    auto s09 = Scene(9, {"Info", "Stair", "Stars", "Moon", "Papers", "Button"});
    // One guard covers all three triggers, so scale, star and clock start together or not at all;
    // a tap while Scale 9 plays only speaks.
    SayThen(*s09, {"Info", "Stair", "Stars", "Moon", "Papers", "Button"},
            {UnlessIn("Scale", {"Scale 9"},
                      {Trigger("Play", "Scale"), Trigger("Play", "Star"), Trigger("Play", "Clock")})});
    Fields(*s09, {{"Clock", K::Animator}, {"Star", K::Animator}, {"Scale", K::Animator}});
    DataFields(*s09);
    out.push_back(s09);

    auto s10 = Scene(10, {"Stair", "Stars", "MrForget", "Moon", "Hat"});
    Rows(*s10, {"Stair", "Stars", "MrForget", "Hat"});
    Rows(*s10, {"Moon"}, {GuardedTrigger("Play", "Shoot_9", "Scale")});
    Fields(*s10, {{"Scale", K::Animator}});
    DataFields(*s10);
    out.push_back(s10);

    auto s11 = Scene(11, {"Info", "Flower", "Boat", "Velmori", "Sun", "Water", "Clouds", "Papers"});
    // The hit shapes hang at different depths below their animators: two levels for Info, one for
    // Flower. Changing the hierarchy in the scene means changing these numbers.
    Rows(*s11, {"Info"}, {CurrentAbove(2), GuardedTrigger("Play", "Ma3loomaTaping")});
    Rows(*s11, {"Flower"}, {CurrentAbove(1), GuardedTrigger("Play", "FlowerTapping")});
    Rows(*s11, {"Boat"}, {GuardedTrigger("Play", "Boat")});
    Rows(*s11, {"Sun"}, {GuardedTrigger("Play", "Sun")});
    Rows(*s11, {"Velmori", "Water", "Clouds", "Papers"});
    DataFields(*s11);
    out.push_back(s11);

    auto s12 = Scene(12, {"Sun", "Papers", "Mrforget", "Hat", "Clouds", "Cards"});
    Rows(*s12, {"Sun"}, {GuardedTrigger("Play", "Sun")});
    Rows(*s12, {"Papers", "Hat", "Clouds"});
    Rows(*s12, {"Mrforget"}, {CurrentAbove(0), GuardedTrigger("Play", "MrForgetIdleClicked")});
    Silent(*s12, "Cards", {CardsFlip()});
    DataFields(*s12);
    out.push_back(s12);

    auto s13 = Scene(13, {"MrForget", "Eraser", "Papers", "Hat", "MrAngry", "Banana", "Mobile"});
    Rows(*s13, {"MrForget"}, {Show("mobile")});
    Rows(*s13, {"Eraser", "Papers", "MrAngry", "Banana"});
    Rows(*s13, {"Hat"}, {GuardedTrigger("Play", "Play")});
    Rows(*s13, {"Mobile"},
         {IfShown("mrForgetFaceMobile", {Hide("mrForgetFaceMobile"), Show("catFaceMobile")},
                  {Show("mrForgetFaceMobile"), Hide("catFaceMobile"), Trigger("Play", "Scale"), Show("Bubble")})});
    phoneFields(*s13, "catFaceMobile");
    Fields(*s13, {{"Scale", K::Animator}});
    DataFields(*s13);
    out.push_back(s13);

    auto s14 = Scene(14, {"Info", "Elelphant", "Music", "Book"});
    Rows(*s14, {"Info"}, {CurrentAbove(0), GuardedTrigger("Play", "Ma3loomaSing")});
    Rows(*s14, {"Elelphant"}, {CurrentAbove(0), Trigger("Play"), Trigger("Play", "hatAnimator")});
    Rows(*s14, {"Music", "Book"});
    Fields(*s14, {{"hatAnimator", K::Animator}});
    DataFields(*s14);
    out.push_back(s14);

    auto s15 = Scene(15, {"Elephant", "Mouse", "Cheese", "Sign", "Right", "Left"});
    Rows(*s15, {"Elephant", "Sign"});
    // The guard watches the elephant, while the unnamed Trigger is for the mouse made current
    // before it. Both move together, and neither is restarted during elephant_anim.
    Rows(*s15, {"Mouse"},
         {CurrentAbove(0),
          UnlessIn("ElephantAnimator", {"elephant_anim"}, {Trigger("Play", "ElephantAnimator"), Trigger("Play")})});
    Rows(*s15, {"Cheese"}, {CurrentAbove(0), GuardedTrigger("Play", "15Anim")});
    Fields(*s15, {{"ElephantAnimator", K::Animator}});
    // Right and Left are values without rows, so their fields are declared here by name.
    DataFields(*s15, {"Right", "Left"});
    out.push_back(s15);

    auto s16 = Scene(16, {"MrForget", "Hat", "Elephant"});
    // The value and its data field are spelt differently, so this one cannot share the call below.
    SayThen(*s16, {"MrForget"}, {CurrentIs("ScaleAnimator"), GuardedTrigger("Play", "16")}, "Mrforget");
    SayThen(*s16, {"Hat", "Elephant"}, {CurrentIs("ScaleAnimator"), GuardedTrigger("Play", "16")});
    Fields(*s16, {{"ScaleAnimator", K::Animator}});
    DataFields(*s16);
    out.push_back(s16);

    auto s17 = Scene(17, {"Elephant", "Theatar"});
    SayThen(*s17, {"Elephant"}, {CurrentIs("ElephantAnimator"), GuardedTrigger("Play", "elephant_17")});
    SayThen(*s17, {"Theatar"}, {CurrentIs("ElephantAnimator"), GuardedTrigger("Play", "elephant_17")}, "Theater");
    Fields(*s17, {{"ElephantAnimator", K::Animator}});
    DataFields(*s17);
    out.push_back(s17);

    auto s18 = Scene(18, {"Microphone", "Info", "Music", "Note"});
    Rows(*s18, {"Microphone", "Music"});
    Rows(*s18, {"Info"}, {SpriteSwap("faceSpriteRenderer", "face")});
    // The note's clip is the only sound of this row. PlayAnim comes first, so the note moves even
    // when its name gives no clip.
    Silent(*s18, "Note", {PlayAnim(), NoteSound()});
    Fields(*s18, {{"scale", K::Clips}, {"face", K::Sprite}, {"faceSpriteRenderer", K::SpriteRenderer}});
    DataFields(*s18);
    out.push_back(s18);

    auto s19 = Scene(19, {"Mrforget", "Info", "Microphone", "Music", "Eraser"});
    Rows(*s19, {"Mrforget", "Microphone", "Music"}, {CurrentIs("scaleAnimator"), GuardedTrigger("Play", "19_2")});
    Rows(*s19, {"Info"}, {PlayAnim()});
    Rows(*s19, {"Eraser"});
    Fields(*s19, {{"scaleAnimator", K::Animator}});
    DataFields(*s19);
    out.push_back(s19);

    auto s20 = Scene(20, {"Mrforget", "Eraser", "Papers", "Hat", "Phone", "Humburger", "MrAngry"});
    Rows(*s20, {"Mrforget"}, {Show("mobile")});
    Rows(*s20, {"Eraser", "Papers", "Humburger", "MrAngry"});
    Rows(*s20, {"Hat"}, {GuardedTrigger("Hat", "20hat", "Scale")});
    Rows(*s20, {"Phone"},
         {IfShown("mrForgetFaceMobile", {Hide("mrForgetFaceMobile"), Show("humburgerMobile")},
                  {Show("mrForgetFaceMobile"), Hide("humburgerMobile"), Trigger("Play", "Scale"), Show("Bubble")})});
    phoneFields(*s20, "humburgerMobile");
    Fields(*s20, {{"Scale", K::Animator}});
    DataFields(*s20);
    out.push_back(s20);

    auto s21 = Scene(21, {"Info", "Door", "Sun", "Heart", "Clouds"});
    Rows(*s21, {"Info"}, {RandomRepick("Ma3loomat", "sprites", 3)});
    Rows(*s21, {"Door", "Heart", "Clouds"});
    Rows(*s21, {"Sun"}, {PlayAnim()});
    Fields(*s21, {{"Ma3loomat", K::SpriteRenderer}, {"sprites", K::Sprites}});
    s21->methods.push_back(
        {.name = "Ma3lomat", .call = [](SceneScript& s) { RandomRepick("Ma3loomat", "sprites", 3)(s, Tap{}); }});
    DataFields(*s21);
    out.push_back(s21);

    auto s22 = Scene(22, {"Mrforget", "Ski", "Hat", "Papers", "Road"});
    // The five objects share one speed: each tap, on whichever of them, moves the same x one step
    // on.
    SayThen(*s22, {"Mrforget", "Ski", "Hat", "Papers", "Road"}, {SpeedUp()});
    Fields(*s22, {{"myAnimator", K::Animator}, {"x", K::Float}});
    s22->onStart = {ReadSpeed()};
    DataFields(*s22);
    out.push_back(s22);

    auto s23 = Scene(23, {"Info", "Elephant", "Mouse"});
    // Written out because the trigger comes before the speech and the effect after it, which
    // neither Rows nor SayThen gives. Key 0 is the position of Info in the values above.
    s23->rows[0] = Row{.data = "Info",
                       .steps = {Trigger("Play", "ScaleAnimator"), PlaySoundAndTextOf("Info"), SpawnEffect("partical")},
                       .soundAndText = false};
    SayThen(*s23, {"Elephant", "Mouse"},
            {SpawnEffect("partical"), GuardedTrigger("Play", "scale_23_cliked", "ScaleAnimator")});
    Fields(*s23, {{"ScaleAnimator", K::Animator}, {"partical", K::Template}});
    s23->everyFrame = {PruneEffects(false)};
    s23->onEnable = {PruneEffects(true)};
    DataFields(*s23);
    out.push_back(s23);

    return out;
}

} // namespace

// Built on the first call and kept until the program ends, so the reference and the tables stay
// valid for every script that holds them.
const std::vector<std::shared_ptr<const SceneTable>>& SceneTables() {
    static const std::vector<std::shared_ptr<const SceneTable>> tables = Build();
    return tables;
}

} // namespace Legacy::RazeriDOviz
