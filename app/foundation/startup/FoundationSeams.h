#pragma once
// Where the foundation meets what is plugged in from outside it: the busy overlay and the landing
// page's current content (set once by their owners), and pointer input (the engine's input unless
// a test answers it). Read on the main thread. An unset seam does the plain thing noted beside it.
#include "app/model/Content.h"
#include "platform/input/Input.h"

#include <functional>

struct FoundationSeams {
    // LoadingBar.Show / LoadingBar.Hide. Unset: the app's busy overlay.
    std::function<void()> ShowLoadingBar;
    std::function<void()> HideLoadingBar;
    // Touches on the screen now. Unset: the engine's input.
    std::function<int()> TouchCount;
    // The primary mouse button went down in this frame. Unset: the engine's input.
    std::function<bool()> PrimaryMouseDown;
    // Whether touches are also reported as mouse input. Unset: the engine's input.
    std::function<void(bool)> SetSimulateMouseWithTouches;
    // LandingPageMaster.content: the app-wide current content. Unset: nowhere to keep it.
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
