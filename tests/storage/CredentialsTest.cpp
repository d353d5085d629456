#include "platform/storage/Credentials.h"

#include "platform/core/Log.h"
#include "platform/core/Settings.h"

#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

#include <cstdlib>
#include <filesystem>

using platform::storage::Credentials;

TEST(Credentials, MemoryBackendStoresReadsAndRemoves) {
    Credentials::UseBackend(platform::storage::MakeMemoryCredentialBackend());
    platform::LogCapture log;
    EXPECT_EQ(Credentials::Get("user::token"), "");
    Credentials::Set("user::token", "s3cr3t-t0ken");
    EXPECT_EQ(Credentials::Get("user::token"), "s3cr3t-t0ken");
    Credentials::Remove("user::token");
    EXPECT_EQ(Credentials::Get("user::token"), "");
    EXPECT_FALSE(log.Contains("s3cr3t")) << "secrets are never logged";
}

// Without a secret service the token goes to a file in the data folder that only the user can
// read, so the next run finds it; the one warning names the file and never the token.
TEST(Credentials, WithoutASecretServiceTheTokenIsKeptInAUserOnlyFileAcrossRuns) {
    const char* saved = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    std::string keep = saved ? saved : "";
    ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    platform::testing::TempDir dir;
    const std::string previous = platform::Settings::Command().dataDir;
    platform::Settings::MutableCommand().dataDir = (dir.Path() / "data").string();
    Credentials::UseBackend(nullptr);
    platform::LogCapture log;
    Credentials::Set("user::token", "abc123");
    EXPECT_EQ(Credentials::Get("user::token"), "abc123");
    Credentials::Set("user::token", "def456");
    EXPECT_STREQ(Credentials::BackendName(), "user-only file");
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(platform::storage::kCredentialsFileName));
    EXPECT_FALSE(log.Contains("abc123") || log.Contains("def456"));

    const auto file = dir.Path() / "data" / platform::storage::kCredentialsFileName;
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));

    // The next run chooses its backend anew and reads the same file.
    Credentials::UseBackend(nullptr);
    EXPECT_EQ(Credentials::Get("user::token"), "def456");
    Credentials::Remove("user::token");
    Credentials::UseBackend(nullptr);
    EXPECT_EQ(Credentials::Get("user::token"), "");

    platform::Settings::MutableCommand().dataDir = previous;
    if (saved) ::setenv("DBUS_SESSION_BUS_ADDRESS", keep.c_str(), 1);
    Credentials::UseBackend(nullptr);
}

// The real backend, in a private session bus with a freshly unlocked keyring (its own HOME and
// runtime folder), so that the user's own keyring is never touched. The keyring needs some
// password to be created unlocked; this one guards nothing.
TEST(Credentials, SecretServiceBackendRoundTripsInAPrivateSession) {
    if (std::system("command -v dbus-run-session >/dev/null && command -v gnome-keyring-daemon >/dev/null") != 0) {
        GTEST_SKIP() << "dbus-run-session or gnome-keyring-daemon is not installed";
    }
    platform::testing::TempDir dir;
    std::filesystem::create_directories(dir.Path() / "run");
    std::filesystem::permissions(dir.Path() / "run", std::filesystem::perms::owner_all);
    // The probe's path is handed to the inner shell as $0, which keeps it out of the quoted
    // script, and exec makes the probe's exit code the shell's own.
    std::string command = "env -u DBUS_SESSION_BUS_ADDRESS HOME='" + dir.Str() + "' XDG_RUNTIME_DIR='" + dir.Str() +
                          "/run' XDG_DATA_HOME='" + dir.Str() + "/data' timeout 30 dbus-run-session -- sh -c " +
                          "'printf throwaway-keyring | gnome-keyring-daemon --unlock --components=secrets >/dev/null "
                          "2>&1; exec \"$0\"' '" +
                          CREDENTIALS_PROBE + "' >'" + dir.Str() + "/out.txt' 2>/dev/null";
    int status = std::system(command.c_str());
    EXPECT_EQ(status, 0) << platform::testing::ReadFile(dir.Path() / "out.txt");
    EXPECT_NE(platform::testing::ReadFile(dir.Path() / "out.txt").find("round trip ok"), std::string::npos);
}
