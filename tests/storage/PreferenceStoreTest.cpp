/*
 * Checks the typed key-value store on real files: one value per key, persistence, recovery from a
 * damaged file, and what is left after a writer is killed. Most tests open their own
 * PreferenceStore on a path in a temporary folder, and reopening the same path shows what reached
 * the disk. The Preferences test instead uses the shared static store, whose place comes from the
 * settings.
 */
#include "platform/storage/PreferenceStore.h"

#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/storage/Files.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <thread>

namespace fs = std::filesystem;
using platform::storage::PreferenceStore;

TEST(PreferenceStore, KeepsOneTypedValuePerKey) {
    platform::testing::TempDir dir;
    PreferenceStore store(dir.Str() + "/prefs.db");
    const std::string arabic = "\xD8\xA7\xD9\x84\xD9\x84\xD8\xBA\xD8\xA9 key::with spaces";
    store.SetInt("Player1_count", -7);
    store.SetFloat("color_Player1_bg.r", 0.25f);
    store.SetString(arabic, "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7");
    // The defaults passed here differ from the stored values, so a failed lookup cannot pass for a
    // hit.
    EXPECT_EQ(store.GetInt("Player1_count", 3), -7);
    EXPECT_FLOAT_EQ(store.GetFloat("color_Player1_bg.r", 1), 0.25f);
    EXPECT_EQ(store.GetString(arabic, "none"), "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7");
    // Missing keys and reads of another kind give the caller's default.
    EXPECT_EQ(store.GetInt("missing", 42), 42);
    // The key holds the integer -7. It is not converted to "-7" or -7.0; a read of another kind
    // counts as a miss.
    EXPECT_EQ(store.GetString("Player1_count", "dflt"), "dflt");
    EXPECT_FLOAT_EQ(store.GetFloat("Player1_count", 9.5f), 9.5f);
    // A key holds one value: writing another kind replaces it.
    store.SetString("Player1_count", "now text");
    EXPECT_EQ(store.GetInt("Player1_count", 3), 3);
    EXPECT_EQ(store.GetString("Player1_count"), "now text");

    EXPECT_TRUE(store.HasKey(arabic));
    store.DeleteKey(arabic);
    EXPECT_FALSE(store.HasKey(arabic));
    store.DeleteKey("never there");
    EXPECT_TRUE(store.HasKey("Player1_count"));
}

TEST(PreferenceStore, ValuesSurviveReopenAndFilesArePrivate) {
    platform::testing::TempDir dir;
    std::string path = dir.Str() + "/prefs.db";
    {
        // The inner scope closes this store before the path is opened again, so the values below
        // come from the file.
        PreferenceStore store(path);
        store.SetInt("user::id", 1234);
        // Quotes, a semicolon and a comment mark must come back as plain text, which they would
        // not if the value were pasted into an SQL statement.
        store.SetString("user::email", "a'b\"; DROP TABLE prefs; --@example.com");
        store.SetFloat("f", 1e-3f);
    }
    PreferenceStore again(path);
    EXPECT_EQ(again.GetInt("user::id"), 1234);
    EXPECT_EQ(again.GetString("user::email"), "a'b\"; DROP TABLE prefs; --@example.com");
    EXPECT_FLOAT_EQ(again.GetFloat("f"), 1e-3f);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(PreferenceStore, DamagedFileIsMovedAsideAndAFreshStoreStarts) {
    platform::testing::TempDir dir;
    std::string path = dir.Str() + "/prefs.db";
    std::string garbage;
    // 400 times 23 characters gives 9200 bytes of text.
    for (int i = 0; i < 400; ++i) garbage += "this is not a database ";
    platform::testing::WriteFile(path, garbage);
    platform::LogCapture log;
    PreferenceStore store(path);
    EXPECT_TRUE(store.IsOpen());
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "is damaged"));
    store.SetInt("k", 5);
    EXPECT_EQ(store.GetInt("k"), 5);
    // Adds one for each file name with the mark. Exactly one must exist: the damaged data is kept,
    // and moved only once.
    int aside = 0;
    for (const auto& e : fs::directory_iterator(dir.Path()))
        aside += e.path().filename().string().find(".damaged-") != std::string::npos;
    EXPECT_EQ(aside, 1);
}

