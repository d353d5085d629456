#pragma once
// Helpers every test may use: a temporary folder that cleans up after itself.
#include <filesystem>
#include <string>

namespace platform::testing {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return path_; }
    std::string Str() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

// Writes a whole file (creating folders); for fixtures.
void WriteFile(const std::filesystem::path& path, const std::string& content);
std::string ReadFile(const std::filesystem::path& path);

// Whether text holds a run of at least length lowercase hex digits (what a token or key looks like
// in a log line).
bool HasHexRun(const std::string& text, size_t length);

} // namespace platform::testing
