#include "app/players/activities/jigsaw/Jigsaw_GameFinishedController.h"

#include "app/players/activities/jigsaw/GameController.h"

namespace Velmoro::Engine::Contents::Activities::Jigsaw {

void Jigsaw_GameFinishedController::Awake() {
    if (!gc) gc.Reset(object().GetComponent<GameController>());
}

void Jigsaw_GameFinishedController::Update() {
    // A game lost to the timer is finished too, but it is no win and no completion.
    if (gameFinished || !gc || !gc->gameFinished || !gc->IsWon()) return;
    gameFinished = true;
    if (winGO) winGO->SetActive(true);
    if (Renderer) Renderer->SetEnabled(true);
    for (auto& o : disableGO)
        if (o) o->SetActive(false);
    OnGameFinished.Invoke();
}

} // namespace Velmoro::Engine::Contents::Activities::Jigsaw
