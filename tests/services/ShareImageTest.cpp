// Sharing a picture on the desktop: a PNG in the user's pictures folder, and nothing for a name that
// would leave it or for a missing picture.
#include "platform/core/Log.h"
#include "platform/services/ShareService.h"
#include "platform/storage/Files.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace platform;
using platform::services::ShareService;

TEST(ShareImage, TheDesktopSavesAPngInThePicturesFolderAndRefusesPaths) {
    platform::testing::TempDir pictures;
    setenv("XDG_PICTURES_DIR", pictures.Str().c_str(), 1);
    Texture picture(6, 4);
    picture.SetPixel(1, 1, Color(1, 0, 0));
    ASSERT_TRUE(ShareService::ShareImage({&picture, "Velmoro_Screenshot_17.5", "", ""}));
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(storage::Files::ReadBytes(pictures.Str() + "/Velmoro_Screenshot_17.5.png", bytes));
    Texture back;
    ASSERT_TRUE(back.LoadImage(bytes));
    EXPECT_EQ(back.width(), 6);
    EXPECT_EQ(back.GetPixel(1, 1), Color(1, 0, 0, 1));

    LogCapture log;
    for (const char* name : {"../outside", "a/b", "", ".hidden"})
        EXPECT_FALSE(ShareService::ShareImage({&picture, name, "", ""})) << name;
    EXPECT_FALSE(ShareService::ShareImage({nullptr, "none", "", ""}));
    EXPECT_FALSE(storage::Files::Exists(pictures.Str() + "/../outside.png"));
    unsetenv("XDG_PICTURES_DIR");
}
