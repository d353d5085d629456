#pragma once
// The level progress bar of the shadow-matching game and the jigsaw: its fill's right edge (the
// maximum anchor) moves to the share of levels passed, never below 4 %, over one second.
#include "platform/core/Object.h"
#include "platform/core/Types.h"

namespace Velmoro::Engine::Contents::Activities {

class DropShadow_LevelIndicatior : public platform::Component {
public:
    static constexpr float kMinimumFill = 0.04f;
    static constexpr float kSeconds = 1.0f;

    platform::Handle<platform::Object> FillRectTransform; // the fill's object, a rectangle

    // Moves the bar to current of total.
    void Increment(int current, int total);
    // Where the bar goes for current of total.
    static float FillFor(int current, int total);

    static void Describe(platform::TypeBuilder<DropShadow_LevelIndicatior>& t) {
        t.Field("FillRectTransform", &DropShadow_LevelIndicatior::FillRectTransform);
    }
};

} // namespace Velmoro::Engine::Contents::Activities
