/*
 * Turns the setting off through the seam when the component starts.
 */
#include "app/foundation/startup/DisableSimulateMouseAsTouch.h"

#include "app/foundation/startup/FoundationSeams.h"

PLATFORM_COMPONENT(DisableSimulateMouseAsTouch)

void DisableSimulateMouseAsTouch::Start() { FoundationSeams::SimulateMouseWithTouches(false); }
