#pragma once
// A button that plays an interface sound when clicked.
#include "platform/core/EnumNames.h"
#include "platform/core/Types.h"

class PlaySFX : public platform::Component {
public:
    enum class SFX { Close = 0, Refresh = 1, Save = 2, Eraser = 3, Arrow = 4, Celebration = 5 };
    SFX SFX2Play = SFX::Close;

    // Registers PlaySFXAction on the object's button, when it has one.
    void Start() override;
    // Celebration and Close play their sounds; the other values play nothing.
    void PlaySFXAction();

    static void Describe(platform::TypeBuilder<PlaySFX>& t) {
        t.Field("SFX2Play", &PlaySFX::SFX2Play).Method("PlaySFXAction", &PlaySFX::PlaySFXAction);
    }
};

PLATFORM_ENUM_NAMES(PlaySFX::SFX, {"Close", PlaySFX::SFX::Close}, {"Refresh", PlaySFX::SFX::Refresh},
                    {"Save", PlaySFX::SFX::Save}, {"Eraser", PlaySFX::SFX::Eraser}, {"Arrow", PlaySFX::SFX::Arrow},
                    {"Celebration", PlaySFX::SFX::Celebration})
