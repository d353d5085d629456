/*
 * Answers taps on story page objects with small scripted effects chosen by name. A tap goes
 * through CallMethod to a table that maps functionName to a member, which either runs at once or
 * is started as a routine with timed waits. Effects find their partners by object name, tag or
 * child position, so renaming or reordering scene objects can silently disable or redirect one.
 * Counters and flags kept between taps choose the next clip, and static flags pass some results on
 * to other classes.
 */
#include "app/players/story/pages/ElementsClick.h"

#include "app/players/story/WordsManager.h"
#include "app/players/story/pages/GlobalFunctions.h"
#include "app/players/story/reveal/RevealDrivers.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Prefab.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/storage/Resources.h"

#include <cctype>
#include <functional>
#include <map>

using platform::Animation;
using platform::Animator;
using platform::Handle;
using platform::Object;
using platform::Routine;
using platform::WaitForSeconds;

namespace app::players::story::pages {

// Scaling hides the object but leaves it active, so its clip player and audio source can still be
// used. The z scale becomes 0 in both cases.
void ShowByScale(Object* object, bool shown) {
    if (!object) return;
    const float s = shown ? 1.0f : 0.0f;
    object->transform().SetLocalScale({s, s, 0});
}

void ShowByTint(Object* object, bool shown) {
    auto* renderer = object ? object->GetComponent<platform::SpriteRenderer>() : nullptr;
    // Written as 255, as the pages' own tints are; any channel from 1 up draws at full intensity.
    if (renderer) renderer->color = platform::Color(255, 255, 255, shown ? 255.0f : 0.0f);
}

void ChangeMouth(const std::string& mouth) {
    Object* face = Object::FindByName("Dare9");
    if (!face) return;
    // All children are shrunk before the named one is restored, so no earlier mouth stays visible;
    // a name that matches nothing leaves the face without one.
    for (Object* child : face->Children()) ShowByScale(child, false);
    ShowByScale(face->Find(mouth), true);
}

} // namespace app::players::story::pages

namespace {

using app::players::story::pages::ShowByScale;
using app::players::story::pages::ShowByTint;

Animation* ClipsOf(Object* o) { return o ? o->GetComponent<Animation>() : nullptr; }
Animator* StatesOf(Object* o) { return o ? o->GetComponent<Animator>() : nullptr; }
Object* Named(const std::string& name) { return Object::FindByName(name); }
// A negative int cast to size_t becomes huge and fails the bound, so it gives null.
Object* ChildAt(Object* o, size_t index) { return o && index < o->ChildCount() ? o->Child(index) : nullptr; }

// Plays the default clip; false when there is no clip player to play it.
bool PlayDefault(Object* o) {
    Animation* clips = ClipsOf(o);
    if (!clips) return false;
    clips->Play();
    return true;
}

// Plays a named clip; false without a clip player.
bool PlayClip(Object* o, const std::string& clip) {
    Animation* clips = ClipsOf(o);
    if (!clips) return false;
    clips->Play(clip);
    return true;
}

void PlayState(Object* o, const std::string& state) {
    if (Animator* states = StatesOf(o)) states->Play(state);
}

std::string WithoutEvery(std::string text, const std::string& part) {
    // Taking "Frame" out of "SunFrame" gives "Sun". The part must not be empty: an empty match
    // erases nothing and the search would stay in the same place forever.
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) text.erase(at, part.size());
    return text;
}

// A frame's parts join the cheer, depth first in hierarchy order; a word and what it holds stay out.
void PlayBelow(Object* o) {
    for (Object* child : o->Children()) {
        if (child->name().find("Word") != std::string::npos) continue;
        PlayDefault(child);
        PlayBelow(child);
    }
}

// Each table row fills exactly one of the two pointers. CallMethod tries direct first and
// otherwise takes routine as set, so a row with neither would call through null.
struct Reaction {
    void (ElementsClick::*direct)() = nullptr;
    Routine (ElementsClick::*routine)() = nullptr;
};

