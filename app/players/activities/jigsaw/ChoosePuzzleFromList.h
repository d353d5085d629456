/*
 * Pairs each ready puzzle object with the picture that goes behind it, and holds the list from
 * which one pair is picked when the component is enabled. Both types name their fields in Describe
 * under the same names as the members.
 */
#pragma once
// Starts one of several ready-made puzzles: a copy of the chosen entry's puzzle (and its picture)
// goes to the game controller.
#include "app/players/activities/jigsaw/GameController.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Types.h"
#include "platform/render/SpriteRenderer.h"

#include <vector>

namespace Velmoro::Engine::Contents::Activities::Jigsaw {

// One choice in the list. Both handles can be empty, so test them before use.
struct PuzzleEntry {
    platform::Handle<platform::Object> puzzle;
    platform::Handle<platform::SpriteRenderer> background;

    static void Describe(platform::TypeBuilder<PuzzleEntry>& t) {
        t.Field("puzzle", &PuzzleEntry::puzzle).Field("background", &PuzzleEntry::background);
    }
};

class ChoosePuzzleFromList : public platform::Component {
public:
    platform::Handle<GameController> gameController;
    // Index into puzzles, counted from 0, so with three entries the valid values are 0 to 2.
    int activePuzzle = 0;
    platform::Vector3 puzzlePosition;
    std::vector<PuzzleEntry> puzzles;

    void OnEnable() override;

    static void Describe(platform::TypeBuilder<ChoosePuzzleFromList>& t) {
        t.Field("gameController", &ChoosePuzzleFromList::gameController)
            .Field("activePuzzle", &ChoosePuzzleFromList::activePuzzle)
            .Field("puzzlePosition", &ChoosePuzzleFromList::puzzlePosition)
            .Field("puzzles", &ChoosePuzzleFromList::puzzles);
    }
};

} // namespace Velmoro::Engine::Contents::Activities::Jigsaw
