#include "app/model/Version.h"

#include "platform/core/Log.h"
#include "platform/core/Settings.h"

#include <cctype>
#include <limits>
#include <mutex>
#include <optional>
#include <vector>

namespace Velmoro::Engine {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// A whole decimal number with optional blanks around it and an optional sign, within 32 bits.
std::int32_t ParsePart(std::string_view part, std::string_view whole) {
    size_t begin = 0, end = part.size();
    while (begin < end && IsBlank(part[begin])) ++begin;
    while (end > begin && IsBlank(part[end - 1])) --end;
    bool negative = false;
    if (begin < end && (part[begin] == '+' || part[begin] == '-')) negative = part[begin++] == '-';
    if (begin == end)
        throw VersionFormatError("Version \"" + std::string(whole) + "\" has an empty or non-numeric part");
    std::int64_t value = 0;
    for (size_t i = begin; i < end; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(part[i])))
            throw VersionFormatError("Version \"" + std::string(whole) + "\" has a non-numeric part");
        value = value * 10 + (part[i] - '0');
        if (value > static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::max()) + 1)
            throw VersionFormatError("Version \"" + std::string(whole) + "\" has a part out of range");
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<std::int32_t>::max() || value < std::numeric_limits<std::int32_t>::min())
        throw VersionFormatError("Version \"" + std::string(whole) + "\" has a part out of range");
    return static_cast<std::int32_t>(value);
}

std::mutex engineMutex;
std::optional<Version> engineVersion;

} // namespace

Version::Version(std::string_view text) {
    // The first three dot-separated parts count; any after them are not read. Every catalogue
    // record has a version, so this takes no allocation.
    std::int32_t* const fields[] = {&Major, &Minor, &Build};
    size_t start = 0;
    for (std::int32_t* field : fields) {
        const size_t dot = text.find('.', start);
        *field =
            ParsePart(text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start), text);
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
}

std::string Version::VersionString() const {
    return std::to_string(Major) + "." + std::to_string(Minor) + "." + std::to_string(Build);
}

Version Version::EngineVersion() {
    std::lock_guard lock(engineMutex);
    if (!engineVersion) {
        const std::string text = platform::Settings::GetString("appVersion", "0.0.0");
        try {
            engineVersion = Version(text);
        } catch (const VersionFormatError& e) {
            // Our version setting is numeric; should a build ever ship another form, treat the app
            // as the oldest one rather than fail at the first cover tap.
            platform::Log::Error(std::string("appVersion: ") + e.what());
            engineVersion = Version();
        }
    }
    return *engineVersion;
}

bool Version::IsLessEngineVersion(const Version& v) {
    const Version app = EngineVersion();
    if (v.Major < app.Major) return true;
    if (v.Major > app.Major) return false;
    if (v.Minor < app.Minor) return true;
    if (v.Minor > app.Minor) return false;
    return v.Build <= app.Build;
}

void Version::ResetEngineVersion() {
    std::lock_guard lock(engineMutex);
    engineVersion.reset();
}

} // namespace Velmoro::Engine
