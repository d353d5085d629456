/*
 * Moves the planting game from phase to phase. Each public handler returns unless CurrentPhase is
 * one it accepts, then changes the scene and sets the next phase. Steps that need a pause go
 * through After, with the phase at Idle until the delayed step sets a new one. Watering and
 * sunshine repeat for as long as the tree can evolve, and then the fruit and the final tap follow.
 * The helpers skip handles that are empty, so a scene lacking a piece still advances.
 */
#include "app/players/activities/planting/AgricultureActivity_Controller.h"

#include "platform/ui/Widgets.h"

namespace Velmoro::Engine::Contents::Activities::Planting {
namespace {

using Phase = AgricultureActivity_Controller::Phase;

void Show(const platform::Handle<platform::Object>& object, bool on) {
    if (platform::Object* o = object.Get()) o->SetActive(on);
}

void SetDraggable(const platform::Handle<AgricultureActivity_Dragable>& piece, bool on) {
    if (AgricultureActivity_Dragable* p = piece.Get()) p->SetIsEnabled(on);
}

// A hint hand shows itself and plays its hint after its own delay.
void RunHint(const platform::Handle<Ver15::FireEventDelay>& hand) {
    Ver15::FireEventDelay* h = hand.Get();
    if (!h) return;
    h->object().SetActive(true);
    h->Fire();
}

void HideHint(const platform::Handle<Ver15::FireEventDelay>& hand) {
    if (Ver15::FireEventDelay* h = hand.Get()) h->object().SetActive(false);
}

} // namespace

void AgricultureActivity_Controller::Awake() {
    // Both pieces start locked; each is unlocked only when its phase begins.
    SetDraggable(WaterBucket, false);
    SetDraggable(Tools, false);
}

// The step is taken by value so that it lives in the coroutine's frame; the caller has long
// returned when it runs.
platform::Routine AgricultureActivity_Controller::After(float seconds, std::function<void()> step) {
    co_yield platform::WaitForSeconds{seconds};
    step();
}

void AgricultureActivity_Controller::OnSeedButtonClick() {
    // Planting again only while the tools are awaited: once they are in place the seed is under
    // the ground, and going back would leave the bucket's drop with no phase to take it.
    if (CurrentPhase != Phase::NotStarted && CurrentPhase != Phase::WaitingTools) return;
    CurrentPhase = Phase::WaitingTools;
    if (AgricultureActivity_Seed* seed = Seed.Get()) seed->Animate();
    SetDraggable(Tools, true);
}

void AgricultureActivity_Controller::OnToolsReachGoal() {
    if (CurrentPhase != Phase::WaitingTools) return;
    SetDraggable(Tools, false);
    // The phase changes along with the lock, so a second report of the same drop is turned away by
    // the check above.
    CurrentPhase = Phase::WaitingWater;
    Show(ToolsInPlace, true);
    if (AgricultureActivity_Dragable* tools = Tools.Get()) tools->object().SetActive(false);
    if (AgricultureActivity_Seed* seed = Seed.Get()) seed->object().SetActive(false);
    SetDraggable(WaterBucket, true);
    RunHint(WaterDragHand);
}

void AgricultureActivity_Controller::OnWaterBucketReachGoal() {
    if (CurrentPhase != Phase::WaitingWater) return;
    if (AgricultureActivity_Dragable* bucket = WaterBucket.Get()) {
        const platform::RectTransform* rt = bucket->object().rectTransform();
        // Read while the bucket still lies where it was dropped, since BucketBack later resets its
        // position. An x of 0 counts as left.
        const float x = rt ? rt->anchoredPosition.x : bucket->transform().localPosition().x;
        Show(x > 0 ? BucketInPlace_Right : BucketInPlace_Left, true);
        bucket->object().SetActive(false);
    }
    StartRoutine(After(kBucketBackDelay, [this] { BucketBack(); }));
    // Idle matches no handler, so neither a drop nor a sun tap is accepted until BucketBack runs.
    CurrentPhase = Phase::Idle;
    SetDraggable(WaterBucket, false);
    HideHint(WaterDragHand);
}

void AgricultureActivity_Controller::BucketBack() {
    if (AgricultureActivity_Dragable* bucket = WaterBucket.Get()) {
        bucket->object().SetActive(true);
        // Reset also turns the return to the starting place back on, which the drop on the plant
        // had switched off; the next round relies on it. The bucket stays locked until SunshineEnd
        // unlocks it.
        bucket->Reset();
    }
    Show(BucketInPlace_Left, false);
    Show(BucketInPlace_Right, false);
    CurrentPhase = Phase::WaitingSun;
    RunHint(SunTapHand);
}

void AgricultureActivity_Controller::OnSunClick() {
    if (CurrentPhase != Phase::WaitingSun) return;
    Show(SunEffectGO, true);
    StartRoutine(After(kSunshineSeconds, [this] { SunshineEnd(); }));
    CurrentPhase = Phase::Idle;
    HideHint(SunTapHand);
}

void AgricultureActivity_Controller::SunshineEnd() {
    Show(SunEffectGO, false);
    AgricultureActivity_Tree* tree = Tree.Get();
    if (tree) tree->Evolve();
    // Asked after Evolve, so it tells whether a further stage remains. With two stages, the first
    // sunshine leaves 1 < 2 and asks for water again; the second leaves 2 < 2, which is false, and
    // leads to the fruit. Without a tree the fruit follows the first sunshine.
    if (tree && tree->CanEvolve()) {
        SetDraggable(WaterBucket, true);
        CurrentPhase = Phase::WaitingWater;
        RunHint(WaterDragHand);
        return;
    }
    CurrentPhase = Phase::Idle;
    StartRoutine(After(kFruitDelay, [this] { DropFruit(); }));
}

void AgricultureActivity_Controller::DropFruit() {
    Show(Fruit, true);
    if (AgricultureActivity_Zadadod* character = Zadadod.Get()) {
        character->SetEnabled(true);
        character->Smile();
    }
    CurrentPhase = Phase::WaitingClickZadadod;
}

void AgricultureActivity_Controller::OnClickZadadod() {
    if (CurrentPhase != Phase::WaitingClickZadadod) return;
    if (AgricultureActivity_Zadadod* character = Zadadod.Get()) {
        if (auto* button = character->GetComponent<platform::ui::Button>()) button->SetEnabled(false);
        character->Jump();
    }
    CurrentPhase = Phase::Completed;
    Show(FinalInfo, true);
}

} // namespace Velmoro::Engine::Contents::Activities::Planting
