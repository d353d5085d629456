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
    std::unique_ptr<Runtime> pictures;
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
            ASSERT_TRUE(controller && controller->slider && controller->slider->fillRect);
            Object& bar = controller->slider->object();
            Object& fill = *controller->slider->fillRect.Get();
            const Rect whole = ui::CanvasOf(bar)->ScreenRectOf(*bar.rectTransform());
            const Rect filled = ui::CanvasOf(fill)->ScreenRectOf(*fill.rectTransform());
            ASSERT_LT(filled.width, whole.width * 0.5f) << "a little of the song, not all of it";
            if (arabic) {
                EXPECT_NEAR(filled.xMax(), whole.xMax(), whole.width * 0.02f) << "fills from the right";
                EXPECT_GT(filled.x, whole.center().x);
            } else {
                EXPECT_NEAR(filled.x, whole.x, whole.width * 0.02f) << "fills from the left";
                EXPECT_LT(filled.xMax(), whole.center().x);
            }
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
                std::filesystem::copy_file(videotest::kTestVideo, path,
                                           std::filesystem::copy_options::overwrite_existing);
            }
            ContinousContentListView::CleanedEntities = related;
            Velmoro::Engine::LandingPageMaster::content = std::static_pointer_cast<const Content>(related[0]);
        },
        [&] {
            auto* controller = FindObjectOfType<VideoStreamController>();
            if (!controller || !controller->mediaPlayer || controller->mediaPlayer->position() < 0.4f) return false;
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
        [](bool arabic) {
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
        });
}

} // namespace
