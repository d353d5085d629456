// A long headless run keeps its memory flat: nothing a frame makes may outlive it. Under the
// offscreen driver with OpenGL on llvmpipe, frames that were never submitted to the driver grew
// the process by tens of kilobytes each.
#include "tests/render/RenderTestSupport.h"

#include <unistd.h>

#include <fstream>

using namespace platform;

namespace {

// Resident pages of this process.
long ResidentKilobytes() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

class HeadlessMemory : public rendertest::HeadlessScene {};

TEST_F(HeadlessMemory, FiveThousandFramesKeepTheResidentSizeFlat) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer keeps freed memory resident (its quarantine)";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "the address sanitizer keeps freed memory resident (its quarantine)";
#endif
#endif
    AddSprite("Red", {0, 0, 0}, Color(1, 0, 0));
    AddSprite("Blue", {0.3f, 0.2f, 0}, Color(0, 0, 1), 1, 2);
    long atFrame500 = 0;
    for (int frame = 1; frame <= 5000; ++frame) {
        runtime->Step(1.0 / 60);
        if (frame == 500) atFrame500 = ResidentKilobytes();
    }
    const long growth = ResidentKilobytes() - atFrame500;
    // Before the fix this small scene grew by about 100 MB over these frames.
    EXPECT_LT(growth, 8 * 1024) << "kB grown between frame 500 and frame 5000 on " << system->BackendName();
}

} // namespace
