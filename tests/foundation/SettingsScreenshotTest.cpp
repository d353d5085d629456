// Pictures of the settings scene as the headless renderer draws it: the main page and the
// preferences page, at the phone and the tablet size, in Arabic and in English. The PNGs are
// written under the test's build folder ("screenshots/Settings-…", with the music switched off, the
// about page, the questions page and the account page's login and registration forms too) for a look by eye; the checks
// read what was drawn: every caption shown, Arabic joined and fully covered by the fonts, and every
// button a large target.
#include "FoundationTestSupport.h"

#include "app/foundation/settings/SettingsMenu.h"
#include "app/foundation/text/LocalizationManager.h"
#include "app/foundation/text/LocalizedArabicRichText.h"
#include "app/foundation/text/LocalizedArabicText.h"
#include "app/library/home/FilterMenu.h"
#include "platform/core/Scenes.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Sprite.h"
#include "platform/text/Localization.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/Widgets.h"
#include "tests/support/ScreenshotChecks.h"

#include <algorithm>
#include <filesystem>

using namespace platform;

namespace {

class SettingsPictures : public foundationtest::FoundationTest {
protected:
    SettingsPictures() { std::filesystem::create_directories("screenshots"); }
    ~SettingsPictures() override {
        rt.reset();
        text::Localization::Shared().Clear();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt->Step(1.0 / 60);
    }
    RenderSystem& Render() { return *rt->GetSystem<RenderSystem>(); }

    // Every localised caption of what is shown, and every button (as many as expected), checked on the frame just drawn.
    void CheckShown(const std::string& what, bool arabic, int buttons) {
        SCOPED_TRACE(what);
        auto& fonts = text::FontLibrary::Shared();
        ASSERT_TRUE(fonts.Ready());
        // The short captions are plain labels given shaped text; the page texts are rich labels
        // laid out from the right in Arabic, so that their lines come in reading order.
        std::vector<ui::Label*> labels;
        for (auto* c : FindObjectsOfType<LocalizedArabicText>()) labels.push_back(c->GetComponent<ui::Label>());
        for (auto* c : FindObjectsOfType<LocalizedArabicRichText>()) {
            auto* rich = c->GetComponent<ui::RichLabel>();
            ASSERT_NE(rich, nullptr) << c->object().Path();
            EXPECT_EQ(rich->rightToLeft, arabic) << c->object().Path();
            labels.push_back(rich);
        }
        for (ui::Label* label : labels) {
            ASSERT_NE(label, nullptr);
            platform::testing::CheckCaption(*label, arabic);
        }
        const int captions = static_cast<int>(labels.size());
        EXPECT_GE(captions, 4);
        // Each button or switch is a big target; the hidden one is meant small.
        const int targets =
            platform::testing::CheckTargets(100.0f, [](const Object& o) { return o.name() == "VersionArea"; });
        EXPECT_EQ(targets, buttons);
    }

