#pragma once
// An unmarked button: the tenth click since it was last enabled switches debug mode (the stored
// int "debugmode", outside the profile prefix) and starts the app over at the splash, so the
// catalogue is read again from the files of the new mode. Further clicks do nothing until the
// button is enabled again.
#include "platform/core/Types.h"

class DebugModeSecretButton : public platform::Component {
public:
    static constexpr const char* DEBUG_MODE_KEY = "debugmode";
    static constexpr int CLICKS_TO_SWITCH = 10;

    int counter = 0;

    void Awake() override;
    void OnEnable() override { counter = 0; }
    void OnClick();

    static void Describe(platform::TypeBuilder<DebugModeSecretButton>& type) {
        type.Field("counter", &DebugModeSecretButton::counter).Method("OnClick", &DebugModeSecretButton::OnClick);
    }
};
