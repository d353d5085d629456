// The foundation's tests run inside the assembled app: its phrase table loaded and its hooks
// filled once, as main() does, before any test. Fixtures then clear the seams they answer for.
#include "app/App.h"

#include <gtest/gtest.h>

namespace {

class AssembledApp : public ::testing::Environment {
public:
    void SetUp() override { App::Install(); }
};

[[maybe_unused]] ::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new AssembledApp);

} // namespace
