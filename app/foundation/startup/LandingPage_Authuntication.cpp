/*
 * The handlers share one static completion step, so they need no JournayLandingMaster component in
 * the scene and all store the same flag.
 */
#include "app/foundation/startup/LandingPage_Authuntication.h"

#include "app/foundation/startup/JournayLandingMaster.h"

void LandingPage_Authuntication::OnRegister() { JournayLandingMaster::Complete_Logic(); }
void LandingPage_Authuntication::OnLogin() { JournayLandingMaster::Complete_Logic(); }
void LandingPage_Authuntication::OnSocialMediaLogin() { JournayLandingMaster::Complete_Logic(); }
void LandingPage_Authuntication::Skip() { JournayLandingMaster::Complete_Logic(); }
