/*
 * Enters the eight types of the planting game in the type registry, each under a text name that
 * spells out its full C++ name. RegisterTypes only passes each pair on to the registry it is given
 * and keeps no state of its own.
 */
#include "app/players/activities/planting/PlantingTypes.h"

#include "app/players/activities/planting/AgricultureActivity_Controller.h"
#include "app/players/activities/planting/AgricultureActivity_Dragable.h"
#include "app/players/activities/planting/AgricultureActivity_Pieces.h"

namespace Velmoro::Engine::Contents::Activities::Planting {

// A new type of this game needs its own entry here before the registry can know it by name.
void RegisterTypes(platform::TypeRegistry& registry) {
    // The name is a plain string that the compiler does not compare with the type, so renaming a
    // class or its namespace means changing both by hand.
    registry.Register<AgricultureActivity_Dragable>(
        "Velmoro::Engine::Contents::Activities::Planting::AgricultureActivity_Dragable");
    registry.Register<AgricultureActivity_PlantDrop>(
        "Velmoro::Engine::Contents::Activities::Planting::AgricultureActivity_PlantDrop");
    registry.Register<AgricultureActivity_Tools>(
        "Velmoro::Engine::Contents::Activities::Planting::AgricultureActivity_Tools");
    registry.Register<AgricultureActivity_Bucket>(
        "Velmoro::Engine::Contents::Activities::Planting::AgricultureActivity_Bucket");
    registry.Register<AgricultureActivity_Seed>(
        "Velmoro::Engine::Contents::Activities::Planting::AgricultureActivity_Seed");
    registry.Register<AgricultureActivity_Tree>(
        "Velmoro::Engine::Contents::Activities::Planting::AgricultureActivity_Tree");
    registry.Register<AgricultureActivity_Zadadod>(
        "Velmoro::Engine::Contents::Activities::Planting::AgricultureActivity_Zadadod");
    registry.Register<AgricultureActivity_Controller>(
        "Velmoro::Engine::Contents::Activities::Planting::AgricultureActivity_Controller");
}

} // namespace Velmoro::Engine::Contents::Activities::Planting
