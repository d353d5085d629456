/*
 * Builds the story's six scene tables once and moves a picture the child drags. The tables hold
 * field names, not pointers: a row names its data and a timed step names its animator, and the tap
 * engine looks them up when they run. DragDrop remembers sorting orders in Start, raises them on
 * press, follows the pointer while dragging_ is set, and on release restores them and starts
 * FlyHome. Start must run before the first press, because release writes the remembered orders
 * back.
 */
#include "app/players/legacy/Seasons.h"

#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

#include <algorithm>
#include <cstdio>

namespace Legacy::Seasons {

namespace {

const char* const kSeasons[] = {"spring", "winter", "summer", "autumn"};

// nn holds two digits and the terminator, so number must stay within 0 to 99; 1 gives the enum
// name shoot_01.
std::shared_ptr<SceneTable> Scene(int number, std::vector<std::string> values) {
    auto t = std::make_shared<SceneTable>();
    char nn[3];
    std::snprintf(nn, sizeof nn, "%02d", number);
    t->script = std::string("Legacy.Seasons.Seasons_Scenc_") + nn;
    t->marker = std::string("Legacy.Seasons.Seasons_Obj_Scenc_") + nn;
    t->enumName = std::string("shoot_") + nn;
    t->values = std::move(values);
    t->dialect = Dialect::PerObject;
    return t;
}

// Rows and timed steps look fields up by these names: spring yields springAnimator for Trigger and
// spring for Row::data, so both sides must be renamed together.
void AddSeasonData(SceneTable& t) {
    for (const char* season : kSeasons) {
        t.fields.push_back({std::string(season) + "Animator", FieldKind::Animator});
        t.fields.push_back({season, FieldKind::Tapping});
    }
}

std::vector<std::shared_ptr<const SceneTable>> Build() {
    std::vector<std::shared_ptr<const SceneTable>> out;

    // Scene 01: a tap on a season plays its animation, says its word and floats its picture;
    // 2.6 s after the page object first starts the seasons open one after another.
    auto s01 = Scene(1, {"spring", "winter", "summer", "autumn"});
    AddSeasonData(*s01);
    for (const char* season : kSeasons) s01->rows[s01->Value(season)] = Row{.data = season, .steps = {PlayAnim()}};
    s01->onStart = {DelayedCall("PlaySoundDelay", 0)};
    s01->methods.push_back({.name = "PlaySoundDelay", .call = [](SceneScript& s) { s.Call("bubbles"); }});
    // Waits add up, so the triggers come about 2.6, 3.6, 4.6 and 5.6 s after bubbles starts. A
    // missing animator makes Trigger end the routine, and the later seasons then stay unopened.
    s01->methods.push_back({.name = "bubbles",
                            .routine = {{2.6f, Trigger("Play", "springAnimator")},
                                        {1.0f, Trigger("Play", "summerAnimator")},
                                        {1.0f, Trigger("Play", "autumnAnimator")},
                                        {1.0f, Trigger("Play", "winterAnimator")}}});
    out.push_back(s01);

    // Scenes 02 to 06 carry data and the two operations but poll no presses; their markers'
    // values are stored on the page templates only.
    const std::vector<std::vector<std::string>> enums = {
        {"Wall", "Color", "Paper", "Alphabet", "Numbers", "Apple", "Salta3on", "Dragon", "IceCream", "NumberOne",
         "Mask", "Mask2"},
        {"Apple", "Info", "Else"},
        {"Wall", "Info", "Color", "Papers", "Alphabet", "Numbers", "Apples", "Salt3oon", "Dragon", "Icecream",
         "MrForget", "Eraser", "Hat", "Glass"},
        {"MrAngry", "Papers", "Eraser", "MrForget", "Hat", "Mobile"},
        {"Carrot", "Bus", "Sandwish", "Worm", "row1", "row2", "row3"},
    };
    for (int n = 2; n <= 6; ++n) {
        auto s = Scene(n, enums[static_cast<size_t>(n - 2)]);
        // With polls off, Update returns before both the everyFrame steps and the press test.
        s->polls = false;
        if (n % 2 == 0) AddSeasonData(*s);
        out.push_back(s);
    }
    return out;
}

} // namespace

const std::vector<std::shared_ptr<const SceneTable>>& SceneTables() {
    static const std::vector<std::shared_ptr<const SceneTable>> tables = Build();
    return tables;
}

// ---- the drag-and-drop piece ----

void DragDrop::Start() {
    // Slot 0 must exist for a piece with its own renderer, even when a shorter list was loaded.
    if (renderLayer.size() < 5) renderLayer.resize(5, 0);
    if (auto* own = object().GetComponent<platform::SpriteRenderer>()) {
        renderLayer[0] = own->sortingOrder;
        return;
    }
    a.clear();
    for (auto* r : object().GetComponentsInChildren<platform::SpriteRenderer>(true)) a.emplace_back(r);
    // Every collected renderer keeps its own remembered order, however many the piece has.
    if (renderLayer.size() < a.size()) renderLayer.resize(a.size(), 0);
    for (size_t i = 0; i < a.size(); ++i) renderLayer[i] = a[i]->sortingOrder;
}

platform::Vector3 DragDrop::PointerAtDepth10() const {
    platform::Camera* camera = platform::Camera::main();
    // Without a main camera the piece's own position stands in, so a press gives a zero offset and
    // the drag does not move it.
    if (!camera) return transform().position();
    const platform::Vector2 p = platform::Input::mousePosition();
    return camera->ScreenToWorldPoint({p.x, p.y, 10});
}

void DragDrop::OnColliderPointerDown(const platform::ColliderPointerEvent&) {
    // A flight still running would keep writing the position and pull the piece away from the
    // pointer.
    if (flight_.IsRunning()) StopRoutine(flight_);
    dragging_ = true;
    transform().SetLocalScale({1.2f, 1.2f, 1.2f});
    if (auto* own = object().GetComponent<platform::SpriteRenderer>()) own->sortingOrder = 50;
    else
        for (size_t i = 0; i < a.size(); ++i)
            if (a[i]) a[i]->sortingOrder = 50 + static_cast<int>(i);
    // Keeps the grabbed spot under the pointer: a piece at x 3 pressed at x 2.5 gives 0.5, so a
    // pointer at x 4 puts the piece at 4.5.
    offset = transform().position() - PointerAtDepth10();
    if (clip) SoundManager::Instance()->PlayTalkingSound(clip, AudioType::word);
}

void DragDrop::OnColliderPointerDrag(const platform::ColliderPointerEvent&) {
    if (dragging_) transform().SetPosition(PointerAtDepth10() + offset);
}

void DragDrop::OnColliderPointerUp(const platform::ColliderPointerEvent&) {
    dragging_ = false;
    if (auto* own = object().GetComponent<platform::SpriteRenderer>()) own->sortingOrder = renderLayer[0];
    else
        for (size_t i = 0; i < a.size() && i < renderLayer.size(); ++i)
            if (a[i]) a[i]->sortingOrder = renderLayer[i];
    transform().SetLocalScale({1, 1, 1});
    // A piece without a target stays where it was dropped.
    if (!targetPostion) return;
    const platform::Vector3 target = targetPostion->transform().position();
    const platform::Vector3 here = transform().position();
    if (here.x == target.x && here.y == target.y && here.z == target.z) return;
    flight_ = StartRoutine(FlyHome(here, {target.x, target.y, target.z - 0.2f}));
}

// Moves in a straight line over half a second of frame time: frames of 0.25 s give progress 0.5,
// then 1. The position is set before the end test, so the last step is applied too.
platform::Routine DragDrop::FlyHome(platform::Vector3 from, platform::Vector3 to) {
    float progress = 0;
    while (true) {
        // However large the frame step, the blend stops at the end.
        progress = std::min(1.0f, progress + platform::Time::deltaTime() / 0.5f);
        transform().SetPosition(from + (to - from) * progress);
        if (progress >= 1) co_return;
        co_yield nullptr;
    }
}

} // namespace Legacy::Seasons
