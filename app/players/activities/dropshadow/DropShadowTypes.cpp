/*
 * Ties the shadow game's component and data types to name strings in the registry the caller
 * passes in. Registration stores nothing in this code; all of it goes into that registry.
 */
#include "app/players/activities/dropshadow/DropShadowTypes.h"

#include "app/players/activities/DropShadow_LevelIndicatior.h"
#include "app/players/activities/dropshadow/DraggablePiece.h"
#include "app/players/activities/dropshadow/DropShadow_Controller.h"
#include "app/players/activities/dropshadow/DropShadow_GameData.h"
#include "app/players/activities/dropshadow/DropZone.h"

namespace Velmoro::Engine::Contents::Activities::DropShadow {

// The names are plain text that nothing here checks against the classes, so renaming a class
// leaves its string as it was.
void RegisterTypes(platform::TypeRegistry& registry) {
    // The level bar's name stops at Activities, as its class is declared outside the DropShadow
    // namespace.
    registry.Register<DropShadow_LevelIndicatior>("Velmoro::Engine::Contents::Activities::DropShadow_LevelIndicatior");
    // The data types go from the inside out: picture, level, then the whole list.
    registry.Register<DropShadow_GameData_Level_Object>(
        "Velmoro::Engine::Contents::Activities::DropShadow::DropShadow_GameData_Level_Object");
    registry.Register<DropShadow_GameData_Level>(
        "Velmoro::Engine::Contents::Activities::DropShadow::DropShadow_GameData_Level");
    registry.Register<DropShadow_GameData>("Velmoro::Engine::Contents::Activities::DropShadow::DropShadow_GameData");
    registry.Register<DropZone>("Velmoro::Engine::Contents::Activities::DropShadow::DropZone");
    registry.Register<DraggablePiece>("Velmoro::Engine::Contents::Activities::DropShadow::DraggablePiece");
    registry.Register<DropShadow_Controller>(
        "Velmoro::Engine::Contents::Activities::DropShadow::DropShadow_Controller");
}

} // namespace Velmoro::Engine::Contents::Activities::DropShadow
