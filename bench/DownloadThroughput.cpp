// Download throughput on loopback: 100 MB from the development server through our HTTP client
// (pumped as the frame loop would, to a file and to memory), beside the curl program fetching the
// same file in the same run. Prints MB/s of each and our ratio to curl.
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/net/WebRequest.h"
#include "platform/storage/Files.h"
#include "tools/devserver/DevServer.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr size_t Size = 100u << 20;

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

double OurClient(const std::string& url, const std::string& path) {
    auto start = Clock::now();
    auto request = platform::net::WebRequest::Get(url);
    request->SetMaxBytes(0);
    if (!path.empty()) request->SaveToFile(path);
    request->Send();
    // The frame loop's pace: one pump a frame at most, with the frame's other work elsewhere.
    platform::net::Http::PumpUntilDone(request, 300);
    double s = Seconds(start);
    if (!request->Succeeded() || (path.empty() ? request->Bytes().size() : fs::file_size(path)) != Size) {
        std::fprintf(stderr, "download failed: %s\n", request->Error().c_str());
        std::exit(1);
    }
    return s;
}

double CurlProgram(const std::string& url, const std::string& path) {
    std::string command = "curl -s -o '" + path + "' '" + url + "'";
    auto start = Clock::now();
    if (std::system(command.c_str()) != 0 || fs::file_size(path) != Size) {
        std::fprintf(stderr, "curl failed\n");
        std::exit(1);
    }
    return Seconds(start);
}

} // namespace

int main() {
    platform::Settings::LoadDefaults();
    platform::Log::SetConsoleLevel(platform::LogLevel::Warning);
    fs::path dir = fs::temp_directory_path() / ("velmoro-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir / "root");
    {
        std::vector<std::uint8_t> data(Size);
        std::mt19937_64 random(1);
        for (size_t i = 0; i + 8 <= Size; i += 8) {
            std::uint64_t v = random();
            std::memcpy(&data[i], &v, 8);
        }
        platform::storage::Files::WriteBytes((dir / "root/archive.bin").string(), data);
    }
    devserver::DevServer server({(dir / "root").string(), 0});
    std::string error;
    if (!server.Start(error)) {
        std::fprintf(stderr, "devserver: %s\n", error.c_str());
        return 1;
    }
    std::string url = server.Origin() + "/archive.bin";
    const double mb = static_cast<double>(Size) / (1 << 20);
    const int rounds = 3;
    double oursFile = 1e9, oursMemory = 1e9, curl = 1e9;
    for (int i = 0; i < rounds; ++i) {
        curl = std::min(curl, CurlProgram(url, (dir / "curl.bin").string()));
        oursFile = std::min(oursFile, OurClient(url, (dir / "ours.bin").string()));
        oursMemory = std::min(oursMemory, OurClient(url, ""));
        fs::remove(dir / "curl.bin");
        fs::remove(dir / "ours.bin");
    }
    std::printf("download 100 MB on loopback (best of %d)\n", rounds);
    std::printf("  curl -o            %8.1f MB/s\n", mb / curl);
    std::printf("  ours, to a file    %8.1f MB/s  (%.2f x curl)\n", mb / oursFile, curl / oursFile);
    std::printf("  ours, to memory    %8.1f MB/s  (%.2f x curl)\n", mb / oursMemory, curl / oursMemory);
    server.Stop();
    fs::remove_all(dir);
    return 0;
}
