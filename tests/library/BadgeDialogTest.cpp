// The badge dialogs as the app ships them: the templates, pictures and sounds of the app's own
// resources, on a headless runtime with every facility (the renderer draws, the audio plays on
// SDL's dummy device) and a stepped clock. Pictures of the dialogs are written under the test's
// build folder ("screenshots/") for a look by eye; the checks read the pixels.
#include "app/foundation/text/BidirectionalSupport.h"
#include "app/library/progress/BadgeSplashView.h"
#include "app/library/progress/BadgesMaster.h"
#include "app/library/progress/EventsMaster.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Runtime.h"
#include "platform/core/Settings.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/Resources.h"
#include "platform/text/Utf8.h"
#include "platform/ui/Canvas.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

using namespace platform;

namespace {

const Achievement& Badge(const std::string& enName) {
    for (const auto& a : BadgesMaster::Instance()->Table())
        if (a.EnName == enName) return a;
    throw std::runtime_error("no badge " + enName);
}

// Whether a text holds Arabic letters in their joined (presentation) forms, as a shaped label does.
bool Shaped(const std::string& utf8) {
    const std::u32string text = text::DecodeUtf8(utf8);
    return std::any_of(text.begin(), text.end(), [](char32_t c) { return c >= 0xFE70 && c <= 0xFEFF; });
}

struct Rgb {
    int r, g, b;
};

// How many pixels of a screen rectangle (origin bottom-left) pass a test.
template <typename Test> int CountPixels(const platform::Image& frame, const Rect& box, Test test) {
    int n = 0;
    for (int y = std::max(0, static_cast<int>(box.y)); y < std::min(frame.height, static_cast<int>(box.yMax())); ++y)
        for (int x = std::max(0, static_cast<int>(box.x)); x < std::min(frame.width, static_cast<int>(box.xMax()));
             ++x) {
            const auto* p = frame.Pixel(x, frame.height - 1 - y);
            if (test(Rgb{p[0], p[1], p[2]})) ++n;
        }
    return n;
}

bool Near(Rgb p, Rgb want, int tolerance) {
    return std::abs(p.r - want.r) <= tolerance && std::abs(p.g - want.g) <= tolerance &&
           std::abs(p.b - want.b) <= tolerance;
}

bool Colourful(Rgb p) { return std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}) > 60; }

class BadgeDialogs : public ::testing::Test {
protected:
    BadgeDialogs() {
        Settings::MutableCommand().dataDir = data.Str();
        storage::Preferences::Close();
        Settings::Set("screenWidth", 540);
        Settings::Set("screenHeight", 960);
        rt = std::make_unique<Runtime>(RuntimeOptions{true, true});
        auto* cam = Object::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<Camera>()->backgroundColor = Color(1, 0.95f, 0.88f);
        std::filesystem::create_directories("screenshots");
        BadgesMaster::Instance()->Init(); // the app's own badge table
    }
    ~BadgeDialogs() override {
        rt.reset();
        storage::Preferences::Close();
        Settings::Reset();
        Settings::LoadDefaults();
        Settings::MutableCommand().dataDir.clear();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt->Step(1.0 / 60);
    }
    RenderSystem& Render() { return *rt->GetSystem<RenderSystem>(); }
    static Rect OnScreen(const Component& part) {
        return ui::CanvasOf(part.gameObject())->ScreenRectOf(*part.gameObject().rectTransform());
    }
    static std::vector<BadgeSplashView*> OpenSplashes() { return FindObjectsOfType<BadgeSplashView>(); }

    platform::testing::TempDir data;
    std::unique_ptr<Runtime> rt;
};

