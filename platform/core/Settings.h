#pragma once
// The build's settings: resources/settings.json, then a file given with --settings, then the
// environment (VELMORO_<KEY IN UPPER SNAKE CASE> wins), then the command line. No secret has a
// built-in value; a setting that holds one defaults to empty.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace platform {

struct CommandLine {
    bool headless = false;
    int frames = -1;     // run this many frames, then quit (-1: until quit)
    double fixedDt = 0;  // step the clock by this much per frame instead of real time (0: real time)
    std::string dataDir; // the persistent data folder
    std::string settingsFile;
    std::string logFile;
    std::string screenshot; // written after the last frame
};

class Settings {
public:
    // Loads the settings, then applies argv. Returns false (and prints why) on a bad command line;
    // exitCode is then the code to exit with (0 for --help).
    static bool Load(int argc, char** argv, int& exitCode);
    // Loads resources/settings.json and the environment only (tests, tools).
    static void LoadDefaults();

    static const CommandLine& Command();
    static CommandLine& MutableCommand();

    // A setting by its JSON key ("contentServerOrigin"), with the environment applied.
    static std::string GetString(const std::string& key, const std::string& fallback = "");
    static double GetNumber(const std::string& key, double fallback);
    static bool GetBool(const std::string& key, bool fallback);
    // Overrides a setting for this run (tests; the command line).
    static void Set(const std::string& key, const nlohmann::json& value);
    static void Reset();

    // "contentServerOrigin" -> "VELMORO_CONTENT_SERVER_ORIGIN".
    static std::string EnvironmentName(const std::string& key);

    // The app's built-in resources folder (VELMORO_RESOURCES, else next to the program, else the
    // source tree's).
    static std::string ResourcesDir();
};

} // namespace platform
