#pragma once
// A fresh data folder, preference store and runtime per test, and contents whose archives are
// written to the store and loaded into memory as the landing page leaves them.
#include "app/catalogue/AssetsBundleLoader.h"
#include "app/library/landing/LandingPageMaster.h"
#include "app/model/Content.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Label.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace playerstest {

using Velmoro::Engine::Ver_2::Category;
using Velmoro::Engine::Ver_2::Content;
using Velmoro::Engine::Ver_2::ContentPtr;
using Kind = Category::CategoryType;

ContentPtr MakeContent(int id, Kind kind, const std::string& data = "");

// Pictures of a scene: phone (1080 x 1920) and tablet (1536 x 2048), each in Arabic and in
// English, every one on a fresh runtime with the engine's facilities and the phrase table in the
// language. `body` gets the picture's name ("phone-Arabic") and whether it is the Arabic one; the
// runtime goes after each.
void EachDeviceAndLanguage(std::unique_ptr<platform::Runtime>& runtime,
                           const std::function<void(const std::string& name, bool arabic)>& body);

class PlayersTest : public ::testing::Test {
protected:
    PlayersTest();
    ~PlayersTest() override;

    // Writes the content's archive where the store keeps it and stores its version.
    void StoreArchive(const Content& content, const std::map<std::string, std::string>& entries);
    // Loads the stored archive into the archive store's memory; true when it is there.
    bool LoadIntoMemory(const ContentPtr& content);
    // Steps frames (with a moment of real time for the loading worker) until done(), giving up
    // only once `seconds` have passed both in the frames' time and on the clock.
    template <typename F> bool StepUntil(F done, double seconds = 30) {
        return platform::testing::StepUntil(
            done, [this] { Step(); }, 1.0 / 60, seconds);
    }
    void Step();

    platform::testing::TempDir data;
    std::unique_ptr<platform::Runtime> rt = std::make_unique<platform::Runtime>(platform::RuntimeOptions{true, false});
};

} // namespace playerstest
