// The shadow-matching scene as it ships, with the demo's pictures: the first level a second after
// the data, the bar's fill level by level, wrong drops and drops beside the zone that go back,
// right drops that stay, short levels and levels without a right answer, the win with its
// confetti and the completion report, and pictures at the phone and tablet sizes in both languages.
#include "PlayersTestSupport.h"

#include "app/foundation/base/RandomUtils.h"
#include "app/foundation/text/LocalizationManager.h"
#include "app/library/progress/EventsMaster.h"
#include "app/players/activities/dropshadow/DropShadowTypes.h"
#include "app/players/activities/dropshadow/DropShadow_Controller.h"
#include "platform/anim/ParticleEmitter.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Scenes.h"
#include "platform/core/Settings.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSystem.h"
#include "platform/storage/Files.h"
#include "platform/text/Localization.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Draggable.h"
#include "tools/democontent/DemoShadows.h"

#include <filesystem>
#include <set>

using namespace platform;
using namespace playerstest;
namespace ds = Velmoro::Engine::Contents::Activities::DropShadow;
using Velmoro::Engine::Contents::Activities::DropShadow_LevelIndicatior;

namespace {

std::shared_ptr<Sprite> Picture(size_t thing) {
    auto texture = std::make_shared<Texture>(democontent::ShadowPicture(thing, 128));
    return Sprite::Create(texture, Rect(0, 0, 128, 128));
}

// Levels of the demo's things: objects[i] are the thing numbers, right the index of the answer
// (-1: none is).
std::shared_ptr<ds::DropShadow_GameData> Levels(const std::vector<std::pair<std::vector<size_t>, int>>& table) {
    auto data = std::make_shared<ds::DropShadow_GameData>();
    int n = 0;
    for (const auto& [things, right] : table) {
        ds::DropShadow_GameData_Level level;
        auto bg = std::make_shared<Texture>(democontent::ShadowBackground(96, 84, n++));
        level.Background = Sprite::Create(bg, Rect(0, 0, 96, 84));
        level.ContainerColor = Color(1, 0.9f, 0.8f, 1);
        level.ContainerBorderColor = Color(0.3f, 0.7f, 1, 1);
        for (size_t i = 0; i < things.size(); ++i)
            level.Objects.push_back({Picture(things[i]), std::make_shared<AudioClip>(), static_cast<int>(i) == right});
        data->Levels.push_back(std::move(level));
    }
    return data;
}

class ShadowScene : public PlayersTest {
protected:
    ShadowScene() { Open(1080, 1920, "English"); }
    ~ShadowScene() override {
        pictures.reset();
        text::Localization::Shared().Clear();
    }
    void Open(int width, int height, const char* language) {
        rt.reset();
        pictures.reset();
        Settings::Set("screenWidth", width);
        Settings::Set("screenHeight", height);
        pictures = std::make_unique<Runtime>(RuntimeOptions{true, true});
        ds::RegisterTypes(TypeRegistry::Shared());
        ASSERT_TRUE(LocalizationManager::LoadPhraseTable());
        text::Localization::Shared().SetCurrentLanguage(language);
        Velmoro::Engine::LandingPageMaster::content = MakeContent(41, Kind::Activity, "drag_drop");
        SceneManager::LoadAsync("Activity_DropShadow");
        Frames(2);
        ASSERT_EQ(SceneManager::ActiveSceneName(), "Activity_DropShadow");
        controller = FindObjectOfType<ds::DropShadow_Controller>();
        ASSERT_NE(controller, nullptr);
        ASSERT_EQ(controller->Draggables.size(), 3u);
        controller->OnGameComplete.AddListener([this] { ++completions; });
    }
    void Frames(int n, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i) pictures->Step(dt);
    }
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
    ds::DraggablePiece* Piece(size_t i) { return controller->Draggables[i].Get(); }
    // The piece showing the level's right answer.
    ds::DraggablePiece* RightPiece() {
        for (auto& h : controller->Draggables)
            if (h && h->object().activeSelf() && h->DropZone) return h.Get();
        return nullptr;
    }
    ds::DraggablePiece* WrongPiece() {
        for (auto& h : controller->Draggables)
            if (h && h->object().activeSelf() && !h->DropZone) return h.Get();
        return nullptr;
    }
    Rect ScreenRect(Object& o) { return ui::CanvasOf(o)->ScreenRectOf(*o.rectTransform()); }
    Vector2 Centre(Object& o) { return ScreenRect(o).center(); }
    // A finger drag from the piece's centre to a screen point, and a few frames for the drop.
    void DragTo(ds::DraggablePiece& piece, Vector2 to) {
        Input::Drag(Centre(piece.object()), to, 8);
        Frames(12);
    }
    float Fill() { return controller->LevelIndicatior->FillRectTransform->rectTransform()->anchorMax.x; }
    ui::Image& ZoneImage() { return *controller->DropZone->Image.Get(); }

    std::unique_ptr<Runtime> pictures;
    ds::DropShadow_Controller* controller = nullptr;
    int completions = 0;
};

