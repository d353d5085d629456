#pragma once
// Where the app keeps its files: the persistent data folder (the command line's --data-dir, else
// $XDG_DATA_HOME/velmoro, else ~/.local/share/velmoro) and the shipped-files folder (resources/shipped).
#include <string>

namespace platform::storage {

class Folders {
public:
    // The persistent data folder, created (readable by the user only) when missing.
    static std::string DataDir();
    // The files shipped with the app (read-only).
    static std::string ShippedDir();
    // The app's built-in resources.
    static std::string ResourcesDir();
};

} // namespace platform::storage
