/*
 * Goes through the seam, so a test can intercept the change.
 */
#include "app/foundation/startup/DisableSimulateMouseAsTouch.h"

#include "app/foundation/startup/FoundationSeams.h"

void DisableSimulateMouseAsTouch::Start() { FoundationSeams::SimulateMouseWithTouches(false); }