const std::map<std::string, Reaction>& Reactions() {
    using E = ElementsClick;
    // Built once, on the first lookup. Keys must equal functionName letter for letter, hence the
    // small first letter of nextDrawing; a new reaction needs a row here before CallMethod can
    // reach it.
    static const std::map<std::string, Reaction> table{
        {"AntJump", {&E::AntJump}},
        {"AntSugarDrop", {nullptr, &E::AntSugarDrop}},
        {"AntThrow", {&E::AntThrow}},
        {"AntUp", {nullptr, &E::AntUp}},
        {"Ball13", {&E::Ball13}},
        {"BearPage4", {&E::BearPage4}},
        {"BeeNose", {&E::BeeNose}},
        {"BeeSneeze", {&E::BeeSneeze}},
        {"BeeWink", {&E::BeeWink}},
        {"ChangeBackground", {&E::ChangeBackground}},
        {"ChangeGrandmaOutfit", {&E::ChangeGrandmaOutfit}},
        {"ChangeTree", {&E::ChangeTree}},
        {"CheckGuessOrAnimate", {nullptr, &E::CheckGuessOrAnimate}},
        {"CocoNut", {nullptr, &E::CocoNut}},
        {"CreateLeaf", {&E::CreateLeaf}},
        {"DropTears", {nullptr, &E::DropTears}},
        {"FlameOut", {&E::FlameOut}},
        {"Flower14", {&E::Flower14}},
        {"FootOut", {nullptr, &E::FootOut}},
        {"FourFlowersUp", {nullptr, &E::FourFlowersUp}},
        {"GirlChange", {&E::GirlChange}},
        {"GreenDance", {&E::GreenDance}},
        {"VavuvMilk", {&E::VavuvMilk}},
        {"VavuvStringsAnimation", {&E::VavuvStringsAnimation}},
        {"LunaHair", {nullptr, &E::LunaHair}},
        {"Page7Bee", {&E::Page7Bee}},
        {"PawCatchMouse", {nullptr, &E::PawCatchMouse}},
        {"DarePaintsFinal", {nullptr, &E::DarePaintsFinal}},
        {"DareShuffle", {nullptr, &E::DareShuffle}},
        {"DareWave", {&E::DareWave}},
        {"Register5", {&E::Register5}},
        {"RemoveFrontLeaf", {&E::RemoveFrontLeaf}},
        {"ReturnBee", {&E::ReturnBee}},
        {"ShowFlower", {nullptr, &E::ShowFlower}},
        {"ShowFlowerBee", {&E::ShowFlowerBee}},
        {"SwitchHats", {&E::SwitchHats}},
        {"Window13", {&E::Window13}},
        {"WindowShimmy", {&E::WindowShimmy}},
        {"nextDrawing", {&E::nextDrawing}},
    };
    return table;
}

// The next value of a counter that runs from 1 up to `last` and starts again.
int Cycle(int value, int last) { return value >= last ? 1 : value + 1; }

} // namespace

// ---- taps and names ----

void ElementsClick::OnColliderPointerTap(const platform::ColliderPointerEvent&) {
    // A named reaction takes the tap completely: if the name is not in the table nothing happens,
    // even when the object has a clip. The default clip serves components with an empty name.
    if (!functionName.empty()) {
        CallMethod(functionName);
        return;
    }
    Animation* clips = ClipsOf(&object());
    if (clips && !clips->isPlaying()) clips->Play();
}

bool ElementsClick::HasReaction(const std::string& methodName) { return Reactions().count(methodName) > 0; }

void ElementsClick::CallMethod(const std::string& methodName) {
    auto it = Reactions().find(methodName);
    if (it == Reactions().end()) return;
    if (it->second.direct) (this->*it->second.direct)();
    else StartRoutine((this->*it->second.routine)());
}

// ---- reactions at once ----

void ElementsClick::AntJump() {
    Animator* states = StatesOf(&object());
    if (!states || states->GetCurrentAnimatorStateInfo(0).IsName("Base.AntJumping")) return;
    states->Play("AntJumping");
}

void ElementsClick::AntThrow() { PlayState(&object(), "AntThrow"); }

void ElementsClick::Ball13() {
    Animation* clips = ClipsOf(&object());
    // The busy check comes before the counter moves, so an ignored tap skips no clip: the taps
    // that count play 1, 2, 3 and then 1 again.
    if (!clips || clips->isPlaying()) return;
    clips->Play("Ball13_" + std::to_string(ball13Index));
    ball13Index = Cycle(ball13Index, 3);
}

