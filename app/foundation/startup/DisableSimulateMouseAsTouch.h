#pragma once
// Stops touches from also being reported as mouse input, for the rest of the run.
#include "platform/core/Types.h"

class DisableSimulateMouseAsTouch : public platform::Component {
public:
    void Start() override;
};
