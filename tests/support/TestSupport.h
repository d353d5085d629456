#pragma once
// Helpers every test may use: a temporary folder that cleans up after itself.
#include <filesystem>
#include <functional>
#include <string>

namespace platform {
class TypeRegistry;
}

namespace platform::testing {

// Registers the types of every library the test program links (the registration functions, in
// layer order); velmoro_test writes it for each program, and the test main calls it. A test's own
// types register in its fixture.
void RegisterLinkedTypes(TypeRegistry& registry);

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

// Runs step (one frame of stepSeconds, and whatever pause lets other threads run) until done holds. It gives up only once `seconds` have
// passed both on the clock and in the frames' own time: a busy machine, whose frames are slow,
// still gets every frame a quiet one would, and work on other threads still gets its wall time.
bool StepUntil(const std::function<bool()>& done, const std::function<void()>& step, double stepSeconds,
               double seconds);

} // namespace platform::testing
