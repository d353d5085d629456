#include "app/foundation/dialogs/AndroidBackButtonClick.h"

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"

#include <algorithm>

using namespace platform;

void AndroidBackButtonClick::Start() {
    ui::Button* found = GetComponent<ui::Button>();
    if (!found) found = GetComponentInChildren<ui::Button>(true);
    if (!found) Log::Error("A back-key handler without a button: " + gameObject().Path());
    btn.Reset(found);
}

int AndroidBackButtonClick::HighestOrderOverButton() const {
    const Vector3 world = btn->transform().position();
    Vector2 screen;
    // The button's canvas maps its world point to the screen through the camera that shows it
    // (the main camera for the app's camera canvases); a button outside any canvas goes through
    // the main camera itself.
    if (ui::Canvas* canvas = ui::CanvasOf(btn->gameObject())) screen = canvas->WorldToScreen(world);
    else if (Camera* camera = Camera::main()) {
        const Vector3 p = camera->WorldToScreenPoint(world);
        screen = {p.x, p.y};
    }
    int highest = 0;
    bool any = false;
    for (const ui::RaycastResult& hit : ui::EventSystem::RaycastAll(screen)) {
        highest = any ? std::max(highest, hit.sortingOrder) : hit.sortingOrder;
        any = true;
    }
    return highest;
}

void AndroidBackButtonClick::Update() {
    if (!Input::BackKeyDown() || !btn) return;
    if (!btn->IsInteractable() && QuitIfNotInteracable) {
        Log::Info("Quit");
        Application::Quit();
        return;
    }
    ui::Canvas* own = ui::CanvasOf(gameObject());
    const float ownOrder = own ? static_cast<float>(own->effectiveSortingOrder()) : 0.0f;
    // A dialog closed by this same press is still there until the end of the frame, so it still
    // covers the button: the press that closes a dialog never reaches the screen below it.
    if (ownOrder + 0.1f >= static_cast<float>(HighestOrderOverButton())) ui::EventSystem::Submit(btn->gameObject());
}