TEST_F(ShadowScene, TheFirstLevelShowsOneSecondAfterTheDataWithTheBarAtFourPercent) {
    EXPECT_FLOAT_EQ(ZoneImage().color.a, 0); // cleared when created
    for (size_t i = 0; i < 3; ++i) EXPECT_FALSE(Piece(i)->PieceImage()->sprite);
    auto data = Levels({{{0, 1, 2}, 1}, {{3, 4, 5}, 0}, {{6, 7, 8}, 2}});
    const auto right = data->Levels[0].Objects[1].Image;
    controller->SetGameData(data);
    Seconds(0.9);
    EXPECT_EQ(controller->CurrentLevel(), nullptr);
    Seconds(0.2);
    ASSERT_EQ(controller->CurrentLevel(), &data->Levels[0]);
    EXPECT_EQ(controller->currentLevelIndex, 1);
    EXPECT_NEAR(ZoneImage().color.r, 0.41333333f, 1e-6);
    EXPECT_FLOAT_EQ(ZoneImage().color.a, 1);
    // The zone shows the right picture's shape in white (the tint makes it dark grey).
    EXPECT_EQ(controller->DropZone->Picture(), right);
    ASSERT_TRUE(ZoneImage().sprite);
    const Image& shape = ZoneImage().sprite->texture()->image();
    const Image& source = right->texture()->image();
    for (int y = 0; y < shape.height; y += 7)
        for (int x = 0; x < shape.width; x += 7) {
            EXPECT_EQ(shape.Pixel(x, y)[3], source.Pixel(x, y)[3]);
            EXPECT_EQ(shape.Pixel(x, y)[0], 255);
        }
    // Every piece shows one of the level's pictures, in the shuffled order of the level's list.
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(Piece(i)->PieceImage()->sprite, data->Levels[0].Objects[i].Image) << i;
        EXPECT_TRUE(Piece(i)->GetComponent<ui::Draggable>()->enabled()) << i;
        EXPECT_EQ(static_cast<bool>(Piece(i)->DropZone), data->Levels[0].Objects[i].isRightAnswer) << i;
    }
    EXPECT_EQ(controller->Background->sprite, data->Levels[0].Background);
    for (auto& c : controller->Containers) EXPECT_EQ(c->color, data->Levels[0].ContainerColor);
    for (auto& b : controller->ContainersBorders) EXPECT_EQ(b->color, data->Levels[0].ContainerBorderColor);
    Seconds(1.1);
    EXPECT_FLOAT_EQ(Fill(), 0.04f);
}

TEST_F(ShadowScene, WrongDropsAndDropsBesideTheZoneGoBackAndARightDropStays) {
    controller->SetGameData(Levels({{{0, 1, 2}, 2}, {{3, 4, 5}, 1}}));
    Seconds(1.2);
    ds::DraggablePiece* wrong = WrongPiece();
    ds::DraggablePiece* right = RightPiece();
    ASSERT_TRUE(wrong && right);
    int failures = 0, successes = 0;
    wrong->OnFailure.AddListener([&] { ++failures; });
    right->OnFailure.AddListener([&] { ++failures; });
    right->OnSuccess.AddListener([&] { ++successes; });
    Object& zone = controller->DropZone->object();
    const Vector3 wrongStart = wrong->transform().position(), rightStart = right->transform().position();

    // A wrong picture dropped right on the shadow goes back.
    DragTo(*wrong, Centre(zone));
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(wrong->transform().position(), wrongStart);
    // The right picture with its effect zone only touching the zone's edge goes back too.
    const Rect z = ScreenRect(zone);
    const Rect effect = ScreenRect(*right->EffectZone.Get());
    const Vector2 touching{z.xMax() + effect.width / 2, z.center().y};
    DragTo(*right, touching);
    EXPECT_EQ(failures, 2);
    EXPECT_EQ(right->transform().position(), rightStart);
    // Over the shadow it stays, on the zone's place, and the next level is on its way.
    DragTo(*right, Centre(zone) + Vector2(30, -20));
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(right->transform().position(), zone.transform().position());
    for (size_t i = 0; i < 3; ++i) EXPECT_FALSE(Piece(i)->GetComponent<ui::Draggable>()->enabled()) << i;
    Seconds(3.8);
    EXPECT_EQ(controller->currentLevelIndex, 1); // still the first level's pieces
    Seconds(0.4);
    EXPECT_EQ(controller->currentLevelIndex, 2);
    EXPECT_EQ(right->transform().position(), rightStart); // every piece back in its frame
}