TEST(Preferences, DefaultStoreLivesInTheDataFolder) {
    platform::testing::TempDir dir;
    std::string saved = platform::Settings::Command().dataDir;
    // Must be set before the first Preferences call, which opens the store in the folder named
    // here. Close comes before the old value returns, so the shared store does not stay tied to
    // this folder.
    platform::Settings::MutableCommand().dataDir = dir.Str();
    platform::storage::Preferences::SetInt("debugmode", 1);
    EXPECT_EQ(platform::storage::Preferences::GetInt("debugmode"), 1);
    EXPECT_TRUE(platform::storage::Files::IsFile(dir.Str() + "/prefs.db"));
    platform::storage::Preferences::Close();
    platform::Settings::MutableCommand().dataDir = saved;
}

// A child writes rounds of values as fast as it can and is killed at a random moment; every key
// must then hold a value of some round, whole, and the rounds must be in write order.
TEST(PreferenceStore, KillDuringWritesLeavesEveryKeyOldOrNew) {
    platform::testing::TempDir dir;
    std::string path = dir.Str() + "/prefs.db";
    constexpr int Keys = 8;
    // A value mixed from two rounds cannot match: the number in front and the 2000 repeated
    // letters both follow from the round.
    auto text = [](int round) {
        return "round-" + std::to_string(round) + "-" + std::string(2000, char('a' + round % 26));
    };
    // The trials share one file, so later children carry on from the round they find in k0.
    for (int trial = 0; trial < 4; ++trial) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            // Opened after the fork, so parent and child never share an open store. The loop has
            // no exit, which keeps the child from running on into the test code.
            PreferenceStore store(path);
            int round = store.GetInt("k0", 0);
            for (;;) {
                ++round;
                for (int k = 0; k < Keys; ++k) store.SetInt("k" + std::to_string(k), round);
                store.SetString("text", text(round));
                store.SetInt("textRound", round);
                if (round % 5 == 0) {
                    char c = 1;
                    (void)!::write(ready[1], &c, 1);
                }
            }
        }
        ::close(ready[1]);
        char c;
        // Blocks until the child has finished a round divisible by five. As the parent has closed
        // its own write end, a child that dies early gives 0 here instead of a hang.
        ASSERT_EQ(::read(ready[0], &c, 1), 1); // some rounds are on the disk
        // Waits 3, 10, 17 and 24 ms over the four trials, so that the kill lands at different
        // points.
        std::this_thread::sleep_for(std::chrono::milliseconds(3 + trial * 7));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(ready[0]);

        platform::LogCapture log;
        PreferenceStore store(path);
        EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
        int first = store.GetInt("k0", -1);
        ASSERT_GT(first, 0);
        // Keys are written in order, so the values may drop by one at a single place. Killed after
        // k2 in round 12, k0 to k2 hold 12 and the rest 11. A rise back to 12 fails the first
        // check; a second drop to 10 fails the one against first - 1.
        int previous = first;
        for (int k = 1; k < Keys; ++k) {
            int v = store.GetInt("k" + std::to_string(k), -1);
            EXPECT_TRUE(v == previous || v == previous - 1) << "key " << k << " = " << v << " after " << previous;
            EXPECT_GE(v, first - 1);
            previous = std::min(previous, v);
        }
        int textRound = store.GetInt("textRound", -1);
        std::string stored = store.GetString("text");
        // The text is written before its round number, so a kill between the two leaves the text
        // one round ahead.
        EXPECT_TRUE(stored == text(textRound) || stored == text(textRound + 1)) << stored.substr(0, 20);
    }
}