TEST_F(BadgeDialogs, TheSplashAfterASearchShowsTheEarnedBadgeAndPlaysItsSoundOnce) {
    EventsMaster::Instance()->EventFired(EventsMaster::EventScope::Search, EventsMaster::EventType::Start, "00003");
    BadgeSplashView::Show(); // what the search chips call after a search
    auto open = OpenSplashes();
    ASSERT_EQ(open.size(), 1u);
    BadgeSplashView& dialog = *open[0];
    ASSERT_TRUE(dialog.Shown());
    EXPECT_EQ(dialog.Shown()->EnName, "Explorer");

    // Its name, shaped, on the name label; its picture on the icon; its sound on the dialog's source.
    ASSERT_TRUE(dialog.AchievementNameText);
    const std::string nameShown = ArabicText::PlainLabelOf(dialog.AchievementNameText->gameObject())->text();
    EXPECT_EQ(nameShown, BidirectionalSupport::Fix("المستكشف"));
    EXPECT_TRUE(Shaped(nameShown));
    ASSERT_TRUE(dialog.BadgeIcon && dialog.BadgeIcon->sprite);
    EXPECT_EQ(dialog.BadgeIcon->sprite, storage::Resources::Load<Sprite>("Badges/Icons/Explorer", "sprite"));
    ASSERT_TRUE(dialog.AchievementMessageAudio && dialog.AchievementMessageAudio->clip);
    EXPECT_EQ(dialog.AchievementMessageAudio->clip,
              storage::Resources::Load<AudioClip>("Badges/Audio/Explorer", "audioclip"));
    EXPECT_TRUE(dialog.AchievementMessageAudio->isPlaying());

    // Once: a second splash earns nothing new and opens nothing, and the sound does not come back.
    Frames(2);
    BadgeSplashView::Show();
    EXPECT_EQ(OpenSplashes().size(), 1u);
    AudioSystem* audio = AudioSystem::Current();
    ASSERT_TRUE(audio);
    EXPECT_EQ(audio->VoicesOf(*dialog.AchievementMessageAudio).size(), 1u);
    const float length = dialog.AchievementMessageAudio->clip->length();
    rt->StepFor(length + 0.1, 1.0 / 30);
    ASSERT_EQ(OpenSplashes().size(), 1u);
    EXPECT_FALSE(dialog.AchievementMessageAudio->isPlaying());
    EXPECT_TRUE(audio->VoicesOf(*dialog.AchievementMessageAudio).empty());

    // Then it closes by itself, 11 seconds after it opened.
    rt->StepFor(BadgeSplashView::CloseAfterSeconds - length - 0.5, 1.0 / 30);
    EXPECT_EQ(OpenSplashes().size(), 1u);
    rt->StepFor(0.6, 1.0 / 30);
    EXPECT_TRUE(OpenSplashes().empty());
}

TEST_F(BadgeDialogs, TheBackKeyAndTheCloseButtonCloseTheDialogs) {
    BadgeSplashView::Show(Badge("First Story"));
    Frames(1);
    ASSERT_EQ(OpenSplashes().size(), 1u);
    Input::PressKey(KeyCode::Escape);
    Frames(3);
    EXPECT_TRUE(OpenSplashes().empty());

    BadgeGraySplashView* locked = BadgeGraySplashView::Show(Badge("Bookworm"));
    Frames(1);
    ASSERT_TRUE(locked->CloseButton);
    locked->CloseButton->Press();
    Frames(1);
    EXPECT_TRUE(FindObjectsOfType<BadgeGraySplashView>().empty());

    BadgeGraySplashView::Show(Badge("Bookworm"));
    Frames(1);
    Input::PressKey(KeyCode::Escape);
    Frames(3);
    EXPECT_TRUE(FindObjectsOfType<BadgeGraySplashView>().empty());
    // Showing either dialog earns nothing.
    EXPECT_FALSE(BadgesMaster::IsBadgeEarned(Badge("First Story")));
    EXPECT_FALSE(BadgesMaster::IsBadgeEarned(Badge("Bookworm")));
}

TEST_F(BadgeDialogs, BadgesEarnedTogetherEachComeWithTheirOwnPictureAndSound) {
    BadgesMaster::Instance()->RegisterEvent(AchievementType::ReadStory, 5);
    BadgeSplashView::Show();
    struct Expected {
        const char* enName;
        const char* icon;
        const char* sound;
    };
    for (const Expected& want : {Expected{"First Story", "Badges/Icons/FirstStory", "Badges/Audio/FirstStory"},
                                 Expected{"Story Lover", "Badges/Icons/StoryLover", "Badges/Audio/StoryLover"}}) {
        SCOPED_TRACE(want.enName);
        auto open = OpenSplashes();
        ASSERT_EQ(open.size(), 1u);
        BadgeSplashView& dialog = *open[0];
        EXPECT_EQ(dialog.Shown()->EnName, want.enName);
        EXPECT_EQ(dialog.BadgeIcon->sprite, storage::Resources::Load<Sprite>(want.icon, "sprite"));
        EXPECT_EQ(dialog.AchievementMessageAudio->clip, storage::Resources::Load<AudioClip>(want.sound, "audioclip"));
        EXPECT_TRUE(dialog.AchievementMessageAudio->isPlaying());
        Frames(1);
        dialog.CloseButton->Press(); // an early close shows the next at once
        Frames(1);
    }
    EXPECT_TRUE(OpenSplashes().empty());
}

