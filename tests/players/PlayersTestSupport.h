#pragma once
// A fresh data folder, preference store and runtime per test, and contents whose archives are
// written to the store and loaded into memory as the landing page leaves them.
#include "app/catalogue/AssetsBundleLoader.h"
#include "app/catalogue/model/Content.h"
#include "app/library/landing/LandingPageMaster.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Label.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace playerstest {

using Velmoro::Engine::Ver_2::Category;
using Velmoro::Engine::Ver_2::Content;
using Velmoro::Engine::Ver_2::ContentPtr;
using Kind = Category::CategoryType;

ContentPtr MakeContent(int id, Kind kind, const std::string& data = "");

// What a picture's label must be: drawn, every character covered by the fonts, Arabic exactly when
// `arabic`, and then shaped (joined presentation forms). Failures name the label's path.
void ExpectLabelReads(const platform::ui::Label& label, bool arabic);

class PlayersTest : public ::testing::Test {
protected:
    PlayersTest();
    ~PlayersTest() override;

    // Writes the content's archive where the store keeps it and stores its version.
    void StoreArchive(const Content& content, const std::map<std::string, std::string>& entries);
    // Loads the stored archive into the archive store's memory; true when it is there.
    bool LoadIntoMemory(const ContentPtr& content);
    // Steps frames (with a moment of real time for the loading worker) until done() or a limit.
    template <typename F> bool StepUntil(F done, int frames = 600) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }
    void Step();

    platform::testing::TempDir data;
    std::unique_ptr<platform::Runtime> rt = std::make_unique<platform::Runtime>(platform::RuntimeOptions{true, false});
};

} // namespace playerstest
