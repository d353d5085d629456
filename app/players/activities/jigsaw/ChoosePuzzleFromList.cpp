/*
 * When enabled, puts a copy of the chosen puzzle, and of its background if it has one, into the
 * scene and hands them to the game. The game is disabled during the swap and enabled after it,
 * then this component disables itself, so the work runs once per enabling.
 */
#include "app/players/activities/jigsaw/ChoosePuzzleFromList.h"

#include "app/players/activities/jigsaw/GameController.h"
#include "app/players/activities/jigsaw/PuzzleController.h"
#include "platform/core/Log.h"

namespace Velmoro::Engine::Contents::Activities::Jigsaw {

void ChoosePuzzleFromList::OnEnable() {
    if (!gameController) {
        platform::Log::Warning("There's no GameController assigned to ChoosePuzzle component");
        // Falls back to a game on the same object; if there is none, the method returns and this
        // component stays enabled.
        gameController.Reset(object().GetComponent<GameController>());
    }
    GameController* game = gameController.Get();
    if (!game) return;
    game->SetEnabled(false);
    // An index out of range or an empty entry only logs a warning, and the game is enabled with
    // the puzzle it already had.
    if (activePuzzle >= 0 && activePuzzle < static_cast<int>(puzzles.size()) && puzzles[activePuzzle].puzzle) {
        const PuzzleEntry& entry = puzzles[activePuzzle];
        platform::Object* copy = platform::Object::Instantiate(*entry.puzzle);
        copy->transform().SetPosition(puzzlePosition);
        copy->transform().SetLocalEulerAngles({});
        copy->SetActive(true);
        game->puzzle.Reset(copy->GetComponent<PuzzleController>());
        if (entry.background) {
            platform::Object* picture = platform::Object::Instantiate(entry.background->object());
            picture->transform().SetPosition({});
            picture->SetActive(true);
            game->background.Reset(picture->GetComponent<platform::SpriteRenderer>());
        }
    } else {
        platform::Log::Warning("Saved puzzle number ifs out of Puzzles list in ChoosePuzzle component");
    }
    game->SetEnabled(true);
    SetEnabled(false);
}

} // namespace Velmoro::Engine::Contents::Activities::Jigsaw
