/*
 * Awake has to read the old time-out before setting its own, because OnDestroy restores it.
 */
#include "app/foundation/startup/SetSleepMode.h"

void SetSleepMode::Awake() {
    DefaultSleepTimeout = platform::Screen::sleepTimeout();
    platform::Screen::SetSleepTimeout(Timeout);
}

void SetSleepMode::OnDestroy() { platform::Screen::SetSleepTimeout(DefaultSleepTimeout); }
