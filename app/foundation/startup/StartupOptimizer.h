#pragma once
// Trims memory when its scene opens and makes sure the local store knows its folder.
#include "platform/core/Types.h"

class StartupOptimizer : public platform::Component {
public:
    void Awake() override;
};
