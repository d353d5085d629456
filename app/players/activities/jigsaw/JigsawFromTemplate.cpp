/*
 * Puts the ready picture on the renderer, places a copy of the template puzzle in the game
 * controller and starts it. The copy must be assigned before Init, which starts whatever puzzle it
 * finds.
 */
#include "app/players/activities/jigsaw/JigsawFromTemplate.h"

#include "app/players/activities/jigsaw/GameController.h"
#include "app/players/activities/jigsaw/PuzzleController.h"

namespace Velmoro::Engine::Contents::Activities::Jigsaw {

void JigsawFromTemplate::StartActivity() {
    if (renderer) renderer->sprite = Background;
    GameController* game = platform::FindObjectOfType<GameController>();
    if (!game) return;
    // Without a template the game keeps the puzzle it already has.
    if (Template) {
        platform::Object* copy = platform::Object::Instantiate(*Template);
        // The copy is switched on explicitly, so the template itself can be kept inactive in the
        // scene.
        copy->SetActive(true);
        game->puzzle.Reset(copy->GetComponent<PuzzleController>());
    }
    game->Init();
}

} // namespace Velmoro::Engine::Contents::Activities::Jigsaw
