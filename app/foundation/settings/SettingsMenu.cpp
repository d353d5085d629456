#include "app/foundation/settings/SettingsMenu.h"

#include "app/foundation/startup/ScenesMaster.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/ui/Widgets.h"

using Velmoro::Engine::ScenesMaster;

namespace {
void LoadHome() { ScenesMaster::Instance()->LoadScene(ScenesMaster::VelmoroScenes::Home); }
} // namespace

void SettingsMenu::Awake() { GoTo(Page::Main); }

void SettingsMenu::Update() {
    if (platform::Input::BackKeyDown()) OnBackButtonClick();
}

void SettingsMenu::GoTo(Page page) {
    for (platform::Object* child : object().Children()) {
        // Children without a SettingsPage stay off as well, so anything that must remain visible
        // cannot sit directly under this object.
        child->SetActive(false);
        auto* marker = child->GetComponent<SettingsPage>();
        if (marker && marker->Page == page) child->SetActive(true);
    }
    // Set even when no child matched: GoToNumber(6) leaves every child off, and the next back
    // action still returns to Main.
    currentPage = page;
}

void SettingsMenu::OnBackButtonClick() {
    if (currentPage != Page::Main) {
        GoTo(Page::Main);
        return;
    }
    // Either a handler wired in the scene or a listener added in code is enough to replace the way
    // home.
    if (OnBackButtonClickedFromMain.GetPersistentEventCount() > 0 || OnBackButtonClickedFromMain.ListenerCount() > 0)
        OnBackButtonClickedFromMain.Invoke();
    else LoadHome();
}

void SettingsMenuButton::Awake() {
    auto* button = GetComponent<platform::ui::Button>();
    if (!button) {
        platform::Log::Warning("A settings page button has no button to listen to: " + object().Path());
        return;
    }
    platform::Handle<SettingsMenuButton> self(this);
    button->onClick.AddListener([self] {
        if (!self) return;
        // The menu is looked up at each click, so the button need not sit below it; with none
        // found the click does nothing.
        if (auto* menu = platform::FindObjectOfType<SettingsMenu>()) menu->GoTo(self->URI);
    });
}

void SettingsRootMaster::Awake() {
    // A panel that was not assigned is skipped.
    if (Main) Main->SetActive(true);
    if (Settings) Settings->SetActive(false);
    if (User) User->SetActive(false);
}

void SettingsMainMenu::GoHome() { LoadHome(); }
