#pragma once
// A content server on loopback (the devserver, in-process, on a free port) serving a temporary
// folder, a private data folder, and a headless runtime stepped until a routine or a condition is
// done. The clock is stepped; the server answers in real time, so each step also gives it a moment.
#include "CatalogueTestSupport.h"

#include "app/catalogue/ContentRepository.h"
#include "app/catalogue/Downloader.h"
#include "app/catalogue/TagRepository.h"
#include "app/foundation/startup/FoundationSeams.h"
#include "app/library/home/ContentListLoader.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/storage/PreferenceStore.h"
#include "tests/storage/ZipFixture.h"
#include "tests/support/TestSupport.h"
#include "tools/devserver/DevServer.h"

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>

namespace catalogue_test {

using Velmoro::Engine::Repository::ContentListLoader;
using Velmoro::Engine::Repository::ContentRepository;
using Velmoro::Engine::Repository::TagRepository;

// Catalogue paths on the server.
inline const std::string kApi = "/engine-2-assets/API/V2.4/";
inline const std::string kContentsPath = kApi + "Android.json";
inline const std::string kCollectionsPath = kApi + "Collections.json";
inline const std::string kTagsPath = "/engine-2-assets/API/Tags/all.json";

inline nlohmann::json TagRecord(int id, const std::string& title) {
    return {{"ID", id}, {"Title", title}, {"BGColor", "#FF8800FF"}, {"HasImage", false}};
}
inline nlohmann::json CollectionRecord(int id, std::vector<int> contents) {
    return {{"ID", id}, {"Title", "collection"}, {"ContentIDs", contents}};
}

using Records = std::vector<nlohmann::json>;

// A catalogue file of these records (always a list, even of one).
inline std::string ListFile(const Records& records) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& r : records) list.push_back(r);
    return FileOf(list);
}

class ServiceTest : public CatalogueTest {
protected:
    void SetUp() override {
        CatalogueTest::SetUp();
        previousDataDir_ = platform::Settings::Command().dataDir;
        platform::Settings::MutableCommand().dataDir = (dataDir_.Path() / "data").string();
        platform::storage::Preferences::Close();
        Downloader::Init();
        ContentRepository::ResetCaches();
        TagRepository::ResetCaches();
        ContentListLoader::ResetState();
        ContentListLoader::ResetSeams();
        FoundationSeams::Reset();
        server_ = std::make_unique<devserver::DevServer>(devserver::DevServer::Options{Root().string(), 0});
        std::string error;
        ASSERT_TRUE(server_->Start(error)) << error;
        platform::Settings::Set("contentServerOrigin", server_->Origin());
        platform::Settings::Set("networkReachable", true);
        runtime_ = std::make_unique<platform::Runtime>(platform::RuntimeOptions{true, false});
    }
    void TearDown() override {
        runtime_.reset();
        Downloader::WaitForSaves();
        server_->Stop();
        ContentRepository::ResetCaches();
        TagRepository::ResetCaches();
        ContentListLoader::ResetState();
        ContentListLoader::ResetSeams();
        FoundationSeams::Reset();
        platform::storage::Preferences::Close();
        platform::Settings::MutableCommand().dataDir = previousDataDir_;
        CatalogueTest::TearDown();
    }

    std::filesystem::path Root() const { return dataDir_.Path() / "server"; }
    std::filesystem::path Data() const { return dataDir_.Path() / "data"; }
    devserver::DevServer& Server() { return *server_; }
    platform::Runtime& Rt() { return *runtime_; }
    std::string Url(const std::string& path) const { return server_->Origin() + path; }

    void Serve(const std::string& path, const std::string& body) {
        platform::testing::WriteFile(Root() / path.substr(1), body);
    }
    // A zip at the path (entries by name), as a content archive is served.
    void ServeZip(const std::string& path, const std::map<std::string, std::string>& entries) {
        const auto file = Root() / path.substr(1);
        std::filesystem::create_directories(file.parent_path());
        storage_test::WriteZip(file.string(), entries, true);
    }
    void ServeCatalogue(const Records& contents, const Records& collections, const Records& tags) {
        Serve(kContentsPath, ListFile(contents));
        Serve(kCollectionsPath, ListFile(collections));
        Serve(kTagsPath, ListFile(tags));
    }
    static void SetOnline(bool online) { platform::Settings::Set("networkReachable", online); }
    size_t RequestsTo(const std::string& path) const { return server_->RequestsTo(path).size(); }

    // Steps frames (a millisecond of real time each, for the server) until pred holds.
    bool StepUntil(const std::function<bool()>& pred, double seconds = 10) {
        return platform::testing::StepUntil(
            pred,
            [this] {
                runtime_->Step(1.0 / 60);
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            },
            1.0 / 60, seconds);
    }
    // Runs a routine on the service's object to its end.
    bool Run(platform::Routine routine, double seconds = 10) {
        platform::RoutineHandle handle = Downloader::Instance()->StartRoutine(std::move(routine));
        return StepUntil([&] { return !handle.IsRunning(); }, seconds);
    }
    std::string SavedCopy(const std::string& name) {
        Downloader::WaitForSaves();
        const auto path = Data() / "Data" / (name + ".json");
        return std::filesystem::exists(path) ? platform::testing::ReadFile(path) : std::string("<none>");
    }

private:
    platform::testing::TempDir dataDir_;
    std::string previousDataDir_;
    std::unique_ptr<devserver::DevServer> server_;
    std::unique_ptr<platform::Runtime> runtime_;
};

} // namespace catalogue_test
