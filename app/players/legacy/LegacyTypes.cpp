/*
 * Enters the older stories' data types, components and scene scripts in the type registry, each
 * under a fixed text name that has to stay the same for whatever looks the type up by it.
 */
#include "app/players/legacy/LegacyTypes.h"

#include "app/players/legacy/Fruits.h"
#include "app/players/legacy/LegacyRuntime.h"
#include "app/players/legacy/NarratedText.h"
#include "app/players/legacy/RazeriDOviz.h"
#include "app/players/legacy/Seasons.h"
#include "app/players/legacy/Zorizaz.h"
#include "platform/ui/ScreenText.h"

namespace app::players::legacy {

using namespace ::Legacy;

void RegisterTypes(platform::TypeRegistry& registry) {
    registry.Register<TappingData>("Legacy::TappingData");
    registry.Register<CurrentShootData>("Legacy::CurrentShootData");
    registry.Register<SoundManager>("Legacy::SoundManager");
    registry.Register<TextFading>("Legacy::TextFading");
    registry.Register<SFX>("Legacy::SFX");
    registry.Register<FruitsStory::NewScript>("Legacy::FruitsStory::NewScript");
    registry.Register<FruitsStory::ChangeShoot>("Legacy::FruitsStory::ChangeShoot");
    registry.Register<FruitsStory::TouchInput>("Legacy::FruitsStory::TouchInput");
    registry.Register<FruitsStory::Fruits>("Legacy::FruitsStory::Fruits");
    // The two namespaced classes share a short name but behave differently, one timed and one
    // polling, so the full names must keep them apart.
    registry.Register<Zorizaz::AutoDestructShuriken>("Legacy::Zorizaz::AutoDestructShuriken");
    registry.Register<ViRereza::AutoDestructShuriken>("Legacy::ViRereza::AutoDestructShuriken");
    // The global class adds no behaviour of its own, yet it needs its own entry because its name
    // differs.
    registry.Register<::AutoDestructShuriken>("AutoDestructShuriken");
    registry.Register<SceneScript>("Legacy::SceneScript");
    registry.Register<SceneMarker>("Legacy::SceneMarker");
    // Scene scripts come from tables, so a scene added to a story's table is registered without a
    // change here.
    for (const auto& scene : Seasons::SceneTables()) RegisterScene(registry, scene);
    registry.Register<Seasons::DragDrop>("Legacy::Seasons::DragDrop");
    for (const auto& scene : RazeriDOviz::SceneTables()) RegisterScene(registry, scene);
    for (const auto& scene : Zorizaz::SceneTables()) RegisterScene(registry, scene);
    registry.Register<Pages>("Legacy::Pages");
    registry.Register<SetPageTextColors>("Legacy::SetPageTextColors");
    registry.Register<TextScript>("Legacy::TextScript");
}

} // namespace app::players::legacy
