// Rounded cover copies are made once per picture: a row bound again to a URL it showed gets the
// same copy, even after the fetched texture itself was let go and decoded anew.
#include "app/library/covers/CoverPicture.h"
#include "platform/core/AsyncOperation.h"
#include "platform/render/Texture.h"
#include "platform/storage/AssetContainer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::shared_ptr<platform::Texture> Opaque(int w, int h) {
    auto t = std::make_shared<platform::Texture>(w, h);
    for (auto& byte : t->MutableImage().rgba) byte = 255;
    return t;
}

TEST(CoverPicture, ACopyIsMadeOncePerUrlAndRadiusAndOutlivesItsSource) {
    const std::string url = "http://127.0.0.1/engine-2-assets/Assets/7/Image_Cover.png";
    auto first = Opaque(40, 20);
    auto rounded = CoverPicture::Rounded(first, 0.25f, url);
    ASSERT_TRUE(rounded);
    EXPECT_NE(rounded, first) << "the fetched picture stays as it came";
    EXPECT_LT(rounded->image().Pixel(0, 0)[3], 255) << "corners cut";
    EXPECT_EQ(rounded->image().Pixel(20, 10)[3], 255);
    EXPECT_EQ(first->image().Pixel(0, 0)[3], 255);

    first.reset(); // the fetch-and-cache service let it go; the next bind decodes it again
    EXPECT_EQ(CoverPicture::Kept(url, 0.25f), rounded);
    EXPECT_EQ(CoverPicture::Rounded(Opaque(40, 20), 0.25f, url), rounded);
    EXPECT_EQ(CoverPicture::Kept(url, 0.1f), nullptr) << "another radius is another copy";
    EXPECT_NE(CoverPicture::Rounded(Opaque(40, 20), 0.1f, url), rounded);
    EXPECT_EQ(CoverPicture::Kept("", 0.25f), nullptr);

    // Without a URL a copy is found only through its living source.
    auto source = Opaque(8, 8);
    auto unnamed = CoverPicture::Rounded(source, 0.25f);
    EXPECT_EQ(CoverPicture::Rounded(source, 0.25f), unnamed);
    EXPECT_NE(CoverPicture::Rounded(Opaque(8, 8), 0.25f), unnamed);
    EXPECT_EQ(CoverPicture::Rounded(nullptr, 0.25f, url), nullptr);
}

TEST(CoverPicture, ACopyMadeOnTheWorkerIsTheSameCopyKeptForItsUrl) {
    CoverPicture::Forget();
    const std::string url = "http://127.0.0.1/engine-2-assets/Assets/8/Image_Cover.png";
    auto source = Opaque(40, 20);
    std::vector<std::shared_ptr<platform::Texture>> got;
    auto op = CoverPicture::RoundedAsync(source, 0.25f, url, [&](auto rounded) { got.push_back(rounded); });
    EXPECT_TRUE(got.empty()) << "made on the worker, delivered on the main thread";
    platform::storage::AssetWorker::PumpUntilIdle(10);
    ASSERT_TRUE(op->IsDone());
    ASSERT_EQ(got.size(), 1u);
    ASSERT_TRUE(got[0]);
    EXPECT_EQ(CoverPicture::Kept(url, 0.25f), got[0]);
    EXPECT_LT(got[0]->image().Pixel(0, 0)[3], 255) << "corners cut";
    EXPECT_EQ(got[0]->image().Pixel(20, 10)[3], 255);
    EXPECT_EQ(got[0]->image().rgba, CoverPicture::Rounded(Opaque(40, 20), 0.25f, "")->image().rgba)
        << "the same pixels the main thread's copy has";

    // Kept, it comes back at once; a destroyed picture gives none.
    EXPECT_TRUE(
        CoverPicture::RoundedAsync(source, 0.25f, url, [&](auto rounded) { got.push_back(rounded); })->IsDone());
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1], got[0]);
    auto gone = Opaque(40, 20);
    gone->Destroy();
    CoverPicture::RoundedAsync(gone, 0.25f, "", [&](auto rounded) { got.push_back(rounded); });
    platform::storage::AssetWorker::PumpUntilIdle(10);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[2], nullptr);
}

} // namespace
