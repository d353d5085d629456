/*
 * Declares the phase machine behind the planting game, with the scene pieces it drives held as
 * handles. The public handlers are entry points for clicks and drops, while the private steps run
 * later from timed routines. CurrentPhase is the state they share, and it decides which handler
 * may act. Describe registers the handles, the phase and the handlers by name, so a renamed member
 * has to be changed there too.
 */
#pragma once
// The planting game's guide: the child plants the seed, drags the tools to the plant, waters it
// with the bucket, taps the sun, and the tree grows one stage per watering and sunshine; after the
// last stage a fruit drops, Zadadod smiles, and a tap on Zadadod shows the final panel. Each step
// is taken only in its phase, so taps and drops out of order change nothing.
#include "app/foundation/actions/DelayedActions.h"
#include "app/players/activities/planting/AgricultureActivity_Dragable.h"
#include "app/players/activities/planting/AgricultureActivity_Pieces.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Routine.h"
#include "platform/core/Types.h"

#include <functional>

namespace Velmoro::Engine::Contents::Activities::Planting {

class AgricultureActivity_Controller : public platform::Component {
public:
    // The numbers do not follow the order of play: Idle is 5, yet it is entered between watering
    // and sun, during the sunshine and before the fruit.
    enum class Phase {
        NotStarted = 0,
        WaitingTools = 1,
        // Entered once after the tools and again after each sunshine that leaves the tree a stage
        // to grow.
        WaitingWater = 2,
        WaitingSun = 3,
        WaitingClickZadadod = 4,
        // A timed step is pending, and that step alone moves the game on; every handler ignores
        // input meanwhile.
        Idle = 5,
        // Final: no handler accepts this phase, and no timed step is left to change it.
        Completed = 6
    };
    // How long the in-place bucket is shown before the draggable one returns and the sun is
    // awaited.
    static constexpr float kBucketBackDelay = 2.0f;
    static constexpr float kSunshineSeconds = 2.0f;
    // Counted from the end of the last sunshine, not from the sun tap; the fruit therefore shows
    // about 2 + 1 = 3 seconds after that tap.
    static constexpr float kFruitDelay = 1.0f;

    // Unlocked for each watering and locked again as soon as its drop is accepted.
    platform::Handle<AgricultureActivity_Dragable> WaterBucket;
    platform::Handle<AgricultureActivity_Seed> Seed;
    // Its CanEvolve answer sets the number of rounds: one watering and one sunshine per stage.
    platform::Handle<AgricultureActivity_Tree> Tree;
    platform::Handle<AgricultureActivity_Dragable> Tools;
    platform::Handle<platform::Object> ToolsInPlace;
    // One of these two stands in for the hidden bucket, chosen by the side it was dropped on;
    // BucketBack hides both, so it need not remember which.
    platform::Handle<platform::Object> BucketInPlace_Left;
    platform::Handle<platform::Object> BucketInPlace_Right;
    platform::Handle<platform::Object> FinalInfo;
    platform::Handle<platform::Object> SunEffectGO;
    platform::Handle<platform::Object> Fruit;
    // Enabled when the fruit drops; its Button is switched off by the first accepted tap.
    platform::Handle<AgricultureActivity_Zadadod> Zadadod;
    platform::Handle<Ver15::FireEventDelay> SunTapHand;
    // Shown again at every watering and hidden once the bucket's drop is accepted.
    platform::Handle<Ver15::FireEventDelay> WaterDragHand;
    Phase CurrentPhase = Phase::NotStarted;

    void Awake() override;

    void OnSeedButtonClick();
    void OnToolsReachGoal();
    void OnWaterBucketReachGoal();
    void OnSunClick();
    void OnClickZadadod();

    static void Describe(platform::TypeBuilder<AgricultureActivity_Controller>& t) {
        t.Field("WaterBucket", &AgricultureActivity_Controller::WaterBucket)
            .Field("Seed", &AgricultureActivity_Controller::Seed)
            .Field("Tree", &AgricultureActivity_Controller::Tree)
            .Field("Tools", &AgricultureActivity_Controller::Tools)
            .Field("ToolsInPlace", &AgricultureActivity_Controller::ToolsInPlace)
            .Field("BucketInPlace_Left", &AgricultureActivity_Controller::BucketInPlace_Left)
            .Field("BucketInPlace_Right", &AgricultureActivity_Controller::BucketInPlace_Right)
            .Field("FinalInfo", &AgricultureActivity_Controller::FinalInfo)
            .Field("SunEffectGO", &AgricultureActivity_Controller::SunEffectGO)
            .Field("Fruit", &AgricultureActivity_Controller::Fruit)
            .Field("Zadadod", &AgricultureActivity_Controller::Zadadod)
            .Field("SunTapHand", &AgricultureActivity_Controller::SunTapHand)
            .Field("WaterDragHand", &AgricultureActivity_Controller::WaterDragHand)
            .Field("CurrentPhase", &AgricultureActivity_Controller::CurrentPhase)
            .Method("OnSeedButtonClick", &AgricultureActivity_Controller::OnSeedButtonClick)
            .Method("OnToolsReachGoal", &AgricultureActivity_Controller::OnToolsReachGoal)
            .Method("OnWaterBucketReachGoal", &AgricultureActivity_Controller::OnWaterBucketReachGoal)
            .Method("OnSunClick", &AgricultureActivity_Controller::OnSunClick)
            .Method("OnClickZadadod", &AgricultureActivity_Controller::OnClickZadadod);
    }

private:
    // These three run only as delayed steps and do not check the phase, so calling one directly
    // would skip the order the handlers keep.
    void BucketBack();
    void SunshineEnd();
    void DropFruit();
    platform::Routine After(float seconds, std::function<void()> step);
};

} // namespace Velmoro::Engine::Contents::Activities::Planting

// The enum is nested in the class, so the names can be registered only after the class is complete
// and outside the namespace. A new phase needs a pair here as well.
PLATFORM_ENUM_NAMES(
    Velmoro::Engine::Contents::Activities::Planting::AgricultureActivity_Controller::Phase,
    {"NotStarted", Velmoro::Engine::Contents::Activities::Planting::AgricultureActivity_Controller::Phase::NotStarted},
    {"WaitingTools",
     Velmoro::Engine::Contents::Activities::Planting::AgricultureActivity_Controller::Phase::WaitingTools},
    {"WaitingWater",
     Velmoro::Engine::Contents::Activities::Planting::AgricultureActivity_Controller::Phase::WaitingWater},
    {"WaitingSun", Velmoro::Engine::Contents::Activities::Planting::AgricultureActivity_Controller::Phase::WaitingSun},
    {"WaitingClickZadadod",
     Velmoro::Engine::Contents::Activities::Planting::AgricultureActivity_Controller::Phase::WaitingClickZadadod},
    {"Idle", Velmoro::Engine::Contents::Activities::Planting::AgricultureActivity_Controller::Phase::Idle},
    {"Completed", Velmoro::Engine::Contents::Activities::Planting::AgricultureActivity_Controller::Phase::Completed})
