#pragma once
// Keeps its object only on the platforms listed.
#include "platform/core/Types.h"

#include <string>
#include <vector>

class OSBased : public platform::Component {
public:
    // Platform names ("Android", "iOS"); an empty list keeps the object everywhere.
    std::vector<std::string> ActiveOnOS;

    void Awake() override;

    static void Describe(platform::TypeBuilder<OSBased>& t) { t.Field("ActiveOnOS", &OSBased::ActiveOnOS); }
};
