// A returning start against a content server that misbehaves: a broken catalogue text, a cut
// answer, an oversized one, server errors, a trickle, and a cover picture that is not a picture.
// Whatever the server does, the app reaches home within its deadlines, shows its saved catalogue
// or the retry dialog, never aborts or freezes, and nothing saved before is replaced by a broken
// file.
#include "tests/e2e/E2eSupport.h"

#include "app/catalogue/Downloader.h"
#include "app/foundation/dialogs/PopupDialog.h"
#include "app/foundation/startup/LandingPage_Authuntication.h"
#include "app/library/list/CollectionCoverView.h"
#include "app/model/Collection.h"
#include "platform/core/Log.h"
#include "platform/core/Scenes.h"
#include "platform/core/Settings.h"
#include "platform/storage/Files.h"
#include "platform/ui/Widgets.h"

#include <chrono>
#include <filesystem>
#include <map>

using e2e::AppRun;

namespace {

const std::string kApi = "/engine-2-assets/API/V2.4/";
const std::string kContents = kApi + "Android.json";
const std::string kCollections = kApi + "Collections.json";
const std::string kTags = "/engine-2-assets/API/Tags/all.json";

// The 45 bytes of a PNG whose text chunk runs past the end of the data.
std::string TruncatedPng() {
    const std::string hex =
        "89504e470d0a1a0a0000000d49484452000000080000000808020000004b6d29dc000000407445587461626364";
    std::string out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

class HostileServer : public e2e::E2eTest {
protected:
    std::filesystem::path Data() const { return dir_.Path() / "data"; }

    // Every saved file of the store (catalogue copies and pictures) with its bytes.
    std::map<std::string, std::string> Saved() const {
        std::map<std::string, std::string> files;
        for (const char* folder : {"Data", "Images"}) {
            const auto root = Data() / folder;
            if (!std::filesystem::is_directory(root)) continue;
            for (const auto& entry : std::filesystem::directory_iterator(root))
                if (entry.is_regular_file()) files[entry.path().string()] = platform::testing::ReadFile(entry.path());
        }
        return files;
    }

    // The first run, which leaves good saved copies; returns the URL of a collection cover it showed.
    std::string FirstRun() {
        AppRun app;
        EXPECT_TRUE(app.StepUntil([&] { return app.Reached("LandingPage"); }));
        if (auto* landing = platform::FindObjectOfType<LandingPage_Authuntication>()) landing->Skip();
        EXPECT_TRUE(app.StepUntil([&] { return app.homeLoaded && !app.ShownCovers().empty(); }));
        app.StepUntil([] { return false; }, 0.3);
        const auto covers = app.ShownCovers();
        return covers.empty() || !covers[0]->Collection ? "" : covers[0]->Collection->CoverURL();
    }
};

struct Hostile {
    const char* name;
    std::vector<devserver::Rule> rules;
    std::map<std::string, double> settings;
};

TEST_F(HostileServer, AReturningStartReachesHomeWhateverTheServerAnswersAndKeepsItsSavedCopies) {
    const std::string coverUrl = FirstRun();
    ASSERT_FALSE(coverUrl.empty());
    Downloader::WaitForSaves();
    // The cover is fetched again in its run, so the broken answer reaches the decoder.
    const std::string coverPath = Downloader::ImagePath(coverUrl);
    const std::string coverServerPath = coverUrl.substr(coverUrl.find("/engine-2-assets/"));

    const std::vector<Hostile> cases{
        {"a catalogue that is not JSON",
         {{.path = kContents, .replaceBody = true, .body = "{\"list\": [{\"ID\": 1, \"Title\": \"\\u06"}},
         {}},
        {"a cut catalogue", {{.path = kContents, .cutAfterBytes = 300}, {.path = kTags, .cutAfterBytes = 10}}, {}},
        {"an oversized catalogue",
         {{.path = kContents, .replaceBody = true, .body = "[" + std::string(300000, ' ') + "]"}},
         {{"maxCatalogueBytes", 65536}}},
        {"server errors on every catalogue file",
         {{.path = kContents, .status = 500}, {.path = kCollections, .status = 500}, {.path = kTags, .status = 503}},
         {}},
        {"a trickling catalogue",
         {{.path = kContents, .bytesPerSecond = 20}, {.path = kTags, .bytesPerSecond = 20}},
         {{"transferDeadlineSeconds", 1.5}}},
        {"a cover that is no picture", {{.path = coverServerPath, .replaceBody = true, .body = TruncatedPng()}}, {}},
    };
    for (const Hostile& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(coverPath);
        const auto before = Saved();
        ASSERT_FALSE(before.empty());
        server_->ClearRules();
        for (const auto& rule : c.rules) server_->AddRule(rule);
        std::map<std::string, double> previous;
        for (const auto& [key, value] : c.settings) {
            previous[key] = platform::Settings::GetNumber(key, 0);
            platform::Settings::Set(key, value);
        }
        platform::LogCapture log;
        {
            AppRun app;
            const auto start = std::chrono::steady_clock::now();
            ASSERT_TRUE(app.StepUntil([&] { return app.Reached("main.2.3"); }, 20)) << "the splash moved on";
            EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 16.0);
            // Home shows the saved catalogue, or says there is none and offers its retry.
            const bool settled = app.StepUntil(
                [&] { return (app.homeLoaded && !app.contents.empty()) || platform::FindObjectOfType<PopupDialog>(); },
                20);
            EXPECT_TRUE(settled) << "home neither showed a catalogue nor its retry dialog";
            app.StepUntil([] { return false; }, 1.0);
        }
        Downloader::WaitForSaves();
        // Nothing saved before was replaced by something else, and nothing half-written stays.
        const auto after = Saved();
        for (const auto& [path, bytes] : before) {
            auto it = after.find(path);
            if (it == after.end()) ADD_FAILURE() << path << " went";
            else EXPECT_TRUE(it->second == bytes) << path << " was replaced";
        }
        for (const auto& [path, bytes] : after)
            EXPECT_EQ(path.find(".part-"), std::string::npos) << path << " was left half-written";
        for (const auto& rule : c.rules)
            if (rule.path == coverServerPath) {
                EXPECT_FALSE(std::filesystem::exists(coverPath)) << "a broken picture was stored";
                EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "could not be used"));
            }
        for (const auto& [key, value] : previous) platform::Settings::Set(key, value);
    }
}

} // namespace