void ElementsClick::BearPage4() {
    // There is no busy check, so a further tap goes straight to the next of four clips. Without a
    // clip player on the parent the counter stays put.
    if (!PlayClip(object().parent(), "BearMain4_" + std::to_string(bearPage4AnimIndex))) return;
    bearPage4AnimIndex = Cycle(bearPage4AnimIndex, 4);
}

void ElementsClick::BeeNose() { PlayDefault(&object()); }

void ElementsClick::BeeSneeze() { PlayClip(object().parent(), "Bee3"); }

void ElementsClick::BeeWink() {
    if (!PlayDefault(&object())) return;
    // Counts 1 to 3 name the jars HoneyJar1 to HoneyJar3; from 4 on the bee still winks but no jar
    // answers.
    ++honeyJar;
    if (honeyJar > 3) return;
    Animation* jar = ClipsOf(Named("HoneyJar" + std::to_string(honeyJar)));
    if (jar && jar->enabled() && !jar->isPlaying()) jar->Play();
}

void ElementsClick::ChangeBackground() {
    Object* buildings = Named("Buildings");
    Object* night = ChildAt(buildings, 0);
    Object* page = ChildAt(Named("Page04"), 0);
    Object* sunCloud = page ? page->Find("SunCloud") : nullptr;
    auto* tint = buildings ? buildings->GetComponent<platform::SpriteRenderer>() : nullptr;
    if (!night || !sunCloud || !tint) return;
    // The night object's own active flag is the state: while it is on, the tap makes the
    // buildings' tint opaque, switches night off and the sun cloud on; otherwise it does the
    // reverse.
    const bool toDay = night->activeSelf();
    tint->color = platform::Color(1, 1, 1, toDay ? 1.0f : 0.0f);
    night->SetActive(!toDay);
    sunCloud->SetActive(toDay);
}

void ElementsClick::ChangeGrandmaOutfit() {
    auto* renderer = GetComponent<platform::SpriteRenderer>();
    if (!renderer || !renderer->sprite || renderer->sprite->name.empty()) return;
    // The outfit's number is the last character of the sprite's name; a name that ends in
    // anything but a digit is no outfit of the cycle and is left as it is.
    const char last = renderer->sprite->name.back();
    if (!std::isdigit(static_cast<unsigned char>(last))) return;
    const int n = last - '0';
    // A name ending in 2 leads to Grandma3, one ending in 3 back to Grandma1. If the load fails
    // the old sprite stays, and the next tap tries the same outfit again.
    const int next = n == 3 ? 1 : n + 1;
    auto sprite = platform::storage::Resources::Load<platform::Sprite>(
        "Vavuv The Cat/Sprites/Page9/Grandma" + std::to_string(next), "sprite");
    if (sprite) renderer->sprite = std::move(sprite);
}

void ElementsClick::ChangeTree() {
    if (!SwitchImage) return;
    Object* tree = Named("MainTree");
    if (auto* renderer = tree ? tree->GetComponent<platform::SpriteRenderer>() : nullptr)
        renderer->sprite = SwitchImage;
}

void ElementsClick::CreateLeaf() {
    auto leafTemplate = platform::Prefab::FromResources("Dare And The Ant/Templates/SubTemplates/BigTreeLeaf");
    Object* leaf = leafTemplate ? leafTemplate->Instantiate(&object()) : nullptr;
    if (!leaf) return;
    leaf->SetName("BigTreeLeaf");
    // Each tap adds another leaf under this object; the delayed destroy keeps them from piling up.
    Object::Destroy(leaf, 5);
}

void ElementsClick::FlameOut() {
    Animation* clips = ClipsOf(&object());
    Object* flame = Named("Flame1");
    Animation* candle = ClipsOf(Named("Numb3Candle"));
    if (!clips || clips->isPlaying() || !flame || !candle) return;
    // The flame's y scale serves as the lit flag. Anything but 0 means burning, so the candle's
    // own clip is stopped before the flame goes out; at 0 the flame is lit and that clip
    // restarted.
    if (flame->transform().localScale().y != 0) {
        candle->Stop();
        clips->Play("CandleFlameOut");
    } else {
        clips->Play("CandleFlameOn");
        candle->Play();
    }
}

