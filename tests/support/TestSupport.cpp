/*
 * Gives tests a scratch folder, whole-file reading and writing, a scan for runs of hex digits, and
 * a loop that steps frames until a condition holds. The folder lives exactly as long as its
 * TempDir object, which creates it and deletes it with its contents. The free functions share no
 * state.
 */
#include "tests/support/TestSupport.h"

#include <chrono>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace platform::testing {

TempDir::TempDir() {
    std::random_device rd;
    auto base = std::filesystem::temp_directory_path();
    for (int i = 0; i < 100; ++i) {
        auto candidate = base / ("velmoro-test-" + std::to_string(rd()));
        // create_directory returns false when the folder already exists, so a taken name leads to
        // another number, not to a shared folder.
        if (std::filesystem::create_directory(candidate)) {
            path_ = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code overload reports a failed delete through ec instead of throwing, which a
    // destructor must not do.
    std::filesystem::remove_all(path_, ec);
}

void WriteFile(const std::filesystem::path& path, const std::string& content) {
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << content;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool HasHexRun(const std::string& text, size_t length) {
    size_t run = 0;
    for (char c : text) {
        // Any other character, uppercase A to F included, sets the run back to 0: "12g34" never
        // gets past 2.
        run = ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')) ? run + 1 : 0;
        if (run >= length) return true;
    }
    return false;
}

bool StepUntil(const std::function<bool()>& done, const std::function<void()>& step, double stepSeconds,
               double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    double stepped = 0;
    while (!done()) {
        // With seconds 1 and stepSeconds 0.25, four steps must have run before the clock is even
        // asked.
        if (stepped >= seconds && std::chrono::steady_clock::now() > end) return false;
        step();
        stepped += stepSeconds;
    }
    return true;
}

} // namespace platform::testing
