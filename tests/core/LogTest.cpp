// The --log option: the file keeps every line, the console only warnings and errors.
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(LogFileTest, FileKeepsEveryLineWhileTheConsoleShowsWarningsAndErrors) {
    platform::testing::TempDir dir;
    const std::string path = (dir.Path() / "run.log").string();
    // Kept in named strings because argv takes pointers to writable characters, which must stay
    // valid through both calls of Load.
    std::string program = "velmoro", flag = "--log", value = path;
    char* argv[] = {program.data(), flag.data(), value.data()};
    int exitCode = -1;
    ::testing::internal::CaptureStderr();
    // Loaded once before the level is changed, so that the second call has a changed console level
    // to put back.
    ASSERT_TRUE(platform::Settings::Load(3, argv, exitCode));
    platform::Log::SetConsoleLevel(platform::LogLevel::Info); // Load must quiet the console again
    ASSERT_TRUE(platform::Settings::Load(3, argv, exitCode));
    platform::Log::Info("a request was answered");
    platform::Log::Warning("the server is slow");
    platform::Log::Error("the catalogue is broken");
    const std::string console = ::testing::internal::GetCapturedStderr();
    // The log file and the parsed command belong to the whole process. Both are reset before the
    // checks, so that later tests do not go on writing to this file and its use has ended before
    // it is read.
    platform::Log::SetFile("");
    platform::Settings::MutableCommand() = {};

    // The information line must be missing here and present in the file below, which shows that
    // the console's level does not filter the file.
    EXPECT_EQ(console.find("a request was answered"), std::string::npos) << console;
    EXPECT_NE(console.find("the server is slow"), std::string::npos) << console;
    EXPECT_NE(console.find("the catalogue is broken"), std::string::npos) << console;
    const std::string file = platform::testing::ReadFile(path);
    for (const char* line : {"a request was answered", "the server is slow", "the catalogue is broken"})
        EXPECT_NE(file.find(line), std::string::npos) << line << " missing from:\n" << file;
}

} // namespace
