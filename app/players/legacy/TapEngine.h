#pragma once
// The engine of the older stories' tappable scenes. Every page carries one scene script that
// polls presses each frame; every tappable object carries its scene's marker, whose one field
// names the object within its scene. A scene is a table (SceneTable): its marker enum, its data
// fields, and per marker value a row of reaction steps drawn from one vocabulary (spoken word,
// effect, word picture, triggers, guarded triggers, toggles, layer weights, delayed calls,
// routines, sprite swaps, random re-picks, show and hide, spawns). RegisterScene registers the
// scene's script and marker types under their own names over the two classes below, so every
// scene of every story is data over this one engine.
//
//     auto scene = std::make_shared<SceneTable>();
//     scene->script = "Legacy.Seasons.Seasons_Scenc_01";
//     scene->marker = "Legacy.Seasons.Seasons_Obj_Scenc_01";   // field "Object", enum "shoot_01"
//     scene->values = {"spring", "winter", "summer", "autumn"};
//     scene->fields = {{"spring", FieldKind::Tapping}, {"springAnimator", FieldKind::Animator}};
//     scene->rows[0] = Row{.data = "spring", .steps = {PlayAnim()}};
//     RegisterScene(registry, scene);
#include "app/players/legacy/LegacyRuntime.h"
#include "platform/anim/Animator.h"
#include "platform/core/Random.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace Legacy {

class SceneScript;

// Per-object: one TappingData per value and PlaySoundAndText; word-list: a list of word pictures
// shown by index and a reaction method per value.
enum class Dialect { PerObject, WordList };

enum class FieldKind {
    Tapping,        // TappingData
    ShootData,      // CurrentShootData
    Animator,       // a component reference
    Object,         // a scene object
    Objects,        // a list of scene objects
    SpriteRenderer, // a component reference
    Sprite,
    Sprites,
    Clip,
    Clips,
    Template, // a template to copy (effects)
    Int,
    Float,
    Bool,
    Marker, // a scene marker (component reference)
};

struct FieldSpec {
    std::string name = {};
    FieldKind kind;
};

// Where a press landed: the world point (z 0) and the object whose collider contains it.
struct Tap {
    platform::Vector3 point;
    platform::Object* hit = nullptr;
};

// What a step tells the row: go on, skip the rest of the row (and its closing PlaySoundAndText),
// or end the frame's step here.
enum class Flow { Next, StopRow, EndFrame };
using Step = std::function<Flow(SceneScript&, const Tap&)>;

struct Row {
    std::string data;         // per-object: the data field copied into `temp` ("" none)
    int word = -1;            // word-list: the index into WordsList shown first (-1 none)
    std::vector<Step> steps;  // in order
    bool soundAndText = true; // per-object: PlaySoundAndText(temp) after the steps
    bool endsFrame = false;
};

// A timed step of a routine: wait `wait` seconds, then run `step`.
struct Timed {
    float wait = 0;
    Step step;
};

struct SceneMethod {
    std::string name = {};
    std::function<void(SceneScript&)> call = {};                   // a plain method, or
    std::vector<Timed> routine = {};                               // a routine of timed steps
    std::function<platform::Routine(SceneScript&)> coroutine = {}; // or one written out
};

struct SceneTable {
    std::string script; // registered name of the scene script
    std::string marker; // registered name of its marker ("" none)
    std::string markerField = "Object";
    std::string enumName;            // "shoot_01"
    std::vector<std::string> values; // marker values in order from 0
    Dialect dialect = Dialect::PerObject;
    std::string animatorField = "myAnimation"; // the current animator's field name
    bool polls = true;                         // has the per-frame step
    bool uiGuard = false;                      // presses over interface elements do not reach it
    bool endOnEveryHit = false;                // every handled hit ends the frame's step
    bool largeWordPictures = false;            // 1.7 times (the ViRereza copy)
    bool pictureWithoutSprite = false;         // make the word picture even when the sprite is unset
    std::vector<FieldSpec> fields;             // besides the dialect's own
    std::map<int, Row> rows;                   // by marker value
    std::vector<Step> onEnable;                // every showing
    std::vector<Step> onStart;                 // once per page object
    std::vector<Step> everyFrame;              // each frame before the press handling
    std::vector<SceneMethod> methods;

    // A marker value's number by name (-1 when the enum has no such value).
    int Value(const std::string& name) const;
};

// Registers the table's scene script and marker types (again: nothing new).
void RegisterScene(platform::TypeRegistry& registry, std::shared_ptr<const SceneTable> table);
// The table a registered scene script or marker type was made from.
const SceneTable* TableOf(const platform::TypeInfo& type);