void ElementsClick::Flower14() {
    Object* on = ChildAt(&object(), static_cast<size_t>(Flower14Index));
    // The flower to hide is the one before, with child 2 coming before child 0: index 0 shows 0
    // and hides 2, index 1 shows 1 and hides 0. The index moves on only when both children were
    // found.
    Object* off = ChildAt(&object(), static_cast<size_t>(Flower14Index == 0 ? 2 : Flower14Index - 1));
    if (!on || !off) return;
    on->SetActive(true);
    off->SetActive(false);
    Flower14Index = (Flower14Index + 1) % 3;
}

void ElementsClick::GirlChange() {
    ++selectedOutfit;
    for (Object* child : object().Children())
        if (child->name().find("Hat") == std::string::npos && child->name().find("Flower") == std::string::npos)
            child->SetActive(false);
    // The counter doubles as a child index, so the outfits must be the first three children: 2
    // rises to 3, wraps to 0 and shows child 0 again. Hats and flowers are left out of the
    // switching off above.
    if (selectedOutfit == 3) selectedOutfit = 0;
    if (Object* outfit = ChildAt(&object(), static_cast<size_t>(selectedOutfit))) outfit->SetActive(true);
}

void ElementsClick::GreenDance() { PlayState(&object(), "GreenBoyDance"); }

void ElementsClick::VavuvMilk() {
    milkTap = milkTap + 1 == 4 ? 1 : milkTap + 1;
    PlayState(&object(), "Milk" + std::to_string(milkTap));
}

void ElementsClick::VavuvStringsAnimation() {
    Animation* clips = ClipsOf(&object());
    if (!clips || clips->isPlaying()) return;
    // The flag flips only when a clip is started, so the two clips keep alternating however fast
    // the taps come.
    clips->Play(isVavuvDown ? "VavuvStringBallFall" : "VavuvPlayString");
    isVavuvDown = !isVavuvDown;
}

void ElementsClick::DareWave() { PlayState(&object(), "DareArm"); }

void ElementsClick::Register5() {
    Animation* clips = ClipsOf(&object());
    if (!clips || clips->isPlaying()) return;
    clips->Play("RegisterMain5_" + std::to_string(register5Index));
    register5Index = Cycle(register5Index, 2);
}

void ElementsClick::RemoveFrontLeaf() {
    if (object().ChildCount() > 0) Object::Destroy(object().Child(0));
}

void ElementsClick::ReturnBee() {
    Object* blow = Named("BlowFace");
    if (blow && blow->activeInHierarchy()) PlayClip(object().parent(), "Flower");
}

void ElementsClick::ShowFlowerBee() {
    for (Object* child : object().Children())
        if (!child->activeSelf()) {
            child->SetActive(true);
            return;
        }
}

void ElementsClick::SwitchHats() {
    Object* hatDownObject = Named("Number4HatDown");
    Object* hat = Named("Number4Hat");
    Object* face = Named("Number4Face");
    Object* upset = Named("Number4FaceUpset");
    if (!hatDownObject || !hat || !face || !upset) return;
    // A y scale of 0 hides an object here. With hatDown false, Number4HatDown gets 1 and
    // Number4Hat 0; the flip at the end makes the next tap swap them.
    hatDownObject->transform().SetLocalScale({1, hatDown ? 0.0f : 1.0f, 0});
    hat->transform().SetLocalScale({1, hatDown ? 1.0f : 0.0f, 0});
    face->transform().SetLocalScale({1, 0, 0});
    upset->transform().SetLocalScale({1, 1, 0});
    hatDown = !hatDown;
}

void ElementsClick::Window13() {
    Animation* clips = ClipsOf(&object());
    // window13 counts the clips used up: 0 plays Bear13, 1 plays NumbTwo13, and at 2 the window no
    // longer answers.
    if (!clips || clips->isPlaying() || window13 == 2) return;
    clips->Play(window13 == 0 ? "Bear13" : "NumbTwo13");
    ++window13;
}

void ElementsClick::WindowShimmy() { PlayState(&object(), "ShimmyWindow"); }

void ElementsClick::nextDrawing() {
    Animation* clips = ClipsOf(&object());
    if (!clips || clips->isPlaying()) return;
    clips->Play();
    GirlsPaintings.Reset(object().Find("GirlPaintings"));
    Object* paintings = GirlsPaintings.Get();
    if (!paintings) return;
    // Wrapping before use turns 3 into 0, so children 0, 1 and 2 take turns.
    if (drawingOnPaper == 3) drawingOnPaper = 0;
    for (Object* painting : paintings->Children()) ShowByTint(painting, false);
    PlayDefault(ChildAt(paintings, static_cast<size_t>(drawingOnPaper)));
    ++drawingOnPaper;
}

