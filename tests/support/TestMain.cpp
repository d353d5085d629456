// The main of every test program: settings from the source tree's resources, and a console that
// shows warnings and errors only (tests read the log through LogCapture).
#include "platform/core/Log.h"
#include "platform/core/Settings.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    platform::Log::SetConsoleLevel(platform::LogLevel::Warning);
    platform::Settings::LoadDefaults();
    return RUN_ALL_TESTS();
}
