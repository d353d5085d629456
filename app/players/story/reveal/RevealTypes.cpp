/*
 * Enters six component types in the registry it is given, each under a string equal to its class
 * name; renaming a class does not change the string registered here.
 */
#include "app/players/story/reveal/RevealTypes.h"

#include "app/players/story/reveal/Clipping.h"
#include "app/players/story/reveal/RevealDrivers.h"

namespace app::players::story::reveal {

void RegisterTypes(platform::TypeRegistry& registry) {
    registry.Register<EightClip>("EightClip");
    registry.Register<ZeroClip>("ZeroClip");
    registry.Register<OneClip>("OneClip");
    registry.Register<Splashes>("Splashes");
    registry.Register<Clipping>("Clipping");
    registry.Register<ScrollIntro>("ScrollIntro");
}

} // namespace app::players::story::reveal