    std::unique_ptr<Runtime> rt;
};

TEST_F(SettingsPictures, MainAndPreferencesPagesAtBothSizesInBothLanguages) {
    platform::testing::ForEachDeviceAndLanguage(
        [&](const platform::testing::Device& device, const std::string& language, const std::string& name) {
            rt = std::make_unique<Runtime>(RuntimeOptions{true, true});
            ASSERT_TRUE(LocalizationManager::LoadPhraseTable());
            text::Localization::Shared().SetCurrentLanguage(language);
            SceneManager::LoadAsync("Settings");
            Frames(3);
            ASSERT_EQ(SceneManager::ActiveSceneName(), "Settings");
            auto* menu = FindObjectOfType<SettingsMenu>();
            ASSERT_NE(menu, nullptr);
            const bool arabic = language == "Arabic";

            ASSERT_TRUE(Render().SaveScreenshot("screenshots/Settings-" + name + "-Main.png"));
            CheckShown(name + " main page", arabic, 8); // the bar's two and six pages
            // Each page's tile carries a picture of its own, not one of the plain shapes.
            std::vector<const Sprite*> icons;
            for (auto* tile : FindObjectsOfType<SettingsMenuButton>()) {
                Object* icon = tile->object().Find("Badge/Icon");
                auto* image = icon ? icon->GetComponent<ui::Image>() : nullptr;
                ASSERT_TRUE(image && image->sprite) << tile->object().Path();
                for (const char* shape : {"Circle", "Square", "Pill", "RoundedRect", "RoundedRim"})
                    EXPECT_NE(image->sprite, BuiltinSprite(shape)) << tile->object().Path() << " shows a " << shape;
                EXPECT_EQ(std::count(icons.begin(), icons.end(), image->sprite.get()), 0) << tile->object().Path();
                icons.push_back(image->sprite.get());
            }
            EXPECT_EQ(icons.size(), 6u);
            // The back button starts the reading direction, under its caption.
            auto screenRect = [](const char* path) {
                Object* o = Object::FindByPath(std::string("/SettingsRoot/Main/TopBar/") + path);
                EXPECT_NE(o, nullptr) << path;
                return o ? ui::CanvasOf(*o)->ScreenRectOf(*o->rectTransform()) : Rect();
            };
            const Rect back = screenRect("BackButton"), backCaption = screenRect("BackLabel");
            EXPECT_EQ(back.center().x > device.width / 2.0f, arabic);
            EXPECT_NEAR(backCaption.center().x, back.center().x, 1.0f);
            EXPECT_NEAR(screenRect("HomeLabel").center().x, screenRect("HomeButton").center().x, 1.0f);
            // The tiles and the choices of a row read from the same side: the first starts it.
            const auto centreX = [](const std::string& path) {
                Object* o = Object::FindByPath("/SettingsRoot/Main/Pages/" + path);
                EXPECT_NE(o, nullptr) << path;
                return o ? ui::CanvasOf(*o)->ScreenRectOf(*o->rectTransform()).center().x : 0.0f;
            };
            EXPECT_EQ(centreX("MainPage/AccountButton") > centreX("MainPage/PreferencesButton"), arabic);
            EXPECT_EQ(centreX("MainPage/AppLanguage/Arabic") > centreX("MainPage/AppLanguage/English"), arabic);
            menu->GoTo(SettingsMenu::Page::Preferences);
            Frames(3);
            ASSERT_TRUE(Render().SaveScreenshot("screenshots/Settings-" + name + "-Preferences.png"));
            EXPECT_EQ(centreX("PreferencesPage/MenuMusic") > centreX("PreferencesPage/Notifications"), arabic);
            CheckShown(name + " preferences", arabic,
                       13); // the bar's, 5 + 4 choices, the switch, notifications (language items are no buttons)
            // The stored dialect and age group show as chosen, and only they; a tap chooses another.
            const auto chosen = [](const char* card) {
                std::vector<std::string> on;
                Object* o = Object::FindByPath(std::string("/SettingsRoot/Main/Pages/PreferencesPage/") + card);
                EXPECT_NE(o, nullptr) << card;
                if (!o) return on;
                for (auto* choice : o->GetComponentsInChildren<SelectionFilter>()) {
                    auto* pill = choice->GetComponent<ui::Image>();
                    const bool filled = pill && pill->sprite == BuiltinSprite("Pill");
                    EXPECT_EQ(choice->IsOn(), filled) << choice->object().Path() << " draws the other state";
                    if (choice->IsOn()) on.push_back(choice->object().name());
                }
                return on;
            };
            EXPECT_EQ(chosen("DefaultDialect"), std::vector<std::string>{"Classic"});
            EXPECT_EQ(chosen("DefaultAgeGroup"), std::vector<std::string>{"All"});
            auto* egypt = Object::FindByPath("/SettingsRoot/Main/Pages/PreferencesPage/DefaultDialect/Egypt");
            ASSERT_NE(egypt, nullptr);
            egypt->GetComponent<ui::Button>()->Press();
            Frames(2);
            EXPECT_EQ(chosen("DefaultDialect"), std::vector<std::string>{"Egypt"});
            ASSERT_TRUE(Render().SaveScreenshot("screenshots/Settings-" + name + "-Egyptian.png"));
            Object::FindByPath("/SettingsRoot/Main/Pages/PreferencesPage/DefaultDialect/Classic")
                ->GetComponent<ui::Button>()
                ->Press(); // stored: the next round starts the same
            Frames(2);
            EXPECT_EQ(chosen("DefaultDialect"), std::vector<std::string>{"Classic"});
            // The music switched off, and a page of text.
            auto* music = Object::FindByPath("/SettingsRoot/Main/Pages/PreferencesPage/MenuMusic/Switch");
            ASSERT_NE(music, nullptr);
            music->GetComponent<ui::Toggle>()->SetIsOn(false);
            Frames(2);
            ASSERT_TRUE(Render().SaveScreenshot("screenshots/Settings-" + name + "-MusicOff.png"));
            music->GetComponent<ui::Toggle>()->SetIsOn(true); // stored: the next round starts the same
            menu->GoTo(SettingsMenu::Page::About);
            Frames(3);
            ASSERT_TRUE(Render().SaveScreenshot("screenshots/Settings-" + name + "-About.png"));
            CheckShown(name + " about", arabic, 2); // the hidden button aside
            menu->GoTo(SettingsMenu::Page::FAQ);
            Frames(3);
            ASSERT_TRUE(Render().SaveScreenshot("screenshots/Settings-" + name + "-FAQ.png"));
            CheckShown(name + " questions", arabic, 2);
            // The account page, logged out: the login form, then the registration form.
            menu->GoTo(SettingsMenu::Page::Account);
            Frames(3);
            ASSERT_TRUE(Render().SaveScreenshot("screenshots/Settings-" + name + "-Login.png"));
            CheckShown(name + " login", arabic, 8); // the bar's, two inputs, log in, forgot, sign up, social
            Object* toRegister =
                Object::FindByPath("/SettingsRoot/Main/Pages/AccountPage/AccountPanel/LoginRegister/Login/ToRegister");
            ASSERT_NE(toRegister, nullptr);
            toRegister->GetComponent<ui::Button>()->Press();
            Frames(3);
            ASSERT_TRUE(Render().SaveScreenshot("screenshots/Settings-" + name + "-Register.png"));
            CheckShown(name + " registration", arabic, 8); // the bar's, four inputs, sign up, log in
            rt.reset();
        });
}

} // namespace
