#pragma once
// Shared set-up of the foundation's tests: a private data folder (so preferences start empty), the
// seams and start-up steps cleared, and a headless runtime without facilities.
#include "app/foundation/startup/FoundationSeams.h"
#include "app/foundation/startup/StartupSteps.h"
#include "platform/core/Runtime.h"
#include "platform/core/Settings.h"
#include "platform/storage/PreferenceStore.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace foundationtest {

class DataFolder {
public:
    DataFolder() {
        previous_ = platform::Settings::Command().dataDir;
        platform::Settings::MutableCommand().dataDir = dir_.Str();
    }
    ~DataFolder() {
        platform::storage::Preferences::Close();
        platform::Settings::MutableCommand().dataDir = previous_;
    }
    std::string Str() const { return dir_.Str(); }

private:
    platform::testing::TempDir dir_;
    std::string previous_;
};

class FoundationTest : public ::testing::Test {
protected:
    FoundationTest() {
        FoundationSeams::Reset();
        StartupSteps::Reset();
    }
    ~FoundationTest() override {
        FoundationSeams::Reset();
        StartupSteps::Reset();
        platform::Settings::Reset();
        platform::Settings::LoadDefaults();
    }
    DataFolder data;
};

// Steps a runtime until the clock reaches `seconds`.
inline void StepTo(platform::Runtime& rt, double seconds, double dt) {
    while (platform::Time::timeAsDouble() < seconds - 1e-9) rt.Step(dt);
}

} // namespace foundationtest