// ---- reactions over frames ----

Routine ElementsClick::AntSugarDrop() {
    co_yield WaitForSeconds{0};
    Animation* clips = ClipsOf(&object());
    if (!clips || clips->isPlaying()) co_return;
    // Handles, because the parts can be destroyed during the waits below; a raw pointer kept
    // across a wait could dangle.
    Handle<Object> picking(object().Find("AntPickingSugar"));
    Handle<Object> sugar(object().Find("Sugar"));
    Handle<Object> mouth(object().Find("Mouth"));
    if (!picking || !StatesOf(picking.Get())) co_return;
    clips->Play("SugarDrop");
    co_yield WaitForSeconds{0.5};
    ShowByTint(&object(), false);
    ShowByScale(picking.Get(), true);
    ShowByScale(sugar.Get(), false);
    ShowByScale(mouth.Get(), false);
    for (Object* leg : Object::FindAllWithTag("AntLegs")) ShowByScale(leg, false);
    co_yield WaitForSeconds{0.3};
    if (!picking) co_return;
    PlayState(picking.Get(), "SugarPickUp");
    co_yield WaitForSeconds{1.1};
    // The hidden parts return about 1.9 seconds after the clip began (0.5 + 0.3 + 1.1). The legs
    // are searched by tag afresh, as the earlier list may be out of date.
    ShowByTint(&object(), true);
    ShowByScale(picking.Get(), false);
    if (sugar) {
        ShowByScale(sugar.Get(), true);
        const platform::Vector3 at = sugar->transform().localPosition();
        sugar->transform().SetLocalPosition({at.x, 0.1791778f, 0});
    }
    ShowByScale(mouth.Get(), true);
    for (Object* leg : Object::FindAllWithTag("AntLegs")) ShowByScale(leg, true);
}

Routine ElementsClick::AntUp() {
    Object* purple = Named("AntPurple");
    Object* blue = Named("AntBlue");
    Object* together = Named("AntsTogether");
    Animation *a = ClipsOf(purple), *b = ClipsOf(blue), *c = ClipsOf(together);
    if (!a || !b || !c || a->isPlaying() || b->isPlaying() || c->isPlaying()) co_return;
    const std::string& own = object().name();
    // The tapped object's name picks the group: Purple is looked for first, then Blue, and any
    // other name means AntsTogether.
    Handle<Object> next(own.find("Purple") != std::string::npos ? purple
                        : own.find("Blue") != std::string::npos ? blue
                                                                : together);
    // What is up goes down first, even when it is the very one tapped, and the next rises 0.8
    // seconds later; with nothing up there is no wait.
    if (Object* raised = currentAntUp.Get()) {
        PlayClip(raised, "AntDown");
        co_yield WaitForSeconds{0.8};
    }
    // The group may have gone with its page during the wait.
    if (!next) co_return;
    currentAntUp = next;
    PlayDefault(next.Get());
}

Routine ElementsClick::CheckGuessOrAnimate() {
    if (!GlobalFunctions::Page9RequestedImage) {
        Animation* clips = ClipsOf(&object());
        if (clips && !clips->isPlaying()) clips->Play();
        co_return;
    }
    // SunFrame is compared as Sun. A wrong guess leaves the request as it is, so another frame can
    // still be tried.
    if (WithoutEvery(object().name(), "Frame") != *GlobalFunctions::Page9RequestedImage) {
        app::players::story::pages::ChangeMouth("MouthWrongAnswer");
        co_yield WaitForSeconds{2.8};
        app::players::story::pages::ChangeMouth("MouthSmile");
        co_return;
    }
    app::players::story::pages::ChangeMouth("MouthRightAnswer");
    // The parts start first and the frame's own clip 0.5 seconds later. DrawPicture waits another
    // 2.3 seconds, until the mouth is back to its smile.
    PlayBelow(&object());
    co_yield WaitForSeconds{0.5};
    PlayDefault(&object());
    co_yield WaitForSeconds{2.3};
    app::players::story::pages::ChangeMouth("MouthSmile");
    GlobalFunctions::DrawPicture();
}

