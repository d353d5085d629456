/*
 * Turns scene tables into registered script and marker types, then plays them. RegisterScene files
 * a table under both types, and it has to run before TableOf can find that table. On a press,
 * Update looks for the object under the pointer, reads the value of its marker for this scene and
 * passes it to React, which runs the steps of the matching row. Steps are closures made by the
 * functions at the end; they find animators, clips and objects by field name, and the Flow they
 * return decides whether the row goes on. A tap's state travels in current and temp, which later
 * steps may read or replace.
 */
#include "app/players/legacy/TapEngine.h"

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventSystem.h"

#include <chrono>
#include <mutex>

namespace Legacy {

using platform::Animator;
using platform::Handle;
using platform::Input;
using platform::Object;

namespace {

// A function-local static is built on first use, so registration also works while other statics
// are still being initialised.
std::mutex& TablesMutex() {
    static std::mutex m;
    return m;
}
// Access only with TablesMutex held. Entries are added but never erased, which keeps the tables
// alive for the raw pointers that TableOf returns.
std::map<const platform::TypeInfo*, std::shared_ptr<const SceneTable>>& Tables() {
    static std::map<const platform::TypeInfo*, std::shared_ptr<const SceneTable>> tables;
    return tables;
}

// The accessor owns a copy of the name and returns a reference into the script's named storage, so
// loaded data and the steps that call Get with the same name and type share one value.
template <typename V> void AddField(platform::TypeBuilder<SceneScript>& t, const std::string& name) {
    t.FieldAt<V>(name, [name](SceneScript& s) -> V& { return s.Get<V>(name); });
}

void AddSpec(platform::TypeBuilder<SceneScript>& t, const FieldSpec& f) {
    using namespace platform;
    // There is no default branch: a new FieldKind without a case here would register no field.
    switch (f.kind) {
    case FieldKind::Tapping: AddField<TappingData>(t, f.name); break;
    case FieldKind::ShootData: AddField<CurrentShootData>(t, f.name); break;
    case FieldKind::Animator: AddField<Handle<Animator>>(t, f.name); break;
    case FieldKind::Object: AddField<Handle<Object>>(t, f.name); break;
    case FieldKind::Objects: AddField<std::vector<Handle<Object>>>(t, f.name); break;
    case FieldKind::SpriteRenderer: AddField<Handle<SpriteRenderer>>(t, f.name); break;
    case FieldKind::Sprite: AddField<std::shared_ptr<Sprite>>(t, f.name); break;
    case FieldKind::Sprites: AddField<std::vector<std::shared_ptr<Sprite>>>(t, f.name); break;
    case FieldKind::Clip: AddField<std::shared_ptr<AudioClip>>(t, f.name); break;
    case FieldKind::Clips: AddField<std::vector<std::shared_ptr<AudioClip>>>(t, f.name); break;
    case FieldKind::Template: AddField<std::shared_ptr<Prefab>>(t, f.name); break;
    case FieldKind::Int: AddField<int>(t, f.name); break;
    case FieldKind::Float: AddField<float>(t, f.name); break;
    case FieldKind::Bool: AddField<bool>(t, f.name); break;
    case FieldKind::Marker: AddField<Handle<SceneMarker>>(t, f.name); break;
    }
}

// An object can carry several SceneMarker components, so the full type name picks the one that
// belongs to this scene. Null means the object has no marker for it.
SceneMarker* MarkerOf(Object& object, const SceneTable& table) {
    for (auto* m : object.GetComponents<SceneMarker>())
        if (m->Type().fullName == table.marker) return m;
    return nullptr;
}

} // namespace

// The index in values is the number stored in markers and used as the key of rows: with spring,
// winter, summer, autumn, summer gives 2. Unknown names give -1, and a duplicate name gives its
// first index.
int SceneTable::Value(const std::string& name) const {
    for (size_t i = 0; i < values.size(); ++i)
        if (values[i] == name) return static_cast<int>(i);
    return -1;
}

// The pointer stays valid after the lock is released because the map keeps shared ownership. Types
// that were not registered here give null.
const SceneTable* TableOf(const platform::TypeInfo& type) {
    std::lock_guard lock(TablesMutex());
    auto it = Tables().find(&type);
    return it == Tables().end() ? nullptr : it->second.get();
}

void RegisterScene(platform::TypeRegistry& registry, std::shared_ptr<const SceneTable> table) {
    if (!table) return;
    const SceneTable& scene = *table;
    const platform::TypeInfo& script = registry.RegisterAs<SceneScript>(scene.script, [&scene](auto& t) {
        if (scene.dialect == Dialect::PerObject) {
            t.Field("temp", &SceneScript::temp).Field("shootData", &SceneScript::shootData);
        } else {
            // The word-list dialect shares these names with React and WordPicture, which read
            // WordsList and TextTemplate by the same strings.
            AddSpec(t, {"WordsList", FieldKind::Sprites});
            AddSpec(t, {"TextTemplate", FieldKind::Template});
            AddSpec(t, {"audioFiles", FieldKind::Clips});
            AddSpec(t, {"sfx", FieldKind::Clip});
        }
        t.Field(scene.animatorField, &SceneScript::current);
        for (const auto& f : scene.fields) AddSpec(t, f);
        for (const auto& m : scene.methods) {
            const std::string name = m.name;
            // The first form that is set wins: a plain call, then a coroutine, then the timed
            // list. Functions and steps are copied into the bound methods, so those do not refer
            // back to the table entry.
            if (m.call) {
                auto call = m.call;
                t.Method(name, [call](SceneScript& s) { call(s); });
            } else if (m.coroutine) {
                auto co = m.coroutine;
                t.Method(name, [co](SceneScript& s) { return co(s); });
            } else {
                auto steps = std::make_shared<const std::vector<Timed>>(m.routine);
                t.Method(name, [steps](SceneScript& s) { return s.RunTimed(steps); });
            }
        }
    });
    {
        // The inner scope releases the mutex before the marker part locks it again; std::mutex is
        // not recursive, so holding it on would block there. try_emplace keeps the first table
        // filed for a type.
        std::lock_guard lock(TablesMutex());
        Tables().try_emplace(&script, table);
    }
    if (scene.marker.empty()) return;
    const platform::TypeInfo& marker = registry.RegisterAs<SceneMarker>(scene.marker, [&scene](auto& t) {
        const std::vector<std::string> values = scene.values;
        const std::string enumName = scene.enumName;
        t.FieldWith(
            scene.markerField,
            [values, enumName](SceneMarker& m, const nlohmann::json& j, platform::LoadContext&) {
                // Numbers must be valid indexes: with four values 3 is accepted, while 4 and -1
                // raise a FieldError that names the enum.
                if (j.is_number_integer()) {
                    const int v = platform::JsonNumber<int>(j);
                    if (v < 0 || v >= static_cast<int>(values.size()))
                        throw platform::FieldError("no value " + std::to_string(v) + " in " + enumName);
                    m.value = v;
                    return;
                }
                if (!j.is_string()) throw platform::FieldError("expected a value name or number");
                for (size_t i = 0; i < values.size(); ++i)
                    if (values[i] == j.get<std::string>()) {
                        m.value = static_cast<int>(i);
                        return;
                    }
                throw platform::FieldError("unknown value name '" + j.get<std::string>() + "' of " + enumName);
            },
            [values](const SceneMarker& m, const platform::SaveContext&) -> nlohmann::json {
                // Saves the readable name where the value has one, and the bare number otherwise.
                if (m.value >= 0 && m.value < static_cast<int>(values.size())) return values[m.value];
                return m.value;
            });
    });
    std::lock_guard lock(TablesMutex());
    Tables().try_emplace(&marker, table);
}

// Supplies the sorting layer and order of an object's own SpriteRenderer as its key for hits.
// Renderers on children are not consulted, and an object without one supplies no key.
void UseSpriteSortingForHits() {
    platform::Physics2D::SetSortingKeyProvider([](const Object& o) -> std::optional<platform::SortingKey> {
        const auto* renderer = o.GetComponent<platform::SpriteRenderer>();
        if (!renderer) return std::nullopt;
        return platform::SortingKey{renderer->SortingLayerValue(), renderer->sortingOrder};
    });
}

// ---- the scene script ----

void SceneScript::Describe(platform::TypeBuilder<SceneScript>& t) {
    t.Method("PlayAnim", [](SceneScript& s) { s.PlayAnim(); });
}

// One generator serves all scene scripts. It is seeded once, on the first call, from the low 32
// bits of the clock count.
platform::Random& SceneScript::random() {
    static platform::Random source(
        static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return source;
}

// An empty name means current, the animator of the object hit last. Either way the result can be
// null, so callers test it.
Animator* SceneScript::AnimatorNamed(const std::string& name) {
    if (name.empty()) return current.Get();
    return Get<Handle<Animator>>(name).Get();
}

Object* SceneScript::ObjectNamed(const std::string& name) { return Get<Handle<Object>>(name).Get(); }

void SceneScript::Start() {
    const SceneTable* scene = table();
    if (!scene || startRan_) return;
    // Set before the steps run, so a repeated Start does nothing. A script that has no table yet
    // leaves the flag clear.
    startRan_ = true;
    for (const auto& step : scene->onStart)
        if (step(*this, Tap{}) != Flow::Next) break;
}

// Unlike Start this keeps no flag, so the steps run again on each enabling. They receive an empty
// Tap, with no touched object.
void SceneScript::OnEnable() {
    const SceneTable* scene = table();
    if (!scene) return;
    for (const auto& step : scene->onEnable)
        if (step(*this, Tap{}) != Flow::Next) break;
}

bool SceneScript::PointerOverInterface() const {
    if (platform::ui::EventSystem::IsPointerOverGameObject()) return true;
    // The touch count is tested first because GetTouch(0) needs a touch to read; only the first
    // finger is considered.
    if (Input::touchCount() > 0 && platform::ui::EventSystem::IsPointerOverGameObject(Input::GetTouch(0).fingerId))
        return true;
    return false;
}

void SceneScript::Update() {
    const SceneTable* scene = table();
    if (!scene || !scene->polls) return;
    // A step that returns anything but Next ends this list only; the press test below still
    // follows.
    for (const auto& step : scene->everyFrame)
        if (step(*this, Tap{}) != Flow::Next) break;
    if (scene->uiGuard && PointerOverInterface()) return;
    // Only the frame of a press is tested: a held press reacts once, and a press that slides
    // onto an object from the background does not react.
    if (!isTouching && (Input::GetMouseButton(0) || Input::GetMouseButtonDown(0))) {
        isTouching = true;
        platform::Camera* camera = platform::Camera::main();
        if (camera) {
            const platform::Vector2 screen = Input::mousePosition();
            const platform::Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
            // A zero direction turns the ray into a test of the single point under the pointer.
            const platform::RaycastHit2D hit = platform::Physics2D::Raycast({world.x, world.y}, {0, 0});
            if (hit) {
                Object& object = hit.collider->object();
                SceneMarker* marker = MarkerOf(object, *scene);
                // Assigned before the marker test, so even a hit on an unmarked object replaces
                // current. If the object has no Animator, current becomes null and PlayAnim does
                // nothing.
                current.Reset(object.GetComponent<Animator>());
                if (!marker) return;
                if (React(marker->value, Tap{{world.x, world.y, 0}, &object}) == Flow::EndFrame) return;
                if (scene->endOnEveryHit) return;
            }
        }
    }
    if (Input::GetMouseButtonUp(0)) isTouching = false;
}

// Runs one row for a marker value. EndFrame leaves at once; StopRow skips the remaining steps and
// the closing sound, but the row's endsFrame still decides the result. A value without a row ends
// the frame.
Flow SceneScript::React(int value, const Tap& tap) {
    const SceneTable* scene = table();
    if (!scene) return Flow::EndFrame;
    auto it = scene->rows.find(value);
    if (it == scene->rows.end()) return Flow::EndFrame;
    const Row& row = it->second;
    // temp is refilled or blanked before the steps, so the word of an earlier tap cannot be
    // repeated. In Seasons scene 01, value 2 loads the summer data.
    if (scene->dialect == Dialect::PerObject) temp = row.data.empty() ? TappingData{} : Get<TappingData>(row.data);
    else if (row.word >= 0) {
        const auto& words = Get<std::vector<std::shared_ptr<platform::Sprite>>>("WordsList");
        if (row.word < static_cast<int>(words.size())) WordPicture(words[static_cast<size_t>(row.word)], tap.point);
    }
    for (const auto& step : row.steps) {
        const Flow flow = step(*this, tap);
        if (flow == Flow::EndFrame) return Flow::EndFrame;
        if (flow == Flow::StopRow) return row.endsFrame ? Flow::EndFrame : Flow::Next;
    }
    // Comes after the steps, so a step that overwrites temp, as PlaySoundAndTextOf does, also
    // changes what is played here.
    if (scene->dialect == Dialect::PerObject && row.soundAndText) PlaySoundAndText(temp, tap.point);
    return row.endsFrame ? Flow::EndFrame : Flow::Next;
}

void SceneScript::PlayAnim() {
    if (current) current->SetTrigger("Play");
}

// Speech, effect and picture are independent, and a missing clip skips only its own sound. Without
// a sprite, the table's pictureWithoutSprite decides whether a picture is still made.
void SceneScript::PlaySoundAndText(const TappingData& data, platform::Vector3 touchPoint) {
    if (data.audioClip) SoundManager::Instance()->PlayTalkingSound(data.audioClip, AudioType::word);
    if (data.sfx) SoundManager::Instance()->PlaySfx(data.sfx, AudioType::word);
    const SceneTable* scene = table();
    if (data.sprite || (scene && scene->pictureWithoutSprite)) WordPicture(data.sprite, touchPoint);
}

void SceneScript::WordPicture(const std::shared_ptr<platform::Sprite>& sprite, platform::Vector3 touchPoint) {
    const SceneTable* scene = table();
    // Word-list scenes keep the template in a named field, the others in shootData.
    const auto& textTemplate = scene && scene->dialect == Dialect::WordList
                                   ? Get<std::shared_ptr<platform::Prefab>>("TextTemplate")
                                   : shootData.TextTemplate;
    if (scene && scene->largeWordPictures) ViRereza::CreateText::New(touchPoint, sprite, textTemplate);
    else CreateText::New(touchPoint, sprite, textTemplate);
}

// The platform prefix selects the call by name rather than the step maker CallMethod further down.
bool SceneScript::Call(const std::string& method) { return platform::CallMethod(*this, method, {}); }

// Each wait counts from the previous step, so waits of 2.6 and 1.0 run the second step at about
// 3.6 s. An empty step is a pure pause, and a result other than Next ends the routine. Taking the
// list by shared pointer keeps it alive across the waits.
platform::Routine SceneScript::RunTimed(std::shared_ptr<const std::vector<Timed>> steps) {
    for (const Timed& t : *steps) {
        if (t.wait > 0) co_yield platform::WaitForSeconds{t.wait};
        if (t.step && t.step(*this, Tap{}) != Flow::Next) co_return;
    }
}

// ---- the vocabulary ----

Step PlayAnim() {
    return [](SceneScript& s, const Tap&) {
        s.PlayAnim();
        return Flow::Next;
    };
}

// The field is looked up when the step runs, not when the table is built. An empty clip is passed
// over and the row continues.
Step SpokenWord(const std::string& clipField) {
    return [clipField](SceneScript& s, const Tap&) {
        if (auto& clip = s.Get<std::shared_ptr<platform::AudioClip>>(clipField))
            SoundManager::Instance()->PlayTalkingSound(clip, AudioType::word);
        return Flow::Next;
    };
}

Step EffectSound(const std::string& clipField) {
    return [clipField](SceneScript& s, const Tap&) {
        if (auto& clip = s.Get<std::shared_ptr<platform::AudioClip>>(clipField))
            SoundManager::Instance()->PlaySfx(clip, AudioType::word);
        return Flow::Next;
    };
}

Step WordPictureOf(const std::string& spriteListField, int index) {
    return [spriteListField, index](SceneScript& s, const Tap& tap) {
        const auto& list = s.Get<std::vector<std::shared_ptr<platform::Sprite>>>(spriteListField);
        // An index outside the list shows no picture and lets the row go on.
        if (index >= 0 && index < static_cast<int>(list.size()))
            s.WordPicture(list[static_cast<size_t>(index)], tap.point);
        return Flow::Next;
    };
}

Step PlaySoundAndTextOf(const std::string& tappingField) {
    return [tappingField](SceneScript& s, const Tap& tap) {
        s.temp = s.Get<TappingData>(tappingField);
        s.PlaySoundAndText(s.temp, tap.point);
        return Flow::Next;
    };
}

Step Trigger(const std::string& trigger, const std::string& animatorField) {
    return [trigger, animatorField](SceneScript& s, const Tap&) {
        Animator* a = s.AnimatorNamed(animatorField);
        // A missing animator stops the row, and with it the closing sound and picture; BoolToggle
        // and LayerWeight carry on instead.
        if (!a) return Flow::StopRow;
        a->SetTrigger(trigger);
        return Flow::Next;
    };
}

Step GuardedTrigger(const std::string& trigger, const std::string& unlessState, const std::string& animatorField,
                    int layer) {
    return [=](SceneScript& s, const Tap&) {
        Animator* a = s.AnimatorNamed(animatorField);
        if (!a) return Flow::StopRow;
        // Skips the trigger while the layer is already in unlessState, so repeated taps do not set
        // it again; the row continues either way.
        if (a->GetCurrentAnimatorStateInfo(layer).name != unlessState) a->SetTrigger(trigger);
        return Flow::Next;
    };
}

Step BoolToggle(const std::string& flagField, const std::string& parameter, const std::string& animatorField) {
    return [=](SceneScript& s, const Tap&) {
        bool& flag = s.Get<bool>(flagField);
        // The flag flips even without an animator, so the stored state still follows the number of
        // runs.
        flag = !flag;
        if (Animator* a = s.AnimatorNamed(animatorField)) a->SetBool(parameter, flag);
        return Flow::Next;
    };
}

Step LayerWeight(int layer, float weight, const std::string& animatorField) {
    return [=](SceneScript& s, const Tap&) {
        if (Animator* a = s.AnimatorNamed(animatorField)) a->SetLayerWeight(layer, weight);
        return Flow::Next;
    };
}

// Goes through Invoke by name, so the method must be registered under exactly this string, as
// PlaySoundDelay is in Seasons scene 01.
Step DelayedCall(const std::string& method, float seconds) {
    return [=](SceneScript& s, const Tap&) {
        s.Invoke(method, seconds);
        return Flow::Next;
    };
}

Step StartNamedRoutine(const std::string& method) {
    return [method](SceneScript& s, const Tap&) {
        // The result of Call is dropped, so the row goes on whatever it reports.
        s.Call(method);
        return Flow::Next;
    };
}

Step StopAllRoutines() {
    return [](SceneScript& s, const Tap&) {
        s.StopAllRoutines();
        return Flow::Next;
    };
}

Step CallMethod(const std::string& method) { return StartNamedRoutine(method); }

Step SpriteSwap(const std::string& rendererField, const std::string& spriteField) {
    return [=](SceneScript& s, const Tap&) {
        auto* renderer = s.Get<Handle<platform::SpriteRenderer>>(rendererField).Get();
        if (!renderer) return Flow::StopRow;
        // The field receives the sprite that was showing, so a second run restores the first
        // picture: A shown with B stored becomes B with A, then A with B again.
        std::swap(renderer->sprite, s.Get<std::shared_ptr<platform::Sprite>>(spriteField));
        return Flow::Next;
    };
}

int RepickSprite(platform::SpriteRenderer& renderer, const std::vector<std::shared_ptr<platform::Sprite>>& sprites,
                 int count, platform::Random& random) {
    // A negative count means the whole list, and a larger one is cut to its size: for five
    // sprites, -1 and 8 both give 5, while 3 limits the draw to the first three.
    const int n = count < 0 ? static_cast<int>(sprites.size()) : std::min(count, static_cast<int>(sprites.size()));
    if (n <= 0) return 0;
    // A list without another sprite than the shown one would draw for ever: give up after a
    // bounded number of draws and leave the picture as it is.
    for (int draws = 1; draws <= kMaxRepickDraws; ++draws) {
        const auto& pick = sprites[static_cast<size_t>(random.Range(0, n))];
        if (pick != renderer.sprite) {
            renderer.sprite = pick;
            return draws;
        }
    }
    // The same number is returned when the last allowed draw succeeds, so it does not by itself
    // tell that the picture stayed unchanged. An empty range returns 0.
    return kMaxRepickDraws;
}

Step RandomRepick(const std::string& rendererField, const std::string& spriteListField, int count) {
    return [=](SceneScript& s, const Tap&) {
        auto* renderer = s.Get<Handle<platform::SpriteRenderer>>(rendererField).Get();
        if (!renderer) return Flow::StopRow;
        RepickSprite(*renderer, s.Get<std::vector<std::shared_ptr<platform::Sprite>>>(spriteListField), count,
                     SceneScript::random());
        return Flow::Next;
    };
}

// A missing object stops the row here and in Hide, so later steps never run without it.
Step Show(const std::string& objectField) {
    return [objectField](SceneScript& s, const Tap&) {
        Object* o = s.ObjectNamed(objectField);
        if (!o) return Flow::StopRow;
        o->SetActive(true);
        return Flow::Next;
    };
}

Step Hide(const std::string& objectField) {
    return [objectField](SceneScript& s, const Tap&) {
        Object* o = s.ObjectNamed(objectField);
        if (!o) return Flow::StopRow;
        o->SetActive(false);
        return Flow::Next;
    };
}

Step Spawn(const std::string& templateField, const std::string& atObjectField) {
    return [=](SceneScript& s, const Tap& tap) {
        const auto& effect = s.Get<std::shared_ptr<platform::Prefab>>(templateField);
        if (!effect) return Flow::StopRow;
        Object* copy = effect->Instantiate(nullptr, true);
        if (!copy) return Flow::StopRow;
        Object* at = atObjectField.empty() ? nullptr : s.ObjectNamed(atObjectField);
        // The tap point is used both when no object is named and when the named one is missing.
        copy->transform().SetPosition(at ? at->transform().position() : tap.point);
        return Flow::Next;
    };
}

// Inside a tapped row this also skips the closing sound and picture, since React returns at once.
Step EndFrame() {
    return [](SceneScript&, const Tap&) { return Flow::EndFrame; };
}

} // namespace Legacy
