// Pictures of the dashboard as the app ships it (its template, the Kit's cards and buttons, the
// badge pictures), slid in over an empty screen at the phone and the tablet size, in Arabic and in
// English, for a child whose progress was made through the progress API. The PNGs go under the
// test's build folder ("screenshots/Dashboard-…") for a look by eye; the checks read what is shown.
#include "app/catalogue/ContentRepository.h"
#include "app/foundation/text/ArabicFix.h"
#include "app/foundation/text/ArabicText.h"
#include "app/foundation/text/LocalizationManager.h"
#include "app/foundation/text/LocalizedArabicText.h"
#include "app/library/dashboard/UserDashboardIntroAniamtion.h"
#include "app/library/progress/BadgesListView.h"
#include "app/library/progress/BadgesMaster.h"
#include "app/library/progress/EventsMaster.h"
#include "app/library/progress/LevelsMaster.h"
#include "platform/core/Prefab.h"
#include "platform/core/Runtime.h"
#include "platform/core/Settings.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/text/Localization.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "tests/support/ScreenshotChecks.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace platform;
using Velmoro::Engine::Repository::ContentRepository;
using Velmoro::Engine::Ver_2::Content;
using Pillar = Content::PillarType;

namespace {

std::shared_ptr<const Content> Item(int id, Velmoro::Engine::Ver_2::Category::CategoryType kind,
                                    std::vector<std::int32_t> tags, std::vector<Pillar> pillars) {
    auto c = std::make_shared<Content>();
    c->ID = id;
    c->Category = c->SceneCategory = kind;
    c->SearchTagIDs = std::move(tags);
    c->Pillars = std::move(pillars);
    return c;
}

// Four stories (two of them read, one twice), two songs heard and a game played; three badges.
void MakeProgress() {
    using Kind = Velmoro::Engine::Ver_2::Category::CategoryType;
    const std::vector<std::shared_ptr<const Content>> catalogue{
        Item(40000001, Kind::Story, {49, 3}, {Pillar::Knowledge}),
        Item(40000002, Kind::Story, {51}, {Pillar::Imagination, Pillar::Knowledge}),
        Item(40000003, Kind::Story, {52}, {Pillar::Responsibility}),
        Item(40000004, Kind::Story, {}, {Pillar::Imagination}),
        Item(40000005, Kind::Song, {}, {Pillar::Imagination}),
        Item(40000006, Kind::Song, {}, {Pillar::Knowledge}),
        Item(40000007, Kind::Activity, {}, {Pillar::Responsibility}),
    };
    ContentRepository::PublishContent(catalogue);
    EventsMaster* progress = EventsMaster::Instance();
    auto complete = [&](EventsMaster::EventScope scope, int index) {
        progress->EventFired(scope, EventsMaster::EventType::Complete,
                             catalogue[static_cast<size_t>(index)]->ID_string());
    };
    complete(EventsMaster::EventScope::Story, 0);
    complete(EventsMaster::EventScope::Story, 1);
    complete(EventsMaster::EventScope::Story, 1);
    complete(EventsMaster::EventScope::Song, 4);
    complete(EventsMaster::EventScope::Song, 5);
    complete(EventsMaster::EventScope::Activity, 6);
    BadgesMaster* badges = BadgesMaster::Instance();
    badges->Init();
    for (const Achievement& a : badges->Table())
        if (a.EnName == "Welcome" || a.EnName == "First Story" || a.EnName == "First Song") badges->SetBadgeAsEarned(a);
}

class DashboardPictures : public ::testing::Test {
protected:
    void SetUp() override {
        Settings::MutableCommand().dataDir = data.Str();
        storage::Preferences::Close();
        std::filesystem::create_directories("screenshots");
    }
    void TearDown() override {
        rt.reset();
        ContentRepository::ResetCaches();
        text::Localization::Shared().Clear();
        storage::Preferences::Close();
        Settings::MutableCommand().dataDir.clear();
    }
    platform::testing::TempDir data;
    std::unique_ptr<Runtime> rt;
};

} // namespace

