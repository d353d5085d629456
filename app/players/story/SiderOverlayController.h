#pragma once
// The side overlay of the story menu: as wide as the story asks, as high as the scene made it.
#include "platform/core/Object.h"
#include "platform/core/Types.h"

namespace Velmoro::Engine::Contents::Story {

class SiderOverlayController : public platform::Component {
public:
    void Init(int width);

    static void Describe(platform::TypeBuilder<SiderOverlayController>& t) {
        t.Method("Init", &SiderOverlayController::Init);
    }
};

} // namespace Velmoro::Engine::Contents::Story
