/*
 * Switches SimulateMouseWithTouches off when the component starts; nothing here restores it.
 */
#include "app/foundation/DisableSimulateMouseAsTouch.h"

#include "app/foundation/FoundationSeams.h"

PLATFORM_COMPONENT(DisableSimulateMouseAsTouch)

void DisableSimulateMouseAsTouch::Start() { FoundationSeams::SimulateMouseWithTouches(false); }