// Point casts answer with the collider of the object drawn in front (its sprite renderer's
// sorting layer and order), then by depth and hierarchy order. Installed once by the app.
void UseSpriteSortingForHits();

// The marker of every table: one field holding a value of the scene's enum.
class SceneMarker : public platform::Component {
public:
    int value = 0;
    const SceneTable* table() const { return TableOf(Type()); }
};

class SceneScript : public platform::Component {
public:
    using Slot = std::variant<std::monostate, TappingData, CurrentShootData, platform::Handle<platform::Animator>,
                              platform::Handle<platform::Object>, std::vector<platform::Handle<platform::Object>>,
                              platform::Handle<platform::SpriteRenderer>, std::shared_ptr<platform::Sprite>,
                              std::vector<std::shared_ptr<platform::Sprite>>, std::shared_ptr<platform::AudioClip>,
                              std::vector<std::shared_ptr<platform::AudioClip>>, std::shared_ptr<platform::Prefab>, int,
                              float, bool, platform::Handle<SceneMarker>>;

    bool isTouching = false;
    TappingData temp;
    CurrentShootData shootData;
    platform::Handle<platform::Animator> current; // the current animator
    // Routines a scene keeps by name, so that a later reaction can stop just that one.
    std::map<std::string, platform::RoutineHandle> held;

    const SceneTable* table() const { return TableOf(Type()); }

    // A data field by name (made empty on first use).
    template <typename V> V& Get(const std::string& name) {
        Slot& s = slots_[name];
        if (!std::holds_alternative<V>(s)) s = V{};
        return std::get<V>(s);
    }
    platform::Animator* AnimatorNamed(const std::string& name); // "" the current animator
    platform::Object* ObjectNamed(const std::string& name);

    void Start() override;
    void OnEnable() override;
    void Update() override;

    // The reaction kinds used by every row.
    void PlayAnim();
    void PlaySoundAndText(const TappingData& data, platform::Vector3 touchPoint);
    void WordPicture(const std::shared_ptr<platform::Sprite>& sprite, platform::Vector3 touchPoint);
    // Runs a marker value's row as a press on `tap.hit` would (the step after the hit test).
    Flow React(int value, const Tap& tap);
    // The scene's own method by name (table methods and PlayAnim).
    bool Call(const std::string& method);
    platform::Routine RunTimed(std::shared_ptr<const std::vector<Timed>> steps);

    // The random source of the re-picks (one per scene script, seeded from the clock unless a
    // test seeds it).
    static platform::Random& random();

    static void Describe(platform::TypeBuilder<SceneScript>& t);

private:
    bool PointerOverInterface() const;
    std::map<std::string, Slot> slots_;
    bool startRan_ = false;
};

// ---- the reaction vocabulary ----
Step PlayAnim();
Step SpokenWord(const std::string& clipField);
Step EffectSound(const std::string& clipField);
Step WordPictureOf(const std::string& spriteListField, int index);
Step PlaySoundAndTextOf(const std::string& tappingField);
Step Trigger(const std::string& trigger, const std::string& animatorField = "");
Step GuardedTrigger(const std::string& trigger, const std::string& unlessState, const std::string& animatorField = "",
                    int layer = 0);
Step BoolToggle(const std::string& flagField, const std::string& parameter, const std::string& animatorField = "");
Step LayerWeight(int layer, float weight, const std::string& animatorField = "");
Step DelayedCall(const std::string& method, float seconds);
Step StartNamedRoutine(const std::string& method);
Step StopAllRoutines();
Step CallMethod(const std::string& method);
Step SpriteSwap(const std::string& rendererField, const std::string& spriteField);
// Re-picks the renderer's sprite among the list (indexes [0, count) or the whole list when
// count < 0) until it differs from the shown one; gives up after a bounded number of draws.
Step RandomRepick(const std::string& rendererField, const std::string& spriteListField, int count = -1);
Step Show(const std::string& objectField);
Step Hide(const std::string& objectField);
Step Spawn(const std::string& templateField, const std::string& atObjectField = "");
Step EndFrame();

// The re-pick itself, for scenes that name the renderer in code: the number of draws it made.
int RepickSprite(platform::SpriteRenderer& renderer, const std::vector<std::shared_ptr<platform::Sprite>>& sprites,
                 int count, platform::Random& random);
constexpr int kMaxRepickDraws = 32;

} // namespace Legacy
