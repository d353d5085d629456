#pragma once
// The back key on a main screen: quits the app unless one of the screen's back buttons is showing
// (that button answers the key then).
#include "platform/core/Types.h"

#include <vector>

class AndroidQuitAppMaster : public platform::Component {
public:
    std::vector<platform::Handle<platform::Object>> BackBtnsGO;

    void Update() override;

    static void Describe(platform::TypeBuilder<AndroidQuitAppMaster>& t) {
        t.Field("BackBtnsGO", &AndroidQuitAppMaster::BackBtnsGO);
    }
};