TEST_F(DashboardPictures, PhoneAndTabletInArabicAndEnglish) {
    platform::testing::ForEachDeviceAndLanguage([&](const auto&, const std::string& language, const std::string& name) {
        const bool arabic = language == "Arabic";
        storage::Preferences::DeleteAll();
        rt = std::make_unique<Runtime>(RuntimeOptions{true, true});
        ASSERT_TRUE(LocalizationManager::LoadPhraseTable());
        text::Localization::Shared().SetCurrentLanguage(language);
        MakeProgress();
        auto* camera = Object::Create("Main Camera");
        camera->tag = "MainCamera";
        camera->AddComponent<Camera>()->backgroundColor = Color(0.55f, 0.8f, 1.0f);
        Object::Create("EventSystem")->AddComponent<ui::EventSystem>();
        auto prefab = Prefab::FromResources("Dashboard/UserDashboard");
        ASSERT_TRUE(prefab);
        ASSERT_NE(prefab->Instantiate(), nullptr);
        rt->StepFor(0.1);

        // Opened by its button, as the child opens it (the closed picture shows the button alone).
        Object* button = Object::FindByName("DashboardButton");
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(rt->GetSystem<RenderSystem>()->SaveScreenshot("screenshots/Dashboard-" + name + "-Closed.png"));
        const Rect buttonAtRest = ui::CanvasOf(*button)->ScreenRectOf(*button->rectTransform());
        ASSERT_TRUE(Input::TapObject(*button));
        rt->StepFor(2.0);
        auto* panel = FindObjectOfType<UserDashboardIntroAniamtion>();
        ASSERT_TRUE(panel && panel->IsShown());
        ASSERT_TRUE(rt->GetSystem<RenderSystem>()->SaveScreenshot("screenshots/Dashboard-" + name + ".png"));

        // 7 completions + 122: level 12, the strip marking it in view.
        auto* levels = FindObjectOfType<LevelsMaster>();
        ASSERT_NE(levels, nullptr);
        EXPECT_EQ(levels->Shown().level, 12);
        EXPECT_EQ(levels->LevelMainText->text(), "12");
        EXPECT_EQ(levels->StoriesCount->text(), "3");
        EXPECT_EQ(levels->SongsCount->text(), "2");
        EXPECT_EQ(levels->GamesCount->text(), "1");
        EXPECT_EQ(levels->ReadingLevel->text(), ArabicFix::Fix("د"));
        ASSERT_TRUE(levels->ReadingBadge && levels->ReadingNotYet);
        EXPECT_TRUE(levels->ReadingBadge->activeInHierarchy());
        EXPECT_FALSE(levels->ReadingNotYet->activeInHierarchy());
        LevelPoint* marked = nullptr;
        for (auto* point : FindObjectsOfType<LevelPoint>())
            if (point->Marker && point->Marker->activeInHierarchy()) marked = point;
        ASSERT_NE(marked, nullptr);
        EXPECT_EQ(marked->Number(), 12);
        Object* strip = Object::FindByName("Strip");
        ASSERT_NE(strip, nullptr);
        const Rect stripRect = ui::CanvasOf(*strip)->ScreenRectOf(*strip->rectTransform());
        const Vector2 markCentre =
            ui::CanvasOf(marked->object())->ScreenRectOf(*marked->object().rectTransform()).center();
        EXPECT_TRUE(stripRect.Contains(markCentre)) << "the current level is in view";

        // The level bar and the strip run the reading way: from the right in Arabic, from the left
        // in English (the current level at the start, the next one after it).
        const auto centreOf = [](Object& o) { return ui::CanvasOf(o)->ScreenRectOf(*o.rectTransform()).center().x; };
        ASSERT_TRUE(levels->LevelSubText && levels->NextLevelSubText);
        const float current = centreOf(levels->LevelSubText->object());
        const float next = centreOf(levels->NextLevelSubText->object());
        if (arabic) EXPECT_GT(current, next) << "the level bar starts at the right";
        else EXPECT_LT(current, next) << "the level bar starts at the left";
        for (auto* point : FindObjectsOfType<LevelPoint>()) {
            if (point == marked || !point->object().activeInHierarchy() || point->Number() != 13) continue;
            const float after = centreOf(point->object());
            if (arabic) EXPECT_LT(after, markCentre.x) << "level 13 stands left of 12";
            else EXPECT_GT(after, markCentre.x) << "level 13 stands right of 12";
        }

        // Every badge, the three earned ones first.
        std::vector<BadgeImageView*> views;
        for (auto* v : FindObjectsOfType<BadgeImageView>())
            if (v->Badge()) views.push_back(v);
        ASSERT_EQ(views.size(), BadgesMaster::Instance()->Table().size());
        for (size_t i = 0; i < views.size(); ++i) EXPECT_EQ(views[i]->ShowsEarned(), i < 3) << i;
        // They start at the reading side, named in the interface language.
        ASSERT_GE(views.size(), 2u);
        if (arabic)
            EXPECT_GT(centreOf(views[0]->object()), centreOf(views[1]->object())) << "badges start at the right";
        else EXPECT_LT(centreOf(views[0]->object()), centreOf(views[1]->object())) << "badges start at the left";
        for (BadgeImageView* v : views) {
            ui::Label* name = v->nameText ? ArabicText::PlainLabelOf(v->nameText->object()) : nullptr;
            ASSERT_TRUE(name);
            if (arabic) EXPECT_NE(name->text(), v->Badge()->EnName) << "shaped Arabic name";
            else EXPECT_EQ(name->text(), v->Badge()->EnName);
        }

        // Every caption drawn, covered by the fonts, shaped when Arabic; captions follow the language.
        int captions = 0;
        for (ui::Label* label : FindObjectsOfType<ui::Label>()) {
            if (label->text().empty()) continue;
            const bool localised = label->object().GetComponent<LocalizedArabicText>() != nullptr;
            platform::testing::CheckCaption(*label, arabic, localised);
            captions += localised;
        }
        EXPECT_EQ(captions, 11); // the title, the back button's and the nine of the cards
        platform::testing::CheckTargets(149.5f);

        // Closed again, the button is back where it was.
        panel->ToggleShowUserDashboard();
        rt->StepFor(2.0);
        ASSERT_FALSE(panel->IsShown());
        const Rect buttonAfter = ui::CanvasOf(*button)->ScreenRectOf(*button->rectTransform());
        EXPECT_NEAR(buttonAfter.x, buttonAtRest.x, 0.5f);
        EXPECT_NEAR(buttonAfter.y, buttonAtRest.y, 0.5f) << "the button keeps its height";
        rt.reset();
    });
}

