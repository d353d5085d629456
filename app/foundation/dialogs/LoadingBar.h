#pragma once
// The app-wide busy overlay. It counts nothing: the last Show or Hide wins, so one Hide ends it
// however many Show calls came before.
#include "app/foundation/base/Singleton.h"

class LoadingBar : public Singleton<LoadingBar> {
public:
    // The overlay template has been created under the manager's object.
    bool isInstantiateed = false;
    // The last call was a hide.
    bool isHidden = false;

    static void Show();
    static void Hide();
    // Whether the overlay is on screen now.
    static bool IsShown();

    void Update() override;

    static constexpr const char* TEMPLATE_NAME = "LoadingBar";
};
