#pragma once
// The level progress bar shared by the shadow-matching game and the jigsaw: its fill's right edge
// glides to the share of levels (or pieces) done, never below 4 % so an empty bar still shows.
#include "platform/core/Object.h"
#include "platform/core/Types.h"

namespace Velmoro::Engine::Contents::Activities::DropShadow {

class DropShadow_LevelIndicatior : public platform::Component {
public:
    platform::Handle<platform::Object> FillRectTransform;

    // Moves the bar to `current` of `total` over one second.
    void Increment(int current, int total);
    void Update() override;
    // Where the fill's right edge is heading (a fraction of the bar).
    float Target() const { return to; }

    static void Describe(platform::TypeBuilder<DropShadow_LevelIndicatior>& t) {
        t.Field("FillRectTransform", &DropShadow_LevelIndicatior::FillRectTransform);
    }

private:
    float from = 0.04f, to = 0.04f, elapsed = 1;
};

} // namespace Velmoro::Engine::Contents::Activities::DropShadow
