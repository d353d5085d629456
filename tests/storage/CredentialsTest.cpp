#include "platform/storage/Credentials.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>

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

TEST(Credentials, WithoutASecretServiceTheTokenStaysInMemoryWithOneWarning) {
    const char* saved = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    std::string keep = saved ? saved : "";
    ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    Credentials::UseBackend(nullptr);
    platform::LogCapture log;
    Credentials::Set("user::token", "abc123");
    EXPECT_EQ(Credentials::Get("user::token"), "abc123");
    Credentials::Set("user::token", "def456");
    EXPECT_STREQ(Credentials::BackendName(), "memory");
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 1);
    EXPECT_FALSE(log.Contains("abc123"));
    if (saved) ::setenv("DBUS_SESSION_BUS_ADDRESS", keep.c_str(), 1);
    Credentials::UseBackend(nullptr);
}
