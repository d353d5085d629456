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

// The screens that pictures of the app's pages are taken at, in both interface languages; UseScreen
// makes the next runtime's headless screen that size.
struct PictureDevice {
    const char* name;
    int width, height;
};
inline constexpr PictureDevice PictureDevices[] = {{"phone", 1080, 1920}, {"tablet", 1536, 2048}};
inline constexpr const char* PictureLanguages[] = {"Arabic", "English"};
void UseScreen(const PictureDevice& device);

// Writes a whole file (creating folders); for fixtures.
void WriteFile(const std::filesystem::path& path, const std::string& content);
std::string ReadFile(const std::filesystem::path& path);

} // namespace platform::testing