Routine ElementsClick::CocoNut() {
    co_yield WaitForSeconds{0};
    for (Object* child : object().Children()) {
        Animation* clips = ClipsOf(child);
        // The enabled flag tells which children are still to drop: those already dropped are
        // passed over, and the return below ends the tap after one.
        if (!clips || !clips->enabled()) continue;
        Handle<Animation> dropping(clips);
        clips->Play();
        co_yield WaitForSeconds{clips->length()};
        // Switched off, it never drops again; it stays where its clip left it.
        if (dropping) dropping->SetEnabled(false);
        co_return;
    }
}

Routine ElementsClick::DropTears() {
    if (!PlayDefault(&object())) co_return;
    co_yield WaitForSeconds{1.5};
    static const char* const levels[] = {"WaterUpFirst", "WaterUpSecond", "WaterUpThird"};
    Object* water = object().Find("TearWater");
    if (!water) co_return;
    // Levels 0, 1 and 2 each play one rise. The level then sticks at 3, which keeps the index
    // inside the array; further taps drop tears without raising the water.
    if (WaterLevel < 3) PlayClip(water, levels[WaterLevel]);
    WaterLevel = std::min(WaterLevel + 1, 3);
}

Routine ElementsClick::FootOut() {
    co_yield WaitForSeconds{0};
    if (!PlayDefault(Named("Dare07"))) co_return;
    PlayDefault(object().parent());
}

Routine ElementsClick::FourFlowersUp() {
    Object* flowers = Named("Flowers");
    if (!flowers) co_return;
    for (Object* set : flowers->Children()) {
        Animation* clips = ClipsOf(set);
        if (!clips) continue;
        // The first set that still has a clip player is the one in turn. While it is growing the
        // tap is dropped and does not pass on to the next set.
        if (clips->isPlaying()) co_return;
        Handle<Animation> growing(clips);
        clips->Play();
        co_yield WaitForSeconds{0.685};
        // Removing the player, not the flowers, marks the set as done, so the next tap finds the
        // following one.
        if (growing) Object::Destroy(growing.Get());
        co_return;
    }
}

Routine ElementsClick::LunaHair() {
    Handle<Object> normal(object().Find("HairNormal"));
    Handle<Object> up(object().Find("HairUp"));
    // Both hair objects must exist, or the swap would leave neither in view.
    if (!normal || !up) co_return;
    ShowByScale(normal.Get(), false);
    ShowByScale(up.Get(), true);
    co_yield WaitForSeconds{4};
    ShowByScale(normal.Get(), true);
    ShowByScale(up.Get(), false);
}

Routine ElementsClick::PawCatchMouse() {
    if (!PlayDefault(&object())) co_return;
    co_yield WaitForSeconds{0.6};
    Handle<Object> mouse(Named("Mouse"));
    if (!mouse) co_return;
    // Measured after the 0.6 second wait, so the mouse's place at that moment counts. With the paw
    // at x 2, a mouse at 3 gives -1 and is caught, one at 0.5 gives 1.5 and escapes.
    const float d = transform().position().x - mouse->transform().position().x;
    if (!(d > -1.5f && d < 1.3f)) co_return;
    Animation* caught = ClipsOf(mouse.Get());
    if (!caught) co_return;
    caught->Play();
    if (Animation* running = ClipsOf(Named("MouseObj"))) running->Stop();
    co_yield WaitForSeconds{caught->length()};
    if (mouse) Object::Destroy(mouse.Get());
}

Routine ElementsClick::DarePaintsFinal() {
    if (!PlayDefault(&object())) co_return;
    co_yield WaitForSeconds{1};
    Splashes::paint = true;
    co_yield WaitForSeconds{3};
    Object* dare = Named("Dare10");
    Object* sunFrame = Named("SunFrame");
    if (!dare || !sunFrame) co_return;
    // The painting is done: the two stop answering taps and their words go.
    for (Object* o : {dare, sunFrame})
        if (auto* click = o->GetComponent<ElementsClick>()) Object::Destroy(click);
    ShowByTint(object().Find("GirlWord"), false);
    ShowByTint(Named("SunWord"), false);
    for (Object* o : {sunFrame, dare})
        if (auto* collider = o->GetComponent<platform::Collider2D>()) Object::Destroy(collider);
    co_yield WaitForSeconds{5};
}

