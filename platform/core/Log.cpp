/*
 * Sends each log line, under one mutex, to a console logger on stderr, to a log file if one is
 * open, and to every live LogCapture. The shared state is built on first use. Captures store their
 * own copies of the lines behind their own mutex, which is taken after the state's mutex during a
 * write, while their readers take only their own, so the two cannot deadlock.
 */
#include "platform/core/Log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>

namespace platform {
namespace {

// The mutex guards the file pointer and the capture list. Captures are raw pointers, not owned:
// each one enters itself on construction and leaves on destruction.
struct LogState {
    std::mutex mutex;
    std::shared_ptr<spdlog::logger> console;
    std::shared_ptr<spdlog::logger> file;
    std::vector<LogCapture*> captures;
};

LogState& State() {
    static LogState state;
    static std::once_flag once;
    std::call_once(once, [] {
        state.console = spdlog::stderr_color_mt("velmoro");
        state.console->set_pattern("%H:%M:%S.%e %^%l%$ %v");
        state.console->set_level(spdlog::level::info);
    });
    return state;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return spdlog::level::info;
    case LogLevel::Warning: return spdlog::level::warn;
    case LogLevel::Error: return spdlog::level::err;
    }
    return spdlog::level::info;
}

} // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.console->log(ToSpd(level), "{}", text);
    if (state.file) state.file->log(ToSpd(level), "{}", text);
    for (LogCapture* capture : state.captures) capture->Add(level, text);
}

void Log::SetFile(const std::string& path) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    if (state.file) {
        state.file->flush();
        // spdlog keeps loggers in a registry by name. Without the drop, the next call with a path
        // would throw, because the name is still taken.
        spdlog::drop(state.file->name());
        state.file.reset();
    }
    if (path.empty()) return;
    try {
        // The last argument truncates an existing file.
        state.file = spdlog::basic_logger_mt("velmoro-file", path, true);
        state.file->set_pattern("%H:%M:%S.%e %l %v");
        state.file->flush_on(spdlog::level::info);
    } catch (const spdlog::spdlog_ex& e) {
        // Goes straight to the console logger, since Log::Error would lock the mutex this function
        // already holds. The file stays null and logging goes on without it.
        state.console->error("cannot open log file {}: {}", path, e.what());
    }
}

void Log::SetConsoleLevel(LogLevel minimum) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.console->set_level(ToSpd(minimum));
}

LogCapture::LogCapture() {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.captures.push_back(this);
}

LogCapture::~LogCapture() {
    LogState& state = State();
    // Waits for a write in progress on another thread, which may be adding a line to this capture.
    std::lock_guard lock(state.mutex);
    std::erase(state.captures, this);
}

void LogCapture::Add(LogLevel level, std::string_view text) {
    std::lock_guard lock(mutex_);
    lines_.push_back({level, std::string(text)});
}

std::vector<LogLine> LogCapture::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

int LogCapture::Count(LogLevel level) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(
        std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.level == level; }));
}

int LogCapture::CountContaining(std::string_view text) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
                                          [&](const LogLine& l) { return l.text.find(text) != std::string::npos; }));
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    std::lock_guard lock(mutex_);
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const LogLine& l) { return l.level == level && l.text.find(text) != std::string::npos; });
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

} // namespace platform
