#pragma once
// The smaller parts of the planting game: the plant's drop area, the tools, the bucket, the seed,
// the growing tree and the character Zadadod.
#include "app/players/activities/planting/AgricultureActivity_Dragable.h"
#include "platform/core/Types.h"
#include "platform/render/Sprite.h"
#include "platform/ui/EventSystem.h"

#include <memory>
#include <vector>

namespace Velmoro::Engine::Contents::Activities::Planting {

// Under the plant: a piece dropped here has reached its goal. Only a piece that may be dragged
// counts, so a press on a locked piece released over the plant cannot skip the game's order.
class AgricultureActivity_PlantDrop : public platform::Component, public platform::ui::IDropHandler {
public:
    void OnDrop(platform::ui::PointerEventData& e) override;
    static void Describe(platform::TypeBuilder<AgricultureActivity_PlantDrop>&) {}
};

class AgricultureActivity_Tools : public platform::Component {
public:
    platform::Event<> OnReachGoal;
    void ReachedGoal() { OnReachGoal.Invoke(); }
    static void Describe(platform::TypeBuilder<AgricultureActivity_Tools>& t) {
        t.Field("OnReachGoal", &AgricultureActivity_Tools::OnReachGoal)
            .Method("ReachedGoal", &AgricultureActivity_Tools::ReachedGoal);
    }
};

class AgricultureActivity_Bucket : public platform::Component {
public:
    std::shared_ptr<platform::Sprite> WateringSprite;
    // The draggable on the bucket's own object, found on first use.
    AgricultureActivity_Dragable* Dragable();
    static void Describe(platform::TypeBuilder<AgricultureActivity_Bucket>& t) {
        t.Field("WateringSprite", &AgricultureActivity_Bucket::WateringSprite);
    }

private:
    platform::Handle<AgricultureActivity_Dragable> dragable_;
};

class AgricultureActivity_Seed : public platform::Component {
public:
    static constexpr float kSinkSeconds = 2.0f;
    float TargetY = -225;
    // Sinks to TargetY and plays the seed's sound.
    void Animate();
    static void Describe(platform::TypeBuilder<AgricultureActivity_Seed>& t) {
        t.Field("TargetY", &AgricultureActivity_Seed::TargetY).Method("Animate", &AgricultureActivity_Seed::Animate);
    }
};

class AgricultureActivity_Tree : public platform::Component {
public:
    std::vector<std::shared_ptr<platform::Sprite>> Stages;

    void Awake() override;
    // Shows the next stage; false when every stage is already shown.
    bool Evolve();
    bool CanEvolve() const { return currentStage_ < static_cast<int>(Stages.size()); }
    int currentStage() const { return currentStage_; }

    static void Describe(platform::TypeBuilder<AgricultureActivity_Tree>& t) {
        t.Field("Stages", &AgricultureActivity_Tree::Stages);
    }

private:
    int currentStage_ = 0;
};

class AgricultureActivity_Zadadod : public platform::Component {
public:
    std::shared_ptr<platform::Sprite> SmileSprite;
    std::shared_ptr<platform::Sprite> JumpSprite;
    void Smile();
    void Jump();
    static void Describe(platform::TypeBuilder<AgricultureActivity_Zadadod>& t) {
        t.Field("SmileSprite", &AgricultureActivity_Zadadod::SmileSprite)
            .Field("JumpSprite", &AgricultureActivity_Zadadod::JumpSprite);
    }

private:
    void Show(const std::shared_ptr<platform::Sprite>& sprite);
};

} // namespace Velmoro::Engine::Contents::Activities::Planting
