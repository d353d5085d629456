#pragma once
// Where the foundation meets what is plugged in from outside it: the landing page's current content,
// a hook the composition root fills; and test seams for the busy overlay and pointer input, each
// unset making the real call noted beside it. Read on the main thread.
#include "app/model/Content.h"
#include "platform/input/Input.h"

#include <functional>

struct FoundationSeams {
    // Test seams. LoadingBar.Show / LoadingBar.Hide. Unset: the app's busy overlay.
    std::function<void()> ShowLoadingBar;
    std::function<void()> HideLoadingBar;
    // Test seams. Touches on the screen now. Unset: the engine's input.
    std::function<int()> TouchCount;
    // The primary mouse button went down in this frame. Unset: the engine's input.
    std::function<bool()> PrimaryMouseDown;
    // Whether touches are also reported as mouse input. Unset: the engine's input.
    std::function<void(bool)> SetSimulateMouseWithTouches;
    // Hook. LandingPageMaster.content: the app-wide current content. Unset: nowhere to keep it.
    std::function<void(Velmoro::Engine::Ver_2::ContentPtr)> SetCurrentContent;

    static FoundationSeams& Current() {
        static FoundationSeams seams;
        return seams;
    }
    static void Reset() { Current() = FoundationSeams{}; }

    static void LoadingBarShow();
    static void LoadingBarHide();
    static bool AnyPointerPressed() {
        const FoundationSeams& s = Current();
        const int touches = s.TouchCount ? s.TouchCount() : platform::Input::touchCount();
        return touches > 0 || (s.PrimaryMouseDown ? s.PrimaryMouseDown() : platform::Input::GetMouseButtonDown(0));
    }
    static void SimulateMouseWithTouches(bool value) {
        if (Current().SetSimulateMouseWithTouches) Current().SetSimulateMouseWithTouches(value);
        else platform::Input::SetSimulateMouseWithTouches(value);
    }
};