// A child who has read no story yet: the reading card says how to find the level, in the interface
// language, inside the card, where the level's badge would stand ("screenshots/Dashboard-…-NotYet").
TEST_F(DashboardPictures, TheReadingCardBeforeAnyStoryIsRead) {
    platform::testing::ForEachDeviceAndLanguage([&](const auto&, const std::string& language, const std::string& name) {
        storage::Preferences::DeleteAll();
        rt = std::make_unique<Runtime>(RuntimeOptions{true, true});
        ASSERT_TRUE(LocalizationManager::LoadPhraseTable());
        text::Localization::Shared().SetCurrentLanguage(language);
        BadgesMaster::Instance()->Init();
        Object::Create("Main Camera")->AddComponent<Camera>()->backgroundColor = Color(0.55f, 0.8f, 1.0f);
        Object::Create("EventSystem")->AddComponent<ui::EventSystem>();
        auto prefab = Prefab::FromResources("Dashboard/UserDashboard");
        ASSERT_TRUE(prefab && prefab->Instantiate());
        rt->StepFor(0.1);
        ASSERT_TRUE(Input::TapObject(*Object::FindByName("DashboardButton")));
        rt->StepFor(2.0);
        ASSERT_TRUE(rt->GetSystem<RenderSystem>()->SaveScreenshot("screenshots/Dashboard-" + name + "-NotYet.png"));

        auto* levels = FindObjectOfType<LevelsMaster>();
        ASSERT_TRUE(levels && levels->ReadingBadge && levels->ReadingNotYet);
        EXPECT_FALSE(levels->ReadingBadge->activeInHierarchy());
        ASSERT_TRUE(levels->ReadingNotYet->activeInHierarchy()) << "the card is not left empty";
        auto* caption = levels->ReadingNotYet->GetComponentInChildren<ui::Label>();
        ASSERT_NE(caption, nullptr);
        platform::testing::CheckCaption(*caption, language == "Arabic");
        Object* card = Object::FindByName("ReadingCard");
        ASSERT_NE(card, nullptr);
        platform::testing::CheckTextInside(*caption, *card, 12.0f);
        rt.reset();
    });
}
