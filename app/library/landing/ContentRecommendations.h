#pragma once
// Opens the end-of-content recommendations once per scene: at once, or after a wait without a
// touch (each touch starts the wait again). The content scenes call Load and LoadIfIdle.
#include "platform/core/Object.h"
#include "platform/core/Types.h"

namespace Velmoro::Engine {

class ContentRecommendations : public platform::Component {
public:
    float TimeToWait = 5;

    void Start() override;
    void Update() override;
    void Load();
    void LoadIfIdle();

    static void Describe(platform::TypeBuilder<ContentRecommendations>& t) {
        t.Field("TimeToWait", &ContentRecommendations::TimeToWait)
            .Method("Load", &ContentRecommendations::Load)
            .Method("LoadIfIdle", &ContentRecommendations::LoadIfIdle);
    }

private:
    bool waitToLoad = false;
    float waitTimer = 0;
    bool isLoading = false;
};

} // namespace Velmoro::Engine
