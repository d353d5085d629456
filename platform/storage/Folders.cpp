/*
 * Works out where the app's files live: the data folder is derived anew from settings and
 * environment at each call and made on demand, while the other two paths come straight from the
 * resources setting.
 */
#include "platform/storage/Folders.h"

#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/storage/Files.h"

#include <sys/stat.h>
#include <cstdlib>

namespace platform::storage {

std::string Folders::DataDir() {
    std::string dir = Settings::Command().dataDir;
    if (dir.empty()) {
        // A relative XDG_DATA_HOME is ignored, as the XDG specification asks, and HOME is tried
        // next.
        if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') dir = std::string(xdg) + "/velmoro";
        else if (const char* home = std::getenv("HOME"); home && *home)
            dir = std::string(home) + "/.local/share/velmoro";
        else dir = "velmoro-data";
    }
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    if (!Files::IsFolder(dir)) {
        // The mode is set only on a folder made here; an existing one keeps its own.
        if (Files::CreateFolders(dir)) ::chmod(dir.c_str(), 0700);
        else Log::Error("Cannot create the data folder " + dir);
    }
    return dir;
}

std::string Folders::ShippedDir() { return Settings::ResourcesDir() + "/shipped"; }

std::string Folders::ResourcesDir() { return Settings::ResourcesDir(); }

} // namespace platform::storage
