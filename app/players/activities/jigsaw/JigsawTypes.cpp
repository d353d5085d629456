/*
 * Enters the jigsaw's types in the type registry, each under its full name including the
 * namespace. Components and plain records go through the same call.
 */
#include "app/players/activities/jigsaw/JigsawTypes.h"

#include "app/players/activities/jigsaw/CameraController.h"
#include "app/players/activities/jigsaw/ChoosePuzzleFromList.h"
#include "app/players/activities/jigsaw/GameController.h"
#include "app/players/activities/jigsaw/JigsawFromSprite.h"
#include "app/players/activities/jigsaw/JigsawFromTemplate.h"
#include "app/players/activities/jigsaw/Jigsaw_GameData.h"
#include "app/players/activities/jigsaw/Jigsaw_GameFinishedController.h"
#include "app/players/activities/jigsaw/PuzzleController.h"
#include "app/players/activities/jigsaw/PuzzleGenerator_Runtime.h"
#include "app/players/activities/jigsaw/SimpleDialog.h"

namespace Velmoro::Engine::Contents::Activities::Jigsaw {

// The names are written out by hand, so renaming a class or moving its namespace does not change
// the string. Keep the two in step deliberately, and give a new jigsaw type its own line here.
void RegisterTypes(platform::TypeRegistry& registry) {
    // A plain record with two integers, not a component.
    registry.Register<Jigsaw_GameData>("Velmoro::Engine::Contents::Activities::Jigsaw::Jigsaw_GameData");
    registry.Register<PuzzleGenerator_Runtime>(
        "Velmoro::Engine::Contents::Activities::Jigsaw::PuzzleGenerator_Runtime");
    registry.Register<PuzzleController>("Velmoro::Engine::Contents::Activities::Jigsaw::PuzzleController");
    registry.Register<GameController>("Velmoro::Engine::Contents::Activities::Jigsaw::GameController");
    registry.Register<Jigsaw_GameFinishedController>(
        "Velmoro::Engine::Contents::Activities::Jigsaw::Jigsaw_GameFinishedController");
    registry.Register<JigsawFromSprite>("Velmoro::Engine::Contents::Activities::Jigsaw::JigsawFromSprite");
    registry.Register<JigsawFromTemplate>("Velmoro::Engine::Contents::Activities::Jigsaw::JigsawFromTemplate");
    registry.Register<CameraController>("Velmoro::Engine::Contents::Activities::Jigsaw::CameraController");
    // The element type of the list in ChoosePuzzleFromList, registered just ahead of the component
    // that holds it.
    registry.Register<PuzzleEntry>("Velmoro::Engine::Contents::Activities::Jigsaw::PuzzleEntry");
    registry.Register<ChoosePuzzleFromList>("Velmoro::Engine::Contents::Activities::Jigsaw::ChoosePuzzleFromList");
    registry.Register<DialogMessage>("Velmoro::Engine::Contents::Activities::Jigsaw::DialogMessage");
    registry.Register<SimpleDialog>("Velmoro::Engine::Contents::Activities::Jigsaw::SimpleDialog");
}

} // namespace Velmoro::Engine::Contents::Activities::Jigsaw
