#pragma once
// Gives the interface image on its object a rounded-rectangle picture of the element's own size
// on screen, with an optional rim, drawn here in code: corners stay round and crisp at any size
// (a stretched fixed picture would squash them).
#include "platform/core/Types.h"

#include <memory>

namespace platform {
class Sprite;
}

class RoundedPanel : public platform::Component {
public:
    float radius = 48; // interface units; at least half the shorter side makes a pill or disc
    float outline = 0; // rim width, interface units
    platform::Color fillColor = platform::Color::White();
    platform::Color outlineColor = platform::Color::White();

    void Awake() override;
    void LateUpdate() override;

    // The picture for a size in pixels (also used by tests and tools).
    static std::shared_ptr<platform::Sprite> MakeSprite(int width, int height, float radius, float outline,
                                                        platform::Color fill, platform::Color rim);

    static void Describe(platform::TypeBuilder<RoundedPanel>& t) {
        t.Field("radius", &RoundedPanel::radius)
            .Field("outline", &RoundedPanel::outline)
            .Field("fillColor", &RoundedPanel::fillColor)
            .Field("outlineColor", &RoundedPanel::outlineColor);
    }

private:
    void Refresh();
    int builtW_ = 0, builtH_ = 0;
};
