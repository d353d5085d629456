/*
 * Checks whole-file writes, staged writes, path joining and the data folder against a real
 * temporary folder. The file tests count folder entries as well as reading contents, since a
 * leftover temporary file would not show in the target's text. The joining cases are a table run
 * by one parameterised test, which builds the same folders and links for each row.
 */
#include "platform/storage/Files.h"
#include "platform/storage/Folders.h"

#include "platform/core/Settings.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <filesystem>

namespace fs = std::filesystem;
using platform::storage::Files;
using platform::storage::StagedFile;

TEST(Files, WriteReadDeleteWholeFiles) {
    platform::testing::TempDir dir;
    // The folders a and b do not exist yet, so the first write also has to create them.
    std::string path = dir.Str() + "/a/b/c.txt";
    ASSERT_TRUE(Files::WriteText(path, "first"));
    ASSERT_TRUE(Files::WriteText(path, "second, longer"));
    std::string text;
    ASSERT_TRUE(Files::ReadText(path, text));
    EXPECT_EQ(text, "second, longer");
    // Nothing but the target is left in the folder: the temporary file was renamed over it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path() / "a/b"), fs::directory_iterator()), 1);
    EXPECT_TRUE(Files::Delete(path));
    EXPECT_FALSE(Files::Exists(path));
    EXPECT_TRUE(Files::Delete(path)) << "a missing file is not an error";
    std::string error;
    EXPECT_FALSE(Files::ReadText(path, text, &error));
    EXPECT_NE(error.find("c.txt"), std::string::npos);
}

TEST(Files, StagedFileLeavesOldFileUntilCommitAndNothingOnDiscard) {
    platform::testing::TempDir dir;
    std::string path = dir.Str() + "/video.mp4";
    ASSERT_TRUE(Files::WriteText(path, "old"));
    {
        StagedFile staged;
        ASSERT_TRUE(staged.Open(path));
        // 15 is the length of the text without its terminating zero.
        ASSERT_TRUE(staged.Write("new and partial", 15));
        std::string text;
        Files::ReadText(path, text);
        EXPECT_EQ(text, "old");
        // Dropped uncommitted: as if the download had failed.
    }
    std::string text;
    Files::ReadText(path, text);
    EXPECT_EQ(text, "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1);

    // Here Discard is called while the object is still alive, unlike the block above, where the
    // destructor does the cleaning up. The count stays 1 because video.mp4 is still there.
    StagedFile fresh;
    ASSERT_TRUE(fresh.Open(dir.Str() + "/new.bin"));
    fresh.Write("x", 1);
    fresh.Discard();
    EXPECT_FALSE(Files::Exists(dir.Str() + "/new.bin"));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1);
}

struct JoinCase {
    const char* relative;
    bool accepted;
    const char* expected; // relative to the base, when accepted
};

class SafeJoin : public ::testing::TestWithParam<JoinCase> {};

// Two links sit inside the base: "escape" leads out of it and "inner" leads to another folder
// within it. None of the joined files exist, so acceptance cannot depend on the target being
// there.
TEST_P(SafeJoin, KeepsPathsInsideTheirFolder) {
    platform::testing::TempDir dir;
    fs::create_directories(dir.Path() / "base/sub");
    fs::create_directories(dir.Path() / "outside");
    fs::create_directory_symlink(dir.Path() / "outside", dir.Path() / "base/escape");
    fs::create_directory_symlink(dir.Path() / "base/sub", dir.Path() / "base/inner");
    std::string base = (dir.Path() / "base").string();
    std::string out;
    const JoinCase& c = GetParam();
    EXPECT_EQ(Files::SafeJoin(base, c.relative, out), c.accepted) << c.relative;
    // An accepted path keeps the link's own name: "inner/file" comes back as base/inner/file, not
    // base/sub/file. A refused one must leave the output empty.
    if (c.accepted) EXPECT_EQ(out, base + "/" + c.expected);
    else EXPECT_TRUE(out.empty());
}

// "sub/../../file" goes down one level and up two, so it ends above the base. "escape/file" has no
// ".." at all and is refused only because of where the link leads. A "." part is accepted but
// dropped from the result.
INSTANTIATE_TEST_SUITE_P(
    Paths, SafeJoin,
    ::testing::Values(JoinCase{"SFX/Tap.ogg", true, "SFX/Tap.ogg"},
                      JoinCase{"Dialogs/\xD9\x8DRecommendations.json", true, "Dialogs/\xD9\x8DRecommendations.json"},
                      JoinCase{"sub/./file name.png", true, "sub/file name.png"},
                      JoinCase{"inner/file", true, "inner/file"}, JoinCase{"../outside/file", false, ""},
                      JoinCase{"sub/../../file", false, ""}, JoinCase{"/etc/passwd", false, ""},
                      JoinCase{"escape/file", false, ""}, JoinCase{"", false, ""}));

TEST(Folders, DataFolderFollowsTheSettingAndIsPrivate) {
    platform::testing::TempDir dir;
    std::string wanted = dir.Str() + "/data";
    std::string saved = platform::Settings::Command().dataDir;
    platform::Settings::MutableCommand().dataDir = wanted;
    EXPECT_EQ(platform::storage::Folders::DataDir(), wanted);
    struct stat st {};
    // Nothing in the test creates the folder, so a successful stat shows that DataDir made it.
    ASSERT_EQ(::stat(wanted.c_str(), &st), 0);
    // The mask removes the file type bits, leaving the permissions: 0700 is full access for the
    // owner and none for others.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    platform::Settings::MutableCommand().dataDir = saved;
    EXPECT_EQ(platform::storage::Folders::ShippedDir(), platform::Settings::ResourcesDir() + "/shipped");
}
