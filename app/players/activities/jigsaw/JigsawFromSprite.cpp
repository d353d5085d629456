/*
 * Turns one texture into a running jigsaw: the texture becomes the displayed sprite and the
 * generator's image, and the resulting puzzle is handed to the game controller. The order is
 * binding. The puzzle is tuned before Init, because Init scatters the pieces using those values,
 * and the camera is fitted after Init, because only then do the pieces have their targets.
 */
#include "app/players/activities/jigsaw/JigsawFromSprite.h"

#include "app/players/activities/jigsaw/CameraController.h"
#include "app/players/activities/jigsaw/GameController.h"
#include "app/players/activities/jigsaw/PuzzleController.h"
#include "app/players/activities/jigsaw/PuzzleGenerator_Runtime.h"
#include "platform/core/Log.h"
#include "platform/render/Sprite.h"

namespace Velmoro::Engine::Contents::Activities::Jigsaw {

void JigsawFromSprite::StartActivity() {
    if (renderer && BackgroundTexture)
        renderer->sprite = platform::Sprite::Create(BackgroundTexture,
                                                    platform::Rect(0, 0, static_cast<float>(BackgroundTexture->width()),
                                                                   static_cast<float>(BackgroundTexture->height())),
                                                    {0.5f, 0.5f});
    PuzzleGenerator_Runtime* generator = platform::FindObjectOfType<PuzzleGenerator_Runtime>();
    PuzzleController* puzzle = nullptr;
    // Without a generator the puzzle stays null, and Init then falls back to a PuzzleController on
    // the game's own object.
    if (generator) {
        generator->image = BackgroundTexture;
        puzzle = generator->CreatePuzzle();
    }
    if (puzzle) {
        puzzle->rotationSpeed = 0;
        puzzle->allowedDistance = 1;
        puzzle->dragTiltSpeed = 0;
        // An x distance of 0 leaves the random spread no width, so each side becomes one straight
        // column. DecomposePuzzle does not use the y value.
        puzzle->decomposeDistance = {0, 10};
        puzzle->decomposeOffset = {2, 0};
    }
    GameController* game = platform::FindObjectOfType<GameController>();
    if (!game) return;
    game->puzzle.Reset(puzzle);
    game->LevelIndicatior = LevelIndicatior;
    game->Init();
    // The picture and its scattered pieces, all in view from the start; zoom in to about three
    // pieces high, never out beyond the whole.
    if (puzzle && game->puzzle.Get() == puzzle && game->gameCamera)
        if (auto* camera = game->gameCamera->object().GetComponent<CameraController>())
            camera->FitTo(puzzle->PlayArea(), puzzle->maxPieceSize.y * 1.5f);
}

} // namespace Velmoro::Engine::Contents::Activities::Jigsaw
