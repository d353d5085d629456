/*
 * Answers setting lookups from layered sources held in one process-wide state. The typed getters
 * go through Lookup, which loads resources/settings.json on first use and then tries overrides,
 * the environment and the merged file values in that order. Load parses the command line, merges
 * an extra settings file over the defaults and redirects the log. The state's mutex is not
 * recursive, so helpers that run under it must not call the getters, Set or Reset.
 */
#include "platform/core/Settings.h"

#include "platform/core/Json.h"
#include "platform/core/Log.h"

#include <CLI/CLI.hpp>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

#ifndef VELMORO_SOURCE_RESOURCES
// Used when the build does not define the path. It is relative, so it then depends on the working
// directory.
#define VELMORO_SOURCE_RESOURCES "resources"
#endif

namespace platform {
namespace {

// File contents and overrides are kept apart so that Reset can drop the overrides without reading
// the files again.
struct SettingsState {
    std::mutex mutex;
    nlohmann::json values = nlohmann::json::object();
    nlohmann::json overrides = nlohmann::json::object();
    CommandLine command;
    bool loaded = false;
};

SettingsState& State() {
    static SettingsState state;
    return state;
}

// The caller holds the state's mutex. Only top-level keys are merged: {"a": {"x": 1}} over {"a":
// {"y": 2}} leaves a as {"x": 1}. Parsing finishes before the first key is copied, so a malformed
// file changes nothing.
void MergeFile(nlohmann::json& into, const std::string& path, bool required) {
    std::ifstream in(path);
    if (!in) {
        if (required) Log::Error("Settings file not found: " + path);
        return;
    }
    try {
        std::stringstream text;
        text << in.rdbuf();
        nlohmann::json j = ReadJson(text.str());
        if (!j.is_object()) throw std::runtime_error("the root is not an object");
        for (auto& [k, v] : j.items()) into[k] = v;
    } catch (const std::exception& e) {
        Log::Error("Settings file " + path + " is not valid JSON: " + e.what());
    }
}

void EnsureLoaded() {
    SettingsState& s = State();
    if (s.loaded) return;
    // Set before reading, so a missing or malformed file is tried once and not again on each
    // lookup.
    s.loaded = true;
    MergeFile(s.values, Settings::ResourcesDir() + "/settings.json", false);
}

// The value with the environment applied: the variable wins over the files, an override over both.
std::optional<nlohmann::json> Lookup(const std::string& key) {
    SettingsState& s = State();
    std::lock_guard lock(s.mutex);
    EnsureLoaded();
    if (s.overrides.contains(key)) return s.overrides[key];
    // The variable's value arrives as text, which is why the number and bool getters also parse
    // strings. A variable that is set but empty still hides the file value.
    if (const char* env = std::getenv(Settings::EnvironmentName(key).c_str())) return nlohmann::json(std::string(env));
    if (s.values.contains(key)) return s.values[key];
    return std::nullopt;
}

} // namespace

// Each capital after the first character gets an underscore, so runs of capitals are split:
// "logURL" gives "VELMORO_LOG_U_R_L".
std::string Settings::EnvironmentName(const std::string& key) {
    std::string name = "VELMORO_";
    for (size_t i = 0; i < key.size(); ++i) {
        char c = key[i];
        if (std::isupper(static_cast<unsigned char>(c)) && i > 0) name += '_';
        name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return name;
}

// EnsureLoaded calls this with the mutex held, so it reads the environment directly and not
// through Lookup.
std::string Settings::ResourcesDir() {
    if (const char* env = std::getenv("VELMORO_RESOURCES"); env && *env) return env;
    std::error_code ec;
    // This link to the running program exists on Linux. Where it can't be read, the compiled-in
    // path is used.
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        auto beside = exe.parent_path() / "resources";
        // Looks for settings.json and not just the folder, so an unrelated "resources" directory
        // beside the program is not picked up.
        if (std::filesystem::exists(beside / "settings.json", ec)) return beside.string();
    }
    return VELMORO_SOURCE_RESOURCES;
}

void Settings::LoadDefaults() {
    SettingsState& s = State();
    std::lock_guard lock(s.mutex);
    EnsureLoaded();
}

bool Settings::Load(int argc, char** argv, int& exitCode) {
    // Parsed into a local first, so a bad command line leaves the shared state as it was.
    CommandLine cmd;
    CLI::App cli{"Velmoro: a library of stories, songs, videos and activities for young children"};
    cli.add_flag("--headless", cmd.headless, "Run without a window (real pixels, no display)");
    cli.add_option("--frames", cmd.frames, "Run this many frames, then quit");
    cli.add_option("--fixed-dt", cmd.fixedDt, "Advance the clock by this many seconds per frame");
    cli.add_option("--data-dir", cmd.dataDir, "The persistent data folder");
    cli.add_option("--settings", cmd.settingsFile, "A settings file over resources/settings.json");
    cli.add_option("--log", cmd.logFile,
                   "Write the whole log to this file; the console then shows warnings and errors");
    cli.add_option("--screenshot", cmd.screenshot, "Write a picture of the last frame to this PNG file");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // The library reports --help through the same exception type, so that case also ends here,
        // with code 0.
        exitCode = cli.exit(e);
        return false;
    }
    SettingsState& s = State();
    {
        std::lock_guard lock(s.mutex);
        EnsureLoaded();
        // Merged after the defaults, so its keys win. If the file is missing, an error is logged
        // and Load still succeeds.
        if (!cmd.settingsFile.empty()) MergeFile(s.values, cmd.settingsFile, true);
        s.command = cmd;
    }
    if (!cmd.logFile.empty()) {
        Log::SetFile(cmd.logFile);
        Log::SetConsoleLevel(LogLevel::Warning);
    }
    exitCode = 0;
    return true;
}

