// The whole app set up for a benchmark: headless, offline, quiet, over a fresh data folder.
#pragma once

#include "app/App.h"
#include "app/catalogue/Downloader.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace bench {

// Installs the composition root offline; returns the data folder ("velmoro-bench-<name>-<pid>"
// in the temporary folder), which the caller removes at the end.
inline std::filesystem::path InstallOfflineApp(const std::string& name) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const auto dataDir =
        std::filesystem::temp_directory_path() / ("velmoro-bench-" + name + "-" + std::to_string(getpid()));
    platform::Settings::MutableCommand().dataDir = dataDir.string();
    platform::Log::SetConsoleLevel(platform::LogLevel::Error);
    platform::Settings::LoadDefaults();
    // Offline: the catalogue and archives the benchmark writes are what the app reads.
    platform::Settings::Set("networkReachable", false);
    App::Install();
    Downloader::persistentDataPath = dataDir.string();
    return dataDir;
}

} // namespace bench
