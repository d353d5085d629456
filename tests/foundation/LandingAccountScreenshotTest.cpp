// Pictures of the first-run landing page with its login and registration forms, at the phone and
// the tablet size, in Arabic and in English ("screenshots/Landing-…" under the test's build
// folder, for a look by eye), with the form's errors and the forgot-password dialog too. The checks
// read what was drawn: every caption shown, Arabic shaped, every error drawn, and each row of two
// buttons read from the right in Arabic.
#include "FoundationTestSupport.h"

#include "app/foundation/text/LocalizationManager.h"
#include "app/foundation/text/LocalizedArabicText.h"
#include "platform/core/Scenes.h"
#include "platform/render/RenderSystem.h"
#include "platform/text/Localization.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/Widgets.h"
#include "tests/support/ScreenshotChecks.h"

#include <filesystem>

using namespace platform;

namespace {

class LandingPictures : public foundationtest::FoundationTest {
protected:
    LandingPictures() { std::filesystem::create_directories("screenshots"); }
    ~LandingPictures() override {
        rt.reset();
        text::Localization::Shared().Clear();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt->Step(1.0 / 60);
    }
    // Every localised caption shown is drawn, and shaped (joined Arabic) exactly in Arabic.
    void CheckCaptions(const std::string& what, bool arabic) {
        SCOPED_TRACE(what);
        int captions = 0;
        for (auto* c : FindObjectsOfType<LocalizedArabicText>()) {
            auto* label = c->GetComponent<ui::Label>();
            ASSERT_NE(label, nullptr);
            platform::testing::CheckCaption(*label, arabic);
            ++captions;
        }
        EXPECT_GE(captions, 6);
    }
    // The row's first button in reading order stands right of the second in Arabic, left in English.
    static void CheckRowOrder(const std::string& first, const std::string& second, bool arabic) {
        auto centre = [](const std::string& path) {
            Object* o = Object::FindByPath(path);
            EXPECT_NE(o, nullptr) << path;
            if (!o) return 0.0f;
            const Rect r = ui::CanvasOf(*o)->ScreenRectOf(*o->rectTransform());
            return r.x + r.width / 2;
        };
        const float a = centre(first), b = centre(second);
        if (arabic) {
            EXPECT_GT(a, b) << first << " should read first, from the right";
        } else {
            EXPECT_LT(a, b) << first << " should read first, from the left";
        }
    }
    std::unique_ptr<Runtime> rt;
};

TEST_F(LandingPictures, LoginAndRegistrationAtBothSizesInBothLanguages) {
    platform::testing::ForEachDeviceAndLanguage([&](const auto&, const std::string& language, const std::string& name) {
        rt = std::make_unique<Runtime>(RuntimeOptions{true, true});
        ASSERT_TRUE(LocalizationManager::LoadPhraseTable());
        text::Localization::Shared().SetCurrentLanguage(language);
        SceneManager::LoadAsync("LandingPage");
        Frames(3);
        ASSERT_EQ(SceneManager::ActiveSceneName(), "LandingPage");
        const bool arabic = language == "Arabic";
        auto& render = *rt->GetSystem<RenderSystem>();
        ASSERT_TRUE(render.SaveScreenshot("screenshots/Landing-" + name + "-Login.png"));
        CheckCaptions(name + " login", arabic);
        const std::string forms = "/Canvas/Account/LoginRegister/";
        CheckRowOrder(forms + "Login/ToRegister", forms + "Login/SocialLogin", arabic);
        Object* toRegister = Object::FindByPath("/Canvas/Account/LoginRegister/Login/ToRegister");
        ASSERT_NE(toRegister, nullptr);
        toRegister->GetComponent<ui::Button>()->Press();
        Frames(3);
        ASSERT_TRUE(render.SaveScreenshot("screenshots/Landing-" + name + "-Register.png"));
        CheckCaptions(name + " registration", arabic);
        CheckRowOrder(forms + "Register/RegisterButton", forms + "Register/ToLogin", arabic);
        // Signing up with nothing typed: every field shows its own error under its input.
        Object* signUp = Object::FindByPath("/Canvas/Account/LoginRegister/Register/RegisterButton");
        ASSERT_NE(signUp, nullptr);
        signUp->GetComponent<ui::Button>()->Press();
        Frames(2);
        ASSERT_TRUE(render.SaveScreenshot("screenshots/Landing-" + name + "-RegisterErrors.png"));
        for (const char* field : {"Name", "Email", "Password"}) {
            Object* error =
                Object::FindByPath(std::string("/Canvas/Account/LoginRegister/Register/") + field + "/Error");
            ASSERT_NE(error, nullptr) << field;
            auto* label = error->GetComponent<ui::Label>();
            EXPECT_FALSE(label->text().empty()) << field;
            ASSERT_TRUE(label->Rendered()) << field;
        }
        // The forgot-password dialog over the login form: send first, then close.
        Object::FindByPath(forms + "Register/ToLogin")->GetComponent<ui::Button>()->Press();
        Frames(1);
        Object::FindByPath(forms + "Login/ForgotPassword")->GetComponent<ui::Button>()->Press();
        Frames(3);
        ASSERT_TRUE(render.SaveScreenshot("screenshots/Landing-" + name + "-ForgotPassword.png"));
        CheckRowOrder("/PopupDialog_ForgotPassword/Panel/SendBtn", "/PopupDialog_ForgotPassword/Panel/CloseTextBtn",
                      arabic);
        // Its buttons read in the interface language too.
        for (const char* button : {"SendBtn", "CloseTextBtn"}) {
            Object* o = Object::FindByPath(std::string("/PopupDialog_ForgotPassword/Panel/") + button);
            ASSERT_TRUE(o && o->GetComponentInChildren<ui::Label>()) << button;
            platform::testing::CheckCaption(*o->GetComponentInChildren<ui::Label>(), arabic);
        }
        rt.reset();
    });
}

} // namespace
