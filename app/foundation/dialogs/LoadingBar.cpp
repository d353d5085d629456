#include "app/foundation/dialogs/LoadingBar.h"

#include "platform/core/Prefab.h"

void LoadingBar::Show() {
    LoadingBar* bar = Instance();
    bar->isHidden = false;
    if (!bar->isInstantiateed) {
        if (auto prefab = platform::Prefab::FromResources(TEMPLATE_NAME)) prefab->Instantiate(&bar->gameObject(), true);
        else platform::Log::Error(std::string("The busy overlay template '") + TEMPLATE_NAME + "' is missing");
        // Tried once: a missing template is not looked for at every call.
        bar->isInstantiateed = true;
    }
    bar->gameObject().SetActive(true);
}

void LoadingBar::Hide() {
    LoadingBar* bar = Instance();
    bar->isHidden = true;
    bar->gameObject().SetActive(false);
}

bool LoadingBar::IsShown() {
    LoadingBar* bar = Instance();
    return bar->gameObject().activeInHierarchy();
}

void LoadingBar::Update() {
    // Something other than Show switched the overlay on: the last call was still a hide.
    if (isHidden) Hide();
}