const CommandLine& Settings::Command() { return State().command; }
CommandLine& Settings::MutableCommand() { return State().command; }

std::string Settings::GetString(const std::string& key, const std::string& fallback) {
    auto v = Lookup(key);
    if (!v) return fallback;
    if (v->is_string()) return v->get<std::string>();
    if (v->is_null()) return fallback;
    // Other kinds come back as their JSON text: 5 gives "5" and true gives "true".
    return v->dump();
}

double Settings::GetNumber(const std::string& key, double fallback) {
    auto v = Lookup(key);
    if (!v) return fallback;
    if (v->is_number()) return v->get<double>();
    // Text such as "2.5" from the environment gives 2.5. Text that can't be converted logs a
    // warning and gives the fallback, while a bool, list or object gives the fallback silently.
    if (v->is_string()) {
        try {
            return std::stod(v->get<std::string>());
        } catch (...) {
            Log::Warning("Setting " + key + " is not a number: " + v->get<std::string>());
        }
    }
    return fallback;
}

bool Settings::GetBool(const std::string& key, bool fallback) {
    auto v = Lookup(key);
    if (!v) return fallback;
    if (v->is_boolean()) return v->get<bool>();
    if (v->is_number()) return v->get<double>() != 0;
    if (v->is_string()) {
        const std::string t = v->get<std::string>();
        // The match is case-sensitive: "TRUE" is in neither list and gives the fallback.
        if (t == "1" || t == "true" || t == "yes" || t == "on") return true;
        if (t == "0" || t == "false" || t == "no" || t == "off") return false;
    }
    return fallback;
}

void Settings::Set(const std::string& key, const nlohmann::json& value) {
    SettingsState& s = State();
    std::lock_guard lock(s.mutex);
    s.overrides[key] = value;
}

// The file values and the loaded flag stay, so later lookups do not read the files again.
void Settings::Reset() {
    SettingsState& s = State();
    std::lock_guard lock(s.mutex);
    s.overrides = nlohmann::json::object();
    s.command = CommandLine{};
}

} // namespace platform
