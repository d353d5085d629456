// The story authoring aids: the narration marks and tappable-word records read from their data
// (defaults and wrong values), and the audio scope's picture, laid out and drawn by a camera.
#include "app/players/story/MarkersData.h"
#include "app/players/story/ScopeViewer.h"
#include "app/players/story/WordsTappingObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Settings.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSystem.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>

namespace {

namespace Sync = Velmoro::Tools::AudioTextSyncer;
using Velmoro::Tools::WordsTapping::WordsTappingObject;

template <typename T> T Read(const nlohmann::json& j) {
    T value;
    platform::LoadContext ctx;
    platform::RecordCodec<T>::Read(j, value, ctx);
    return value;
}

TEST(AuthoringAidsTest, MarkersReadInClipOrderWithTheirLineBreaks) {
    const auto data = Read<Sync::MarkersData>(
        {{"Markers",
          {{{"position", 0.5}, {"text", "كان"}, {"newLine", true}}, {{"position", 1.25}, {"text", "يا ما كان"}}}}});
    ASSERT_EQ(data.Markers.size(), 2u);
    EXPECT_FLOAT_EQ(data.Markers[0].position, 0.5f);
    EXPECT_EQ(data.Markers[0].text, "كان");
    EXPECT_TRUE(data.Markers[0].newLine);
    EXPECT_FLOAT_EQ(data.Markers[1].position, 1.25f);
    EXPECT_FALSE(data.Markers[1].newLine);
    const Sync::Marker made("word", 2.0f, true);
    EXPECT_EQ(made.text, "word");
    EXPECT_FLOAT_EQ(made.position, 2.0f);
    EXPECT_TRUE(made.newLine);
    // Written back, a mark reads the same.
    const nlohmann::json written = platform::RecordCodec<Sync::Marker>::Write(made, platform::SaveContext{});
    const auto again = Read<Sync::Marker>(written);
    EXPECT_EQ(again.text, "word");
    EXPECT_TRUE(again.newLine);
}

TEST(AuthoringAidsTest, TappingWordCountsOnceUnlessTold) {
    const auto word = Read<WordsTappingObject>({{"IsActive", true}, {"EnglishName", "sun"}, {"ArabicText", "شمس"}});
    EXPECT_TRUE(word.IsActive);
    EXPECT_EQ(word.EnglishName, "sun");
    EXPECT_EQ(word.ArabicText, "شمس");
    EXPECT_EQ(word.Count, 1);
    EXPECT_EQ(word.Audio, nullptr);
    EXPECT_EQ(Read<WordsTappingObject>({{"Count", 3}}).Count, 3);
}

TEST(AuthoringAidsTest, WrongValuesAreRefused) {
    const nlohmann::json bad[] = {
        {{"Markers", {{{"position", "late"}}}}},
        {{"Markers", "none"}},
    };
    for (const auto& j : bad) EXPECT_THROW(Read<Sync::MarkersData>(j), platform::FieldError) << j.dump();
    EXPECT_THROW(Read<WordsTappingObject>({{"Count", "many"}}), platform::FieldError);
    EXPECT_THROW(Read<WordsTappingObject>({{"Audio", {{"asset", "res:NoSuchClip"}}}}), platform::FieldError);
}

TEST(AuthoringAidsTest, ScopeScalesEachChannelByItsOwnPeak) {
    std::vector<float> left(Sync::ScopeViewer::SampleCount, 0.0f), right(Sync::ScopeViewer::SampleCount, 0.0f);
    left[1] = 0.25f;
    left[2] = -0.5f;
    left[1000] = 0.9f; // past the drawn fifth, yet the peak is the whole buffer's
    right[3] = 0.1f;   // the right peak: drawn at the top edge
    const auto picture = Sync::ScopeViewer::Layout(left, right);
    EXPECT_FLOAT_EQ(picture.rim.topLeft.x, -0.525f);
    EXPECT_FLOAT_EQ(picture.rim.bottomRight.y, -0.55f);
    EXPECT_FLOAT_EQ(picture.panel.topLeft.y, 0.5f);
    EXPECT_EQ(picture.panel.color.r, 0.0f);
    const int perChannel = Sync::ScopeViewer::DrawnSamples - 1;
    ASSERT_EQ(Sync::ScopeViewer::DrawnSamples, 409);
    ASSERT_EQ(picture.traces.size(), static_cast<size_t>(2 * perChannel));
    // Left: sample i at x = i / 409 - 0.5, y = value x 0.5 / peak (the peak of the whole buffer).
    EXPECT_FLOAT_EQ(picture.traces[0].from.x, -0.5f);
    EXPECT_FLOAT_EQ(picture.traces[1].from.y, 0.25f * 0.5f / 0.9f);
    EXPECT_FLOAT_EQ(picture.traces[1].to.x, 2.0f / 409 - 0.5f);
    EXPECT_FLOAT_EQ(picture.traces[perChannel - 1].to.x, 408.0f / 409 - 0.5f);
    EXPECT_FLOAT_EQ(picture.traces[perChannel + 2].to.y, 0.5f);
    // Silence keeps a peak of 1: a flat line through the middle.
    const auto silent = Sync::ScopeViewer::Layout(std::vector<float>(2048, 0.0f), std::vector<float>(2048, 0.0f));
    for (const auto& s : silent.traces) EXPECT_EQ(s.from.y, 0.0f);
}

class ScopeDrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Settings::Set("screenWidth", 200);
        platform::Settings::Set("screenHeight", 200);
        runtime = std::make_unique<platform::Runtime>(platform::RuntimeOptions{true, true});
        system = runtime->GetSystem<platform::RenderSystem>();
        auto* cam = platform::Object::Create("Main Camera");
        cam->tag = "MainCamera";
        auto* camera = cam->AddComponent<platform::Camera>();
        camera->orthographicSize = 1; // 100 px per unit
        camera->backgroundColor = platform::Color(0, 0, 1);
    }
    void TearDown() override {
        runtime.reset();
        platform::Settings::Reset();
        platform::Settings::LoadDefaults();
    }
    // (x, y from the bottom) of the frame: its red, green and blue.
    std::array<int, 3> Pixel(int x, int y) const {
        const platform::Image frame = system->ReadFrame();
        const auto* p = frame.Pixel(x, frame.height - 1 - y);
        return {p[0], p[1], p[2]};
    }
    std::unique_ptr<platform::Runtime> runtime;
    platform::RenderSystem* system = nullptr;
};

