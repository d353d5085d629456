// Pictures decode on the loading worker and complete in the main thread's pump: a broken picture is
// its operation's error, and a decode nobody waits for any more is dropped.
#include "platform/render/PictureDecode.h"
#include "platform/render/Texture.h"
#include "platform/storage/AssetContainer.h"
#include "platform/storage/Codecs.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>

using namespace platform;
using storage::AssetWorker;

namespace {

std::vector<std::uint8_t> Png(int w, int h) {
    Image image(w, h);
    for (size_t i = 0; i < image.rgba.size(); ++i) image.rgba[i] = static_cast<std::uint8_t>(i * 7);
    std::vector<std::uint8_t> out;
    std::string error;
    EXPECT_TRUE(storage::ImageCodec::EncodePng(image, out, error)) << error;
    return out;
}

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

TEST(PictureDecode, DecodesOnTheWorkerAndCompletesOnlyInTheMainThreadsPump) {
    std::thread::id stepThread;
    auto op = PictureDecode::Start(Png(6, 4), [&stepThread](Image& image, std::string&) {
        stepThread = std::this_thread::get_id();
        image.rgba[3] = 9; // the caller's own work on the pixels, also done there
        return true;
    });
    // Delivery happens only in the pump, on the thread that runs the frame.
    EXPECT_FALSE(op->IsDone());
    ASSERT_TRUE(AssetWorker::PumpUntilIdle(10));
    ASSERT_TRUE(op->Succeeded()) << op->Error();
    EXPECT_NE(stepThread, std::thread::id());
    EXPECT_NE(stepThread, std::this_thread::get_id());
    auto texture = op->TakeTexture();
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width(), 6);
    EXPECT_EQ(texture->height(), 4);
    EXPECT_EQ(texture->image().rgba[3], 9);
}

TEST(PictureDecode, APictureThatCannotBeUsedIsItsOperationsError) {
    auto truncated = Png(64, 64);
    truncated.resize(truncated.size() / 2);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        PictureDecode::Step step;
    };
    const std::vector<Case> cases{
        {"empty", {}, {}},
        {"garbage", Bytes("<html>not found</html>"), {}},
        {"cut in half", truncated, {}},
        {"disguised as a JPEG", Bytes("\xFF\xD8\xFF<svg width='12000' height='12000'/>"), {}},
        {"refused by the step", Png(2, 2), [](Image&, std::string& e) { return (e = "too small"), false; }},
        {"a step that throws", Png(2, 2), [](Image&, std::string&) -> bool { throw std::runtime_error("boom"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto op = PictureDecode::Start(c.bytes, c.step);
        ASSERT_TRUE(AssetWorker::PumpUntilIdle(10));
        ASSERT_TRUE(op->IsDone());
        EXPECT_FALSE(op->Succeeded());
        EXPECT_FALSE(op->Error().empty());
        EXPECT_EQ(op->TakeTexture(), nullptr);
    }
}

TEST(PictureDecode, ADecodeNobodyWaitsForIsSkippedOrDropped) {
    // The worker is held on a first picture, so the second is still queued when its holder goes.
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    auto first = PictureDecode::Start(Png(2, 2), [released](Image&, std::string&) {
        released.wait();
        return true;
    });
    std::atomic<bool> secondRan{false};
    auto second = PictureDecode::Start(Png(2, 2), [&secondRan](Image&, std::string&) { return secondRan = true; });
    std::weak_ptr<PictureDecode> watch = second;
    second.reset();
    // The first is decoding when its holder goes: its result is dropped at delivery.
    first.reset();
    release.set_value();
    ASSERT_TRUE(AssetWorker::PumpUntilIdle(10));
    EXPECT_FALSE(secondRan) << "a picture nobody waits for is not decoded";
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(AssetWorker::Pending(), 0u);
}

} // namespace
