// Pictures of the content landing page as the headless renderer draws it, at the phone and the
// tablet size, in Arabic (an Arabic story with its dialects) and in English (an English story, which
// offers no dialect). The PNGs go under the test's build folder ("screenshots/ContentLanding-…") for
// a look by eye; the checks read what was drawn: the content's texts shown and shaped, every caption
// covered by the fonts, and every button a large target.
#include "PlayersTestSupport.h"

#include "app/foundation/text/ArabicText.h"
#include "app/foundation/text/LocalizationManager.h"
#include "app/library/landing/DialectBtn.h"
#include "app/library/landing/LandingPageContentTypeIcon.h"
#include "app/library/landing/LandingPagePillarsMaster.h"
#include "app/library/landing/RecommendationsDialog.h"
#include "platform/core/Scenes.h"
#include "platform/core/Settings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/text/Localization.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/Widgets.h"
#include "tests/support/ScreenshotChecks.h"

#include <cmath>
#include <filesystem>

using namespace platform;
using namespace playerstest;

namespace {

ContentPtr Story(bool arabic) {
    auto c = std::const_pointer_cast<Content>(MakeContent(31, Kind::Story));
    c->Pillars = {Content::PillarType::Knowledge, Content::PillarType::Responsibility};
    if (arabic) {
        c->Title = "الأرنب والسلحفاة";
        c->Description = "سباق بين صديقين يعلّمنا الصبر والمثابرة";
        c->writerName = "تأليف: سلمى يوسف";
        c->AvailableDialects = {DialectType::Classic, DialectType::Egypt, DialectType::Lebanon, DialectType::UAE,
                                DialectType::Saudi};
    } else {
        c->ContentLanguage = Content::Language::English;
        c->Title = "The Hare and the Tortoise";
        c->Description = "A race between two friends about patience";
        c->writerName = "By Salma Youssef";
    }
    return c;
}

class LandingPictures : public PlayersTest {
protected:
    LandingPictures() {
        rt.reset(); // each picture has a runtime with its systems
        std::filesystem::create_directories("screenshots");
    }
    ~LandingPictures() override {
        pictures.reset();
        text::Localization::Shared().Clear();
    }
    std::unique_ptr<Runtime> pictures;
};

} // namespace

TEST_F(LandingPictures, PhoneAndTabletInArabicAndEnglish) {
    platform::testing::ForEachDeviceAndLanguage([&](const auto&, const std::string& language, const std::string& name) {
        const bool arabic = language == "Arabic";
        pictures = std::make_unique<Runtime>(RuntimeOptions{true, true});
        ASSERT_TRUE(LocalizationManager::LoadPhraseTable());
        text::Localization::Shared().SetCurrentLanguage(language);
        Velmoro::Engine::LandingPageMaster::content = Story(arabic);
        SceneManager::LoadAsync("ContentLanding");
        for (int i = 0; i < 2; ++i) pictures->Step(1.0 / 60);
        ASSERT_EQ(SceneManager::ActiveSceneName(), "ContentLanding");
        // The landing picture as it arrives from the content server: a hill under a sky.
        auto* master = FindObjectOfType<Velmoro::Engine::LandingPageMaster>();
        ASSERT_TRUE(master && master->BackgroundImage);
        auto picture = std::make_shared<Texture>(96, 72);
        std::vector<Color> pixels;
        for (int y = 0; y < 72; ++y)
            for (int x = 0; x < 96; ++x) {
                const float hill = 24 + 10 * std::sin(x / 15.0f);
                pixels.push_back(y < hill ? Color{0.45f, 0.75f, 0.35f, 1} : Color{0.55f, 0.8f, 1.0f - y / 300.0f, 1});
            }
        picture->SetPixels(pixels);
        picture->Apply();
        master->BackgroundImage->sprite = Sprite::Create(picture, {0, 0, 96, 72});
        for (int i = 0; i < 2; ++i) pictures->Step(1.0 / 60);
        ASSERT_TRUE(pictures->GetSystem<RenderSystem>()->SaveScreenshot("screenshots/ContentLanding-" + name + ".png"));

        // The dialects read from the right in Arabic: the first in reading order is on the right.
        if (arabic) {
            Object* classic = Object::FindByName("Classic");
            Object* saudi = Object::FindByName("Saudi");
            ASSERT_TRUE(classic && saudi);
            auto x = [](Object* o) { return ui::CanvasOf(*o)->ScreenRectOf(*o->rectTransform()).center().x; };
            EXPECT_GT(x(classic), x(saudi));
        }
        int shown = 0;
        for (ui::Label* label : FindObjectsOfType<ui::Label>()) {
            if (label->text().empty()) continue;
            ++shown;
            platform::testing::CheckCaption(*label, arabic);
        }
        // Title, description, writer, back, music, play and the three pillars; the Arabic story
        // also its caption and 5 dialects.
        EXPECT_EQ(shown, arabic ? 15 : 9);
        // The story's kind in its badge, and its two pillars marked on, the third off.
        auto* icon = FindObjectOfType<Velmoro::Engine::LandingPageContentTypeIcon>();
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->GetComponent<ui::Image>()->sprite, icon->StoryIcon);
        auto* pillars = FindObjectOfType<Velmoro::Engine::LandingPagePillarsMaster>();
        ASSERT_TRUE(pillars && pillars->Knowledge && pillars->Imagination && pillars->Responsibility);
        EXPECT_TRUE(pillars->Knowledge->IsOn());
        EXPECT_FALSE(pillars->Imagination->IsOn());
        EXPECT_TRUE(pillars->Responsibility->IsOn());
        EXPECT_EQ(FindObjectsOfType<Velmoro::Engine::DialectBtn>().size(), arabic ? 5u : 0u);
        const int targets = platform::testing::CheckTargets();
        EXPECT_EQ(targets, arabic ? 8 : 3);

        // The end-of-content dialog over it: the title and its two buttons.
        ASSERT_NE(Velmoro::Engine::RecommendationsDialog::ShowDialog(), nullptr);
        for (int i = 0; i < 2; ++i) pictures->Step(1.0 / 60);
        ASSERT_TRUE(
            pictures->GetSystem<RenderSystem>()->SaveScreenshot("screenshots/Recommendations-" + name + ".png"));
        {
            // Close comes first in reading order: on the left in English, on the right in Arabic.
            Object* close = Object::FindByPath("/Recommendations/Panel/Close");
            Object* restart = Object::FindByPath("/Recommendations/Panel/Restart");
            ASSERT_TRUE(close && restart);
            auto x = [](Object* o) { return ui::CanvasOf(*o)->ScreenRectOf(*o->rectTransform()).center().x; };
            EXPECT_EQ(x(close) > x(restart), arabic);
        }
        pictures.reset();
    });
}
