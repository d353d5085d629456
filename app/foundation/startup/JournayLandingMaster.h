#pragma once
// The end of the first-run journey: remembers it is done and opens the home scene.
#include "platform/core/Types.h"

#include <string>

class JournayLandingMaster : public platform::Component {
public:
    static inline const std::string NOT_FIRST_TIME_USE_KEY = "not_first_time_use_2";

    void Complete();
    static void Complete_Logic();

    static void Describe(platform::TypeBuilder<JournayLandingMaster>& t) {
        t.Method("Complete", &JournayLandingMaster::Complete);
    }
};
