// Content archives on loopback. A download into the store (the archive service's own road: the
// transfer to a file beside the stored one, the check that it opens as an archive, the rename and
// the stored version) of the demo's 20 MB story and of a 100 MB archive, beside the curl program
// fetching the same file followed by an fsync of it (the same durability), in the same run; then
// the open of the stored 20 MB archive with the load of one named asset.
#include "app/catalogue/CatalogueTypes.h"
#include "app/catalogue/Downloader.h"
#include "app/foundation/FoundationTypes.h"
#include "platform/anim/AnimTypes.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Settings.h"
#include "platform/net/IoPumpSystem.h"
#include "platform/net/NetTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/storage/AssetLoaders.h"
#include "platform/storage/ContentArchive.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/StorageTypes.h"
#include "tools/democontent/DemoArchives.h"
#include "tools/devserver/DevServer.h"

#include <fcntl.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Velmoro::Engine::Ver_2::Content;

namespace {

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

[[noreturn]] void Die(const std::string& why) {
    std::fprintf(stderr, "archive_bench: %s\n", why.c_str());
    std::exit(1);
}

// A stored (uncompressed) zip of about `size` bytes of noise with its manifest.
void WriteLargeArchive(const std::string& path, size_t size) {
    std::vector<std::uint8_t> noise(size);
    std::mt19937_64 random(7);
    for (size_t i = 0; i + 8 <= size; i += 8) {
        const std::uint64_t v = random();
        std::memcpy(&noise[i], &v, 8);
    }
    const std::string manifest = R"({"Blob": {"type": "bytes", "entry": "blob.bin"}})";
    int code = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!z) Die("cannot create " + path);
    for (auto [name, data, bytes] :
         {std::tuple{"manifest.json", static_cast<const void*>(manifest.data()), manifest.size()},
          std::tuple{"blob.bin", static_cast<const void*>(noise.data()), noise.size()}}) {
        zip_source_t* source = zip_source_buffer(z, data, bytes, 0);
        const zip_int64_t index = zip_file_add(z, name, source, 0);
        if (index < 0) Die("cannot add to " + path);
        zip_set_file_compression(z, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    }
    if (zip_close(z) != 0) Die("cannot write " + path);
}

double CurlAndSync(const std::string& url, const std::string& path) {
    const std::string command = "curl -s -o '" + path + "' '" + url + "'";
    const auto start = Clock::now();
    if (std::system(command.c_str()) != 0) Die("curl failed");
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0 || ::fsync(fd) != 0) Die("cannot sync " + path);
    ::close(fd);
    const double s = Seconds(start);
    fs::remove(path);
    return s;
}

// paced: frames of 1/60 s of real time with the app's frame loop's wait between them (at its target
// rate), else as fast as the loop goes.
double IntoTheStore(platform::Runtime& runtime, const std::shared_ptr<Content>& content, size_t expected,
                    bool paced = false) {
    const std::string stored = Downloader::AssetBundlePath(*content);
    fs::remove(stored);
    const auto start = Clock::now();
    platform::RoutineHandle handle =
        Downloader::Instance()->StartRoutine(Downloader::Instance()->DownloadAssetBundle(content));
    // The archive is stored at the end of the frame whose routine step finishes the download; the
    // wait after that frame is not part of it.
    auto frame = Clock::now();
    while (true) {
        runtime.Step(1.0 / 60);
        if (!handle.IsRunning()) break;
        if (paced) {
            frame += std::chrono::microseconds(16667);
            runtime.WaitForFrame(frame);
        }
    }
    const double s = Seconds(start);
    if (!fs::exists(stored) || fs::file_size(stored) != expected) Die("the archive was not stored");
    return s;
}

} // namespace