TEST_F(ShadowScene, ThreeLevelsFillTheBarInThirdsThenTheWinShowsAndCompletesOnce) {
    auto data = Levels({{{0, 1, 2}, 0}, {{3, 4, 5}, 1}, {{6, 7, 8}, 2}});
    controller->SetGameData(data);
    Seconds(2.2);
    EXPECT_FLOAT_EQ(Fill(), 0.04f);
    const float want[] = {1.0f / 3, 2.0f / 3};
    for (int level = 0; level < 2; ++level) {
        controller->NextLevel();
        Seconds(1.1);
        EXPECT_NEAR(Fill(), want[level], 1e-5) << level;     // moved at the start of the change
        EXPECT_EQ(controller->currentLevelIndex, level + 1); // the new level is not shown yet
        Seconds(3.0);
        EXPECT_EQ(controller->CurrentLevel(), &data->Levels[static_cast<size_t>(level + 1)]);
    }
    Object* win = controller->WinParticles.Get();
    ASSERT_NE(win, nullptr);
    EXPECT_FALSE(win->activeSelf());
    controller->NextLevel();
    Seconds(0.9);
    EXPECT_FALSE(win->activeSelf());
    EXPECT_EQ(completions, 0);
    Seconds(0.2);
    EXPECT_FLOAT_EQ(Fill(), 1.0f); // full a second before the win
    EXPECT_TRUE(win->activeSelf());
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(EventsMaster::Instance()->ActivitiesCompletedCounter(), 1);
    Seconds(0.5);
    int alive = 0;
    for (auto* e : win->GetComponentsInChildren<ParticleEmitter>()) alive += e->particleCount();
    EXPECT_GT(alive, 50);
}

TEST_F(ShadowScene, AShortLevelHidesItsSparePiecesAndTheNextLevelBringsThemBack) {
    auto data = Levels({{{0, 1}, 0}, {{3, 4, 5}, 2}});
    controller->SetGameData(data);
    Seconds(1.2);
    int shown = 0;
    for (size_t i = 0; i < 3; ++i) shown += Piece(i)->object().activeSelf();
    EXPECT_EQ(shown, 2);
    EXPECT_FALSE(Piece(2)->object().activeSelf());
    controller->NextLevel();
    Seconds(4.2);
    for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(Piece(i)->object().activeSelf()) << i;
    EXPECT_EQ(Piece(2)->PieceImage()->sprite, data->Levels[1].Objects[2].Image);
}

TEST_F(ShadowScene, ALevelWithoutARightAnswerIsSkippedRatherThanLeftUnwinnable) {
    auto data = Levels({{{0, 1, 2}, -1}, {{3, 4, 5}, 1}});
    LogCapture log;
    controller->SetGameData(data);
    Seconds(1.2);
    EXPECT_EQ(controller->CurrentLevel(), &data->Levels[1]);
    EXPECT_TRUE(log.Contains("skips level 0"));
    ASSERT_NE(RightPiece(), nullptr);
    // And a game whose only level has none ends at once, as won.
    auto none = Levels({{{0, 1, 2}, -1}});
    ds::DropShadow_Controller* other = controller;
    other->currentLevelIndex = 0;
    other->SetGameData(none);
    Seconds(2.2);
    EXPECT_EQ(completions, 1);
}

TEST_F(ShadowScene, EachSetUpShufflesTheLevelsPicturesInPlace) {
    RandomUtils::Seed(7);
    auto data = Levels({{{0, 1, 2, 3, 4, 5, 6, 7, 8}, 0}});
    std::set<std::vector<const Sprite*>> orders;
    for (int play = 0; play < 4; ++play) {
        controller->currentLevelIndex = 0;
        controller->SetGameData(data);
        Seconds(1.2);
        std::vector<const Sprite*> order;
        for (const auto& o : data->Levels[0].Objects) order.push_back(o.Image.get());
        for (size_t i = 0; i < 3; ++i) EXPECT_EQ(Piece(i)->PieceImage()->sprite.get(), order[i]);
        orders.insert(order);
    }
    EXPECT_GT(orders.size(), 1u);
}

TEST_F(ShadowScene, PicturesOfALevelAndOfTheWinAtThePhoneAndTabletSizeInBothLanguages) {
    std::filesystem::create_directories("screenshots");
    const struct {
        const char* name;
        int width, height;
        const char* language;
    } shots[] = {{"phone-Arabic", 1080, 1920, "Arabic"},
                 {"phone-English", 1080, 1920, "English"},
                 {"tablet-Arabic", 1536, 2048, "Arabic"},
                 {"tablet-English", 1536, 2048, "English"}};
    for (const auto& shot : shots) {
        SCOPED_TRACE(shot.name);
        Open(shot.width, shot.height, shot.language);
        RandomUtils::Seed(3);
        controller->SetGameData(Levels({{{0, 1, 2}, 1}}));
        Seconds(2.3);
        const std::string file = std::string("screenshots/Activity_DropShadow-") + shot.name + ".png";
        ASSERT_TRUE(pictures->GetSystem<RenderSystem>()->SaveScreenshot(file));
        // The shadow is drawn dark grey where the right picture's shape is.
        const Image frame = pictures->GetSystem<RenderSystem>()->ReadFrame();
        const Vector2 c = Centre(controller->DropZone->object());
        const std::uint8_t* px = frame.Pixel(static_cast<int>(c.x), frame.height - 1 - static_cast<int>(c.y));
        EXPECT_NEAR(px[0], 105, 3);
        EXPECT_NEAR(px[1], 105, 3);

        controller->NextLevel();
        Seconds(1.5);
        const std::string win = std::string("screenshots/Activity_DropShadow-win-") + shot.name + ".png";
        ASSERT_TRUE(pictures->GetSystem<RenderSystem>()->SaveScreenshot(win));
    }
}

} // namespace