Routine ElementsClick::DareShuffle() {
    for (const char* frame : {"SunFrame", "BoatFrame", "BeeFrame", "FlowersFrame"}) {
        Object* o = Named(frame);
        if (!o) co_return;
        // Without its WordsManager a frame no longer shows and speaks its word when tapped.
        if (auto* words = o->GetComponent<Velmoro::Engine::Contents::Story::WordsManager>()) Object::Destroy(words);
    }
    Animation* frames = ClipsOf(Named("Frames"));
    Object* bubbles = Named("BubbleBig");
    if (!frames || frames->isPlaying() || !bubbles) co_return;
    const int n = platform::Random::Shared().Range(1, 5);
    GlobalFunctions::shownImages.clear();
    for (Object* bubble : bubbles->Children()) ShowByTint(bubble, false);
    frames->Play("Shuffle" + std::to_string(n));
    co_yield WaitForSeconds{5.2};
    // The ant's clip goes on with the first picture draw.
    PlayDefault(Named("AntPurple9"));
}

Routine ElementsClick::ShowFlower() {
    co_yield WaitForSeconds{0};
    Object* flowers = Named("Flowers");
    if (!flowers) co_return;
    // Works like FourFlowersUp, one set per tap with its player removed afterwards, but waits 0.5
    // seconds and does not refuse a tap while the set is growing.
    for (Object* set : flowers->Children()) {
        Animation* clips = ClipsOf(set);
        if (!clips) continue;
        Handle<Animation> growing(clips);
        clips->Play();
        co_yield WaitForSeconds{0.5};
        if (growing) Object::Destroy(growing.Get());
        co_return;
    }
}

// ---- animation events ----

void ElementsClick::BoyScared() {
    Object* boy = Named("Boy");
    if (!boy) return;
    for (const char* on : {"EyesScared", "MouthScreamin"})
        if (Object* o = boy->Find(on)) o->SetActive(true);
    for (const char* off : {"Mouth", "EyesClosed", "Tongue"})
        if (Object* o = boy->Find(off)) o->SetActive(false);
    // Taps arrive through the collider, so switching it off ends the boy's answers to them; his
    // word is shown by scale below instead.
    if (auto* collider = boy->GetComponent<platform::Collider2D>()) collider->SetEnabled(false);
    if (auto* words = boy->GetComponent<Velmoro::Engine::Contents::Story::WordsManager>()) words->SetEnabled(false);
    ShowByScale(boy->Find("BoyWordAct"), true);
}

void ElementsClick::SelfieSlidenIn() {
    Object* selfies = Named("Slefies");
    if (!selfies) return;
    for (Object* child : selfies->Children())
        if (Animation* clips = ClipsOf(child); clips && clips->enabled()) {
            clips->Play();
            return;
        }
}

void ElementsClick::MusicNotes9() {
    Object* notes = Named("Notes");
    if (!notes) return;
    for (Object* note : notes->Children()) ShowByTint(note, true);
}

void ElementsClick::BearBlush() { PlayClip(Named("Bear"), "BearMain3_1"); }

void ElementsClick::Page7Bee() {
    // Steps through Bee1, Bee2, Bee3 and back to Bee1. Unlike the methods around it, this one also
    // has a row in the table, so a tap can call it.
    page7Anim = page7Anim == 3 ? 1 : page7Anim + 1;
    PlayClip(&object(), "Bee" + std::to_string(page7Anim));
}

void ElementsClick::activateEightClip() { EightClip::colorEight = true; }
void ElementsClick::activateOneClip() { OneClip::colorOne = true; }
void ElementsClick::activateZeroClip() { ZeroClip::colorZero = true; }

void ElementsClick::PlaySelfAudioSource() {
    if (auto* source = GetComponent<platform::AudioSource>()) source->Play();
}

void ElementsClick::PlayChildAudioSource(const std::string& ChildName) {
    // The name is looked up with FindByName and not among this object's children, so the source
    // may sit elsewhere in the scene, and objects sharing a name can be confused.
    Object* o = Named(ChildName);
    if (auto* source = o ? o->GetComponent<platform::AudioSource>() : nullptr) source->Play();
}