int main() {
    platform::Settings::LoadDefaults();
    platform::Log::SetConsoleLevel(platform::LogLevel::Warning);
    const fs::path dir = fs::temp_directory_path() / ("velmoro-archive-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir / "root");
    platform::Settings::MutableCommand().dataDir = (dir / "data").string();
    // The archive's assets load with their facilities' loaders; the downloader is a registered singleton.
    platform::TypeRegistry& registry = platform::TypeRegistry::Shared();
    platform::storage::RegisterTypes(registry);
    platform::net::RegisterTypes(registry);
    platform::render::RegisterTypes(registry);
    platform::audio::RegisterTypes(registry);
    platform::anim::RegisterTypes(registry);
    app::foundation::RegisterTypes(registry);
    app::catalogue::RegisterTypes(registry);
    Downloader::Init();

    struct Case {
        const char* what;
        std::string file;
        size_t size = 0;
    };
    std::vector<Case> cases = {{"the demo's 20 MB story", "story.zip"}, {"a 100 MB archive", "large.zip"}};
    {
        Content story;
        story.ID = democontent::LargeStoryID;
        story.Title = "story";
        democontent::ArchiveBuilder builder((dir / "work").string());
        std::string error;
        if (!builder.WriteArchive(story, (dir / "root" / cases[0].file).string(), &error)) Die(error);
        WriteLargeArchive((dir / "root" / cases[1].file).string(), 100u << 20);
        for (Case& c : cases) c.size = fs::file_size(dir / "root" / c.file);
    }

    devserver::DevServer server({(dir / "root").string(), 0});
    std::string error;
    if (!server.Start(error)) Die("devserver: " + error);
    platform::Settings::Set("contentServerOrigin", server.Origin());
    platform::Runtime runtime{{true, false}};
    // The app's frame loop moves transfers with its I/O pump, in the frame and between frames.
    runtime.AddSystem(std::make_unique<platform::net::IoPumpSystem>());

    const int rounds = 5;
    std::printf("archive download into the store on loopback (best of %d)\n", rounds);
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        auto content = std::make_shared<Content>();
        content->ID = 900 + static_cast<int>(i);
        content->EntityVersion = 1;
        content->AssetBundleURL = server.Origin() + "/" + c.file;
        double curl = 1e9, ours = 1e9, paced = 1e9;
        for (int r = 0; r < rounds; ++r) {
            curl = std::min(curl, CurlAndSync(content->AssetBundleURL, (dir / "curl.bin").string()));
            ours = std::min(ours, IntoTheStore(runtime, content, c.size));
            paced = std::min(paced, IntoTheStore(runtime, content, c.size, true));
        }
        const double mb = static_cast<double>(c.size) / (1 << 20);
        std::printf(
            "  %-24s %6.1f MB: curl -o + fsync %7.1f MB/s, ours %7.1f MB/s (%.2f x); at 60 frames/s %7.1f MB/s "
            "(%.2f x)\n",
            c.what, mb, mb / curl, mb / ours, curl / ours, mb / paced, curl / paced);
    }

    // Opening the stored story and loading one named asset, as a player's first step does.
    auto story = std::make_shared<Content>();
    story->ID = 900;
    const std::string stored = Downloader::AssetBundlePath(*story);
    double best = 1e9;
    for (int r = 0; r < 20; ++r) {
        const auto start = Clock::now();
        auto open = platform::storage::ContentArchive::OpenAsync(stored);
        while (!open->IsDone()) platform::storage::AssetWorker::Pump();
        if (!open->Archive()) Die("the stored story does not open");
        auto load = open->Archive()->LoadAsync("StoryData", "json");
        while (!load->IsDone()) platform::storage::AssetWorker::Pump();
        if (!load->Get<platform::storage::JsonAsset>()) Die("no StoryData");
        best = std::min(best, Seconds(start));
        open->Archive()->Unload();
    }
    std::printf("open the stored %.1f MB story + load \"StoryData\": %.2f ms (best of 20)\n",
                static_cast<double>(fs::file_size(stored)) / (1 << 20), best * 1000);

    server.Stop();
    platform::storage::Preferences::Close();
    fs::remove_all(dir);
    return 0;
}
