#pragma once
// The "ContentLoader" scene's one component: starts the current content again (the restart of the
// recommendations dialog).
#include "platform/core/Object.h"
#include "platform/core/Types.h"

namespace Velmoro::Engine::Contents {

class ContentLoaderMaster : public platform::Component {
public:
    void Start() override;

    static void Describe(platform::TypeBuilder<ContentLoaderMaster>&) {}
};

} // namespace Velmoro::Engine::Contents
