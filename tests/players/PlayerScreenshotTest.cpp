// Pictures of the song scene and the streamed-video scene as the headless renderer draws them, at
// the phone and the tablet size, in Arabic and in English, with a real clip playing. The PNGs go
// under the test's build folder ("screenshots/Song-…", "screenshots/VideoStream-…") for a look by
// eye; the checks read what was drawn: a picture of the video on screen, every caption drawn,
// covered by the fonts and shaped in Arabic, and every control a large target.
#include "PlayersTestSupport.h"

#include "app/catalogue/Downloader.h"
#include "app/foundation/text/LocalizationManager.h"
#include "app/library/covers/ContentCoverView.h"
#include "app/library/covers/CoverParts.h"
#include "app/library/home/ContinousContentListView.h"
#include "app/players/song/VideoController.h"
#include "app/players/stream/MediaSeekSlider.h"
#include "app/players/stream/VideoControllersMaster.h"
#include "app/players/stream/VideoStreamController.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Scenes.h"
#include "platform/core/Settings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Texture.h"
#include "platform/text/FontLibrary.h"
#include "platform/text/Localization.h"
#include "platform/text/Utf8.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/Widgets.h"
#include "tests/video/VideoTestSupport.h"

#include <filesystem>
#include <map>

using namespace platform;
using namespace playerstest;