TEST_F(BadgeDialogs, PictureOfTheEarnedBadgeDialog) {
    BadgeSplashView::Show(Badge("Bookworm"));
    Frames(45); // past the badge's spring
    ASSERT_TRUE(Render().SaveScreenshot("screenshots/BadgeSplash.png"));
    BadgeSplashView& dialog = *OpenSplashes().at(0);
    const platform::Image frame = Render().ReadFrame();

    // The badge's picture: its kind's purple and its gold rim fill much of the icon's box.
    const Rect icon = OnScreen(*dialog.BadgeIcon);
    const int area = static_cast<int>(icon.width * icon.height);
    EXPECT_GT(CountPixels(frame, icon, [](Rgb p) { return Near(p, {0x8E, 0x5C, 0xF7}, 40); }), area / 8);
    EXPECT_GT(CountPixels(frame, icon, [](Rgb p) { return Near(p, {0xFF, 0xD2, 0x3F}, 40); }), area / 20);
    // The name in dark ink and the heading in orange, each inside its own label's box.
    EXPECT_GT(CountPixels(frame, OnScreen(*dialog.AchievementNameText),
                          [](Rgb p) {
                              return Near(p, {0x3D, 0x2C, 0x5E}, 50);
                          }),
              300);
    EXPECT_GT(CountPixels(frame, OnScreen(*dialog.TitleText),
                          [](Rgb p) {
                              return Near(p, {0xFF, 0x7A, 0x45}, 50);
                          }),
              300);
    // The close button, large and green.
    EXPECT_GT(CountPixels(frame, OnScreen(*dialog.CloseButton),
                          [](Rgb p) {
                              return Near(p, {0x5C, 0xC9, 0x6B}, 30);
                          }),
              3000);
}

TEST_F(BadgeDialogs, PictureOfTheLockedBadgeDialog) {
    BadgeGraySplashView* locked = BadgeGraySplashView::Show(Badge("Little Singer"));
    Frames(45);
    ASSERT_TRUE(Render().SaveScreenshot("screenshots/BadgeGray.png"));
    const platform::Image frame = Render().ReadFrame();

    const std::string nameShown = ArabicText::PlainLabelOf(locked->AchievementNameText->gameObject())->text();
    EXPECT_EQ(nameShown, BidirectionalSupport::Fix("\"المغني الصغير\""));
    EXPECT_TRUE(Shaped(ArabicText::PlainLabelOf(locked->AchievementMessageText->gameObject())->text()));
    EXPECT_EQ(locked->BadgeIcon->sprite, storage::Resources::Load<Sprite>("Badges/Icons/LittleSinger_Grey", "sprite"));

    // A grey picture: plenty of mid-grey, next to no colour.
    const Rect icon = OnScreen(*locked->BadgeIcon);
    const int area = static_cast<int>(icon.width * icon.height);
    EXPECT_GT(CountPixels(frame, icon, [](Rgb p) { return !Colourful(p) && p.r > 100 && p.r < 210; }), area / 4);
    EXPECT_LT(CountPixels(frame, icon, [](Rgb p) { return Near(p, {0xFF, 0x5D, 0x8F}, 40); }), area / 200);
    EXPECT_GT(CountPixels(frame, OnScreen(*locked->AchievementNameText),
                          [](Rgb p) {
                              return Near(p, {0x3D, 0x2C, 0x5E}, 50);
                          }),
              300);
    EXPECT_GT(CountPixels(frame, OnScreen(*locked->AchievementMessageText),
                          [](Rgb p) {
                              return Near(p, {0x5A, 0x62, 0x70}, 40);
                          }),
              200);
}

// Every row of the shipped table has its two pictures and its sound: the earned one in colour,
// the locked one grey, the sound short.
TEST_F(BadgeDialogs, EveryBadgeHasItsPicturesAndSound) {
    std::set<const Texture*> pictures;
    for (const Achievement& badge : BadgesMaster::Instance()->Table()) {
        SCOPED_TRACE(badge.EnName);
        auto earned = storage::Resources::Load<Sprite>(badge.Icon, "sprite");
        auto grey = storage::Resources::Load<Sprite>(badge.IconGrey, "sprite");
        auto sound = storage::Resources::Load<AudioClip>(badge.MessageAudio, "audioclip");
        ASSERT_TRUE(earned && grey && sound);
        EXPECT_TRUE(pictures.insert(earned->texture().get()).second);
        const platform::Image& colour = earned->texture()->image();
        const platform::Image& locked = grey->texture()->image();
        int colourful = 0, greyColourful = 0, opaque = 0;
        for (int y = 0; y < colour.height; ++y)
            for (int x = 0; x < colour.width; ++x) {
                const auto* c = colour.Pixel(x, y);
                const auto* g = locked.Pixel(x, y);
                if (c[3] > 200) ++opaque;
                if (c[3] > 200 && Colourful({c[0], c[1], c[2]})) ++colourful;
                if (g[3] > 200 && Colourful({g[0], g[1], g[2]})) ++greyColourful;
            }
        EXPECT_GT(colourful, opaque / 3);
        EXPECT_EQ(greyColourful, 0);
        EXPECT_GT(sound->length(), 0.4f);
        EXPECT_LT(sound->length(), 3.0f);
    }
}

} // namespace
