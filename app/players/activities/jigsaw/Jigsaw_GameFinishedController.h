#pragma once
// Presents the jigsaw's win, once, the first frame its game controller reports the game finished:
// shows the win object, enables the renderer, hides the outline pieces and raises the event that
// the completion tracker listens to.
#include "app/players/activities/jigsaw/GameController.h"
#include "platform/core/Object.h"
#include "platform/core/Types.h"
#include "platform/render/SpriteRenderer.h"

#include <vector>

namespace Velmoro::Engine::Contents::Activities::Jigsaw {

class Jigsaw_GameFinishedController : public platform::Component {
public:
    platform::Handle<GameController> gc;
    bool gameFinished = false;
    platform::Handle<platform::Object> winGO;
    std::vector<platform::Handle<platform::Object>> disableGO;
    platform::Handle<platform::Renderer> Renderer;
    platform::Event<> OnGameFinished;

    void Awake() override;
    void Update() override;

    static void Describe(platform::TypeBuilder<Jigsaw_GameFinishedController>& t) {
        t.Field("gc", &Jigsaw_GameFinishedController::gc)
            .Field("winGO", &Jigsaw_GameFinishedController::winGO)
            .Field("disableGO", &Jigsaw_GameFinishedController::disableGO)
            .Field("Renderer", &Jigsaw_GameFinishedController::Renderer)
            .Field("OnGameFinished", &Jigsaw_GameFinishedController::OnGameFinished);
    }
};

} // namespace Velmoro::Engine::Contents::Activities::Jigsaw
