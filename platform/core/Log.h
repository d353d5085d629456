#pragma once
// The engine's log. Many log lines are behaviour (the app's flows are read from them), so tests
// capture what was logged through LogCapture instead of scraping the console.
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Also write to this file (the --log option). Empty closes it.
    static void SetFile(const std::string& path);
    // Quiet the console (tests keep the console for warnings and errors only).
    static void SetConsoleLevel(LogLevel minimum);
};

// Records every line logged while it lives (from any thread). Safe to nest.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> Lines() const;
    // Lines of one level, or containing a text.
    int Count(LogLevel level) const;
    int CountContaining(std::string_view text) const;
    bool Contains(std::string_view text) const { return CountContaining(text) > 0; }
    bool Contains(LogLevel level, std::string_view text) const;
    void Clear();

private:
    friend class Log;
    void Add(LogLevel level, std::string_view text);
    mutable std::mutex mutex_;
    std::vector<LogLine> lines_;
};

} // namespace platform