namespace {

bool Shaped(char32_t c) { return c >= 0xFB50 && c <= 0xFEFF; }
bool ArabicLetter(char32_t c) { return (c >= 0x0600 && c <= 0x06FF) || Shaped(c); }

// What is wrong with the captions and targets on screen, one line each.
std::vector<std::string> Problems(bool arabic, int& captions, int& targets) {
    std::vector<std::string> problems;
    auto& fonts = text::FontLibrary::Shared();
    captions = targets = 0;
    for (ui::Label* label : FindObjectsOfType<ui::Label>()) {
        const std::u32string caption = text::DecodeUtf8(label->text());
        if (caption.empty() || label->color.a == 0) continue;
        const std::string where = label->object().Path();
        ++captions;
        if (!label->Rendered()) {
            problems.push_back(where + " is not drawn");
            continue;
        }
        const auto& chain = fonts.Chain(label->font, label->bold);
        bool anyArabic = false, anyShaped = false;
        for (char32_t c : caption) {
            if (c == U' ') continue;
            anyArabic = anyArabic || ArabicLetter(c);
            anyShaped = anyShaped || Shaped(c);
            const text::FaceId face = fonts.FaceFor(chain, c, text::NoFace);
            if (face == text::NoFace || !fonts.HasGlyph(face, c)) problems.push_back(where + " lacks a glyph");
        }
        if (anyArabic != arabic) problems.push_back(where + " is in the other language: " + label->text());
        if (anyArabic && !anyShaped) problems.push_back(where + " is not shaped");
    }
    for (auto* selectable : FindObjectsOfType<ui::Selectable>()) {
        Object& o = selectable->object();
        ui::Canvas* canvas = ui::CanvasOf(o);
        if (!canvas || !o.rectTransform()) continue;
        const Rect r = canvas->ScreenRectOf(*o.rectTransform());
        const bool slider = o.GetComponent<ui::Slider>() != nullptr;
        // Sliders are long bars; their height is the touch target that matters less than the width.
        if ((slider ? r.height : std::min(r.width, r.height)) / canvas->scaleFactor() < (slider ? 60.0f : 140.0f))
            problems.push_back(o.Path() + " is a small target");
        ++targets;
    }
    return problems;
}

Rect ScreenRectOf(Object& o) { return ui::CanvasOf(o)->ScreenRectOf(*o.rectTransform()); }

bool Same(Rect a, Rect b) {
    return std::abs(a.x - b.x) < 1 && std::abs(a.y - b.y) < 1 && std::abs(a.width - b.width) < 1 &&
           std::abs(a.height - b.height) < 1;
}

bool Near(const std::uint8_t* pixel, Color c) {
    const float tolerance = 12;
    return std::abs(pixel[0] - c.r * 255) < tolerance && std::abs(pixel[1] - c.g * 255) < tolerance &&
           std::abs(pixel[2] - c.b * 255) < tolerance;
}

// Where the video's picture is drawn inside box (screen pixels, origin bottom-left): the extent of
// what is not the backdrop along box's middle row and middle column (a few pixels in from box's
// edges, where a rounded frame's border blends with the page).
Rect PictureIn(const Image& frame, Rect box, Color backdrop) {
    const float edge = 4;
    box = Rect(box.x + edge, box.y + edge, box.width - 2 * edge, box.height - 2 * edge);
    const int x0 = std::max(0, static_cast<int>(box.x)), x1 = std::min(frame.width, static_cast<int>(box.xMax()));
    const int top = std::max(0, frame.height - static_cast<int>(box.yMax()));
    const int bottom = std::min(frame.height, frame.height - static_cast<int>(box.y));
    const int row = frame.height - static_cast<int>(box.center().y), column = static_cast<int>(box.center().x);
    int left = x1, right = x0, up = bottom, down = top;
    for (int x = x0; x < x1; ++x)
        if (!Near(frame.Pixel(x, row), backdrop)) left = std::min(left, x), right = std::max(right, x + 1);
    for (int y = top; y < bottom; ++y)
        if (!Near(frame.Pixel(column, y), backdrop)) up = std::min(up, y), down = std::max(down, y + 1);
    return Rect(static_cast<float>(left), static_cast<float>(frame.height - down), static_cast<float>(right - left),
                static_cast<float>(down - up));
}

// The video in box keeps the clip's shape: it is drawn as large as fits, centred, with the backdrop
// around it, however box is shaped.
void ExpectLetterboxed(const Image& frame, Rect box, Color backdrop, const Texture& clip) {
    const Rect expected = ui::FitInside(box, static_cast<float>(clip.width()), static_cast<float>(clip.height()));
    const Rect picture = PictureIn(frame, box, backdrop);
    const float slack = 6; // the measure's inset from box's edges and a pixel of blending
    EXPECT_NEAR(picture.x, expected.x, slack) << "the clip's shape, centred";
    EXPECT_NEAR(picture.y, expected.y, slack) << "the clip's shape, centred";
    EXPECT_NEAR(picture.width, expected.width, 2 * slack) << "the clip's shape, not the box's";
    EXPECT_NEAR(picture.height, expected.height, 2 * slack) << "the clip's shape, not the box's";
}

// A box whose shape differs from the clip's, so that a stretched picture would show.
bool ShapedOtherwise(Rect box, const Texture& clip) {
    const float clipAspect = static_cast<float>(clip.width()) / static_cast<float>(clip.height());
    return std::abs(box.width / box.height - clipAspect) > 0.05f * clipAspect;
}

// A bar a little way along (well under half) fills from the reading side: the filled part starts at
// the bar's right end in Arabic, at its left end in English.
void ExpectFillsFromReadingSide(ui::Slider& slider, bool arabic) {
    ASSERT_TRUE(slider.fillRect);
    const Rect whole = ScreenRectOf(slider.object());
    const Rect filled = ScreenRectOf(*slider.fillRect.Get());
    ASSERT_LT(filled.width, whole.width * 0.5f) << "a little of the way, not all of it";
    if (arabic) {
        EXPECT_NEAR(filled.xMax(), whole.xMax(), whole.width * 0.02f) << "fills from the right";
        EXPECT_GT(filled.x, whole.center().x);
    } else {
        EXPECT_NEAR(filled.x, whole.x, whole.width * 0.02f) << "fills from the left";
        EXPECT_LT(filled.xMax(), whole.center().x);
    }
}

std::shared_ptr<AudioClip> Track(const std::string& name) { return AudioClip::Create(name, 2 * 22050, 1, 22050); }

class PlayerPictures : public PlayersTest {
protected:
    void SetUp() override {
        if (!videotest::TestVideoExists()) GTEST_SKIP() << "the build did not generate " << videotest::kTestVideo;
        rt.reset();
        std::filesystem::create_directories("screenshots");
    }
    void TearDown() override {
        pictures.reset();
        ContinousContentListView::CleanedEntities.clear();
        text::Localization::Shared().Clear();
    }

