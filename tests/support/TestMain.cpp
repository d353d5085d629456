// The main of every test program: settings from the source tree's resources, a console that
// shows warnings and errors only (tests read the log through LogCapture), a data folder of its
// own, so no test reads or writes the user's data folder or another test program's, and the types
// of the libraries it links.
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/core/Types.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    platform::Log::SetConsoleLevel(platform::LogLevel::Warning);
    platform::testing::TempDir dataHome;
    setenv("XDG_DATA_HOME", dataHome.Str().c_str(), 1);
    platform::Settings::LoadDefaults();
    platform::testing::RegisterLinkedTypes(platform::TypeRegistry::Shared());
    return RUN_ALL_TESTS();
}
