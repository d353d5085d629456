#pragma once
// The settings scene: a root panel, pages shown one at a time under the page menu, the buttons
// that open a page, the back behaviour (a page goes back to the main page, the main page leaves
// the scene) and the button that goes home.
#include "platform/core/EnumNames.h"
#include "platform/core/Types.h"

class SettingsMenu : public platform::Component {
public:
    // Scenes keep these numbers, so they stay as they are.
    enum class Page {
        Main = 0,
        Account = 1,
        Preferences = 2,
        About = 3,
        HowTo = 4,
        Contact = 5,
        FAQ = 7,
        LanguageSettings = 8
    };

    // The page the settings scene is asked to open on; the scene always opens on Main.
    static inline Page PageToStartSettings = Page::Main;

    Page currentPage = Page::Main;
    // Run by the back action on the main page when the scene wires it; otherwise the home scene opens.
    platform::Event<> OnBackButtonClickedFromMain;

    void Awake() override;
    // The back key acts as the back button, on every page.
    void Update() override;

    // Every child is switched off, then back on when its SettingsPage shows this page (several
    // children may show one page).
    void GoTo(Page page);
    void GoToNumber(int page) { GoTo(static_cast<Page>(page)); }
    void BackToMain() { GoTo(Page::Main); }
    void OnBackButtonClick();

    static void Describe(platform::TypeBuilder<SettingsMenu>& type) {
        type.Field("currentPage", &SettingsMenu::currentPage)
            .Field("OnBackButtonClickedFromMain", &SettingsMenu::OnBackButtonClickedFromMain)
            .Method("GoTo", &SettingsMenu::GoToNumber)
            .Method("BackToMain", &SettingsMenu::BackToMain)
            .Method("OnBackButtonClick", &SettingsMenu::OnBackButtonClick);
    }
};

// Marks a child of the page menu as (part of) one page.
class SettingsPage : public platform::Component {
public:
    SettingsMenu::Page Page = SettingsMenu::Page::Main;
    static void Describe(platform::TypeBuilder<SettingsPage>& type) { type.Field("Page", &SettingsPage::Page); }
};

// A button that opens one page of the scene's page menu.
class SettingsMenuButton : public platform::Component {
public:
    SettingsMenu::Page URI = SettingsMenu::Page::Main;
    void Awake() override;
    static void Describe(platform::TypeBuilder<SettingsMenuButton>& type) {
        type.Field("URI", &SettingsMenuButton::URI);
    }
};

// The settings scene's root: it always opens on its main panel.
class SettingsRootMaster : public platform::Component {
public:
    platform::Handle<platform::Object> Main;
    platform::Handle<platform::Object> Settings;
    platform::Handle<platform::Object> User;
    void Awake() override;
    static void Describe(platform::TypeBuilder<SettingsRootMaster>& type) {
        type.Field("Main", &SettingsRootMaster::Main)
            .Field("Settings", &SettingsRootMaster::Settings)
            .Field("User", &SettingsRootMaster::User);
    }
};

// The back-to-home button of the settings root.
class SettingsMainMenu : public platform::Component {
public:
    void GoHome();
    static void Describe(platform::TypeBuilder<SettingsMainMenu>& type) {
        type.Method("GoHome", &SettingsMainMenu::GoHome);
    }
};

PLATFORM_ENUM_NAMES(SettingsMenu::Page, {"Main", SettingsMenu::Page::Main}, {"Account", SettingsMenu::Page::Account},
                    {"Preferences", SettingsMenu::Page::Preferences}, {"About", SettingsMenu::Page::About},
                    {"HowTo", SettingsMenu::Page::HowTo}, {"Contact", SettingsMenu::Page::Contact},
                    {"FAQ", SettingsMenu::Page::FAQ}, {"LanguageSettings", SettingsMenu::Page::LanguageSettings})