    // Every device and language: opens the scene, lets `ready` hold, saves the picture, checks.
    void EachPicture(const std::string& scene, const std::function<void(bool arabic)>& prepare,
                     const std::function<bool()>& ready, int leastTargets,
                     const std::function<void(bool arabic)>& check = {}) {
        EachDeviceAndLanguage(pictures, [&](const std::string& device, bool arabic) {
            const std::string name = scene + "-" + device;
            device_ = device;
            prepare(arabic);
            SceneManager::LoadAsync(scene);
            for (int i = 0; i < 2; ++i) pictures->Step(1.0 / 60);
            ASSERT_EQ(SceneManager::ActiveSceneName(), scene);
            ASSERT_TRUE(videotest::RunRealtimeUntil(*pictures, ready, 8)) << "no picture of the video";
            for (int i = 0; i < 2; ++i) pictures->Step(1.0 / 60); // drawn as `ready` left it
            ASSERT_TRUE(pictures->GetSystem<RenderSystem>()->SaveScreenshot("screenshots/" + name + ".png"));
            int captions = 0, targets = 0;
            EXPECT_EQ(Problems(arabic, captions, targets), std::vector<std::string>{});
            EXPECT_GE(captions, 4);
            EXPECT_GE(targets, leastTargets);
            if (check) check(arabic);
        });
    }

