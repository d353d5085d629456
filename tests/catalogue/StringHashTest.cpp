// Stored file names must never change between runs: files stored earlier are found by them.
#include "app/catalogue/Downloader.h"

#include <gtest/gtest.h>

namespace {

// Expected values are literals, so a change to the hash fails here instead of moving both sides of
// the comparison. After such a change, files stored earlier would no longer be found under their
// names.
struct HashCase {
    const char* utf8;
    std::int32_t expected; // worked out separately over the text's UTF-16 code units
};

class StringHash32Test : public ::testing::TestWithParam<HashCase> {};

TEST_P(StringHash32Test, HashesUtf16CodeUnits) {
    EXPECT_EQ(Downloader::StringHash32(std::string_view(GetParam().utf8)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, StringHash32Test,
    ::testing::Values(HashCase{"", 371857150}, HashCase{"abc", 1099313834},
                      HashCase{"http://127.0.0.1:8080/engine-2-assets/Assets/00000012/Image_Cover.jpg", -915440536},
                      HashCase{"\xD9\x82\xD8\xB5\xD8\xA9", -2107031874}, // Arabic, one unit per letter
                      HashCase{"\xF0\x9F\x98\x80x", 1131360249}));       // a surrogate pair counts as two units

// The three Arabic letters are six bytes in UTF-8 but three UTF-16 units, so hashing the raw bytes
// would give one text two different hashes.
TEST(StringHash32, Utf8AndUtf16FormsAgree) {
    EXPECT_EQ(Downloader::StringHash32(std::u16string_view(u"\u0642\u0635\u0629 story")),
              Downloader::StringHash32(std::string_view("\xD9\x82\xD8\xB5\xD8\xA9 story")));
}

TEST(StringHash32, AUnitOfZeroEndsTheText) {
    // The explicit length of 5 keeps the zero and "cd" in the string; without it the constructor
    // would stop at the zero.
    const std::u16string withZero(u"ab\0cd", 5);
    EXPECT_EQ(Downloader::StringHash32(std::u16string_view(withZero)),
              Downloader::StringHash32(std::u16string_view(u"ab")));
}

TEST(FileNameFromURL, HashUnderscoreFileNameAndExtension) {
    // The hash covers the whole URL (the same value as in the table above), and the extension is
    // added again after the full file name.
    EXPECT_EQ(Downloader::FileNameFromURL("http://127.0.0.1:8080/engine-2-assets/Assets/00000012/Image_Cover.jpg"),
              "-915440536_Image_Cover.jpg.jpg");
    EXPECT_EQ(Downloader::FileNameFromURL("http://127.0.0.1:8080/engine-2-assets/Assets/00000007/Video.mp4"),
              "1616137916_Video.mp4.mp4");
}

TEST(FileNameFromURL, NegativeHashKeepsItsSign) {
    const std::string name =
        Downloader::FileNameFromURL("http://127.0.0.1:8080/engine-2-assets/Assets/00000001/Image_Landing.jpg");
    EXPECT_EQ(name, "-1957320480_Image_Landing.jpg.jpg");
}

TEST(FileNameFromURL, NameWithoutExtensionAddsNone) {
    // The last segment has no dot, and the dots in the host must not be taken for an extension.
    const std::string url = "http://127.0.0.1:8080/engine-2-assets/Assets/00000012/Android/AssetsBundle";
    EXPECT_EQ(Downloader::FileNameFromURL(url),
              std::to_string(Downloader::StringHash32(std::string_view(url))) + "_AssetsBundle");
}

} // namespace
