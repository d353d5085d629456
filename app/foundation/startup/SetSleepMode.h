#pragma once
// Holds the screen awake (or at a set time-out) while its scene is open, and gives back the
// time-out that was in force before.
#include "platform/core/Runtime.h"
#include "platform/core/Types.h"

class SetSleepMode : public platform::Component {
public:
    // Seconds, or platform::Screen::NeverSleep / SystemSetting.
    int Timeout = platform::Screen::NeverSleep;
    int DefaultSleepTimeout = platform::Screen::SystemSetting;

    void Awake() override;
    void OnDestroy() override;

    static void Describe(platform::TypeBuilder<SetSleepMode>& t) { t.Field("Timeout", &SetSleepMode::Timeout); }
};