    static bool Showing(const ui::RawImage* image) { return image && image->texture; }
    void FullScreenRound(bool arabic);
    std::unique_ptr<Runtime> pictures;
    std::string device_;
};

TEST_F(PlayerPictures, TheSongSceneAtPhoneAndTabletInArabicAndEnglish) {
    VideoController* controller = nullptr;
    EachPicture(
        "Song",
        [&](bool) {
            controller = nullptr;
            Velmoro::Engine::LandingPageMaster::content = MakeContent(61, Kind::Song);
        },
        [&] {
            if (!controller && (controller = FindObjectOfType<VideoController>()))
                controller->Init(videotest::kLongTestVideo, Track("Music"), Track("VO"));
            // A still picture a little way in: the clip is long, so a loaded machine cannot play
            // it near its end before the pause.
            if (!controller || !controller->Video() || controller->Video()->time() < 0.8) return false;
            controller->Pause();
            return Showing(controller->GetComponent<ui::RawImage>());
        },
        // Back, play and voice (each a button and a toggle), the seek slider; the replay control
        // shows at the end only.
        6,
        [&](bool arabic) {
            // The progress bar fills from the reading side: the filled part touches the bar's
            // right end in Arabic, its left end in English.
            ASSERT_TRUE(controller && controller->slider && controller->PausePlay);
            ExpectFillsFromReadingSide(*controller->slider, arabic);
            // The player, its bar and its buttons stand in the middle of the room under the top
            // bar and take most of it: no empty half.
            Object* bar = Object::FindByName("TopBar");
            ASSERT_TRUE(bar && bar->rectTransform());
            const Rect card = ScreenRectOf(*controller->object().parent());
            const Rect buttons = ScreenRectOf(*controller->PausePlay->object().parent());
            const float room = ScreenRectOf(*bar).y, above = room - card.yMax(), below = buttons.y;
            EXPECT_GT(card.yMax() - buttons.y, 0.55f * room) << "the group takes most of the room";
            EXPECT_NEAR(above, below, 0.1f * room) << "as much room above the group as below it";
            // The song's picture keeps its shape in its card.
            Object* screen = controller->object().parent()->Find("Screen");
            ASSERT_TRUE(screen && controller->GetComponent<ui::RawImage>()->texture);
            ExpectLetterboxed(pictures->GetSystem<RenderSystem>()->ReadFrame(), ScreenRectOf(controller->object()),
                              screen->GetComponent<ui::Image>()->color,
                              *controller->GetComponent<ui::RawImage>()->texture);
        });
}

TEST_F(PlayerPictures, TheStreamedVideoSceneAtPhoneAndTabletInArabicAndEnglish) {
    EachPicture(
        "VideoStream",
        [&](bool arabic) {
            // Offline with saved copies: the related covers have no pictures, the titles show.
            std::vector<std::shared_ptr<const Velmoro::Engine::Ver_2::Entity>> related;
            for (int i = 0; i < 3; ++i) {
                auto c = std::const_pointer_cast<Content>(MakeContent(62 + i, Kind::VideoStream, "clip"));
                c->Category = Kind::Song;
                c->Title = arabic ? std::vector<std::string>{"الشمس المشرقة", "بيت صغير", "السمكة الملونة"}[i]
                                  : std::vector<std::string>{"The bright sun", "A little house", "The bright fish"}[i];
                if (!arabic) c->ContentLanguage = Content::Language::English;
                related.push_back(c);
                const std::string path = Downloader::SongVideoPathByID(c->ID_string());
                std::filesystem::create_directories(std::filesystem::path(path).parent_path());
                std::filesystem::copy_file(videotest::kLongTestVideo, path,
                                           std::filesystem::copy_options::overwrite_existing);
            }
            ContinousContentListView::CleanedEntities = related;
            Velmoro::Engine::LandingPageMaster::content = std::static_pointer_cast<const Content>(related[0]);
        },
        [&] {
            auto* controller = FindObjectOfType<VideoStreamController>();
            // A still picture a little way into the long clip, whatever the machine's load.
            if (!controller || !controller->mediaPlayer || controller->mediaPlayer->time() < 0.8) return false;
            controller->mediaPlayer->Pause();
            // The covers' pictures as they come from the content server: a sun over a meadow each.
            for (auto* cover : FindObjectsOfType<ContentCoverImage>()) {
                if (!cover->StaticImageHolder) continue;
                auto picture = std::make_shared<Texture>(64, 40);
                std::vector<Color> pixels;
                for (int y = 0; y < 40; ++y)
                    for (int x = 0; x < 64; ++x) {
                        const bool sun = (x - 44) * (x - 44) + (y - 26) * (y - 26) < 64;
                        pixels.push_back(sun      ? Color{1, 0.8f, 0.2f, 1}
                                         : y < 14 ? Color{0.45f, 0.75f, 0.35f, 1}
                                                  : Color{0.55f, 0.8f, 1, 1});
                    }
                picture->SetPixels(pixels);
                picture->Apply();
                cover->StaticImageHolder->texture = picture;
                cover->StaticImageHolder->color = {1, 1, 1, 1};
            }
            return Showing(controller->mediaPlayer->GetComponent<ui::RawImage>());
        },
        // Back, the video's frame (a tap shows the controls), play, full screen, the seek slider,
        // save and the related covers in view (two on a phone).
        8,
        [&](bool arabic) {
            // The related row opens at its reading start: the first video at the left in English,
            // at the right in Arabic, and the second beside it.
            std::map<int, float> xs;
            for (auto* cover : FindObjectsOfType<StreamingListContentCoverView>())
                if (cover->content && cover->object().activeInHierarchy())
                    xs[cover->content->ID] =
                        ui::CanvasOf(cover->object())->ScreenRectOf(*cover->object().rectTransform()).center().x;
            ASSERT_TRUE(xs.count(62) && xs.count(63)) << "the first two related videos are in view";
            EXPECT_EQ(xs[62] > xs[63], arabic);
            const float viewWidth = static_cast<float>(RenderSystem::Current()->Width());
            EXPECT_EQ(xs[62] > viewWidth / 2, arabic) << "the first video sits at the side the row is read from";
            auto* seek = FindObjectOfType<MediaSeekSlider>();
            ASSERT_NE(seek, nullptr);
            ExpectFillsFromReadingSide(*seek->GetComponent<ui::Slider>(), arabic);
            FullScreenRound(arabic);
        });
}

// The windowed video letterboxed in its frame; full screen: the video alone over the whole screen,
// letterboxed, its controls hiding themselves; a tap brings them back with the way out, which
// returns the scene as it was.
void PlayerPictures::FullScreenRound(bool arabic) {
    using Velmoro::Engine::Contents::Video::VideoControllersMaster;
    auto* master = FindObjectOfType<VideoControllersMaster>();
    auto* controller = FindObjectOfType<VideoStreamController>();
    ASSERT_TRUE(master && controller && master->FullSreenCanvas && master->ClostBtn && master->FullScreenIcon);
    auto* video = controller->mediaPlayer->GetComponent<ui::RawImage>();
    ASSERT_TRUE(video && video->texture);
    Object& frame = *master->FullSreenCanvas.Get();
    const Color backdrop = frame.GetComponent<ui::Image>()->color;
    auto* render = pictures->GetSystem<RenderSystem>();
    const Rect screen(0, 0, static_cast<float>(render->Width()), static_cast<float>(render->Height()));
    auto step = [&](int frames) {
        for (int i = 0; i < frames; ++i) pictures->Step(1.0 / 60);
    };

    // Windowed, with the controls out of the way for the measure.
    master->SetVisibility(false);
    step(2);
    ASSERT_TRUE(ShapedOtherwise(ScreenRectOf(frame), *video->texture));
    ExpectLetterboxed(render->ReadFrame(), ScreenRectOf(frame), backdrop, *video->texture);
    const Rect windowed = ScreenRectOf(master->object());
    master->SetVisibility(true);

    ui::Button* fullScreen = master->FullScreenIcon->object().parent()->GetComponent<ui::Button>();
    ASSERT_NE(fullScreen, nullptr);
    fullScreen->onClick.Invoke();
    // The tween ends and the controls hide themselves.
    ASSERT_TRUE(videotest::RunRealtimeUntil(
        *pictures, [&] { return !master->ToShow[0]->activeInHierarchy() && Same(ScreenRectOf(frame), screen); }, 12))
        << "full screen with the controls hidden";
    step(2);
    ASSERT_TRUE(render->SaveScreenshot("screenshots/VideoStream-fullscreen-" + device_ + ".png"));
    const Image full = render->ReadFrame();
    ASSERT_TRUE(ShapedOtherwise(screen, *video->texture));
    ExpectLetterboxed(full, screen, backdrop, *video->texture);
    // Nothing but the video: every pixel outside the picture is the backdrop.
    const Rect picture = PictureIn(full, screen, backdrop);
    int stray = 0;
    for (int y = 0; y < full.height; ++y)
        for (int x = 0; x < full.width; ++x) {
            const float sy = static_cast<float>(full.height - 1 - y), sx = static_cast<float>(x);
            const float m = 6; // the measure's inset and a pixel of blending
            const bool inside =
                sx >= picture.x - m && sx <= picture.xMax() + m && sy >= picture.y - m && sy <= picture.yMax() + m;
            if (!inside && !Near(full.Pixel(x, y), backdrop)) ++stray;
        }
    EXPECT_EQ(stray, 0) << "pixels of something other than the video";
    EXPECT_FALSE(master->ClostBtn->activeInHierarchy());

    // A tap on the video shows the controls, the way back among them.
    frame.GetComponent<ui::Button>()->onClick.Invoke();
    step(2);
    ASSERT_TRUE(render->SaveScreenshot("screenshots/VideoStream-fullscreen-controls-" + device_ + ".png"));
    EXPECT_TRUE(fullScreen->object().activeInHierarchy());
    EXPECT_EQ(master->FullScreenIcon->sprite, master->ExitSprite) << "the control reads as the way out";
    int captions = 0, targets = 0;
    EXPECT_EQ(Problems(arabic, captions, targets), std::vector<std::string>{});

    fullScreen->onClick.Invoke();
    ASSERT_TRUE(videotest::RunRealtimeUntil(
        *pictures, [&] { return Same(ScreenRectOf(master->object()), windowed); }, 12))
        << "the stage returns to its place";
    EXPECT_TRUE(master->ClostBtn->activeInHierarchy());
    EXPECT_NE(master->FullScreenIcon->sprite, master->ExitSprite);
}

} // namespace