TEST_F(ScopeDrawingTest, DrawsRimPanelAndTraceInItsOwnFrameOnce) {
    ASSERT_NE(system, nullptr);
    auto* o = platform::Object::Create("Scope");
    o->transform().SetLocalScale({1.6f, 1.6f, 1}); // 160 px across, centred on the screen
    auto* scope = o->AddComponent<Sync::ScopeViewer>();
    runtime->Step(1.0 / 60);
    ASSERT_NE(scope->material(), nullptr);
    const auto material = scope->material();
    EXPECT_EQ(scope->Samples(0).size(), 2048u);
    EXPECT_EQ(scope->Samples(1).size(), 2048u);
    runtime->Step(1.0 / 60);
    scope->Start(); // a second start keeps the material made first
    EXPECT_EQ(scope->material(), material);
    using Rgb = std::array<int, 3>;
    EXPECT_EQ(Pixel(100 - 82, 100), (Rgb{255, 255, 255})) << "the rim, between 0.5 and 0.525 of the scale";
    EXPECT_EQ(Pixel(100 - 60, 140), (Rgb{0, 0, 0})) << "the panel";
    EXPECT_EQ(Pixel(5, 5), (Rgb{0, 0, 255})) << "beside the scope: the camera's background";
    // The silent mix draws a flat white trace across the panel's middle row.
    bool traced = false;
    for (int y = 98; y <= 101; ++y) traced = traced || Pixel(100, y) == Rgb{255, 255, 255};
    EXPECT_TRUE(traced);
    // Switched off, the scope is not drawn.
    o->SetActive(false);
    runtime->Step(1.0 / 60);
    EXPECT_EQ(Pixel(100 - 60, 140), (Rgb{0, 0, 255}));
}

} // namespace
