#pragma once
// A three-part version, major.minor.build: the lowest app version a catalogue item needs, and the
// app's own version.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Velmoro::Engine {

// A version text that does not read as numbers joined by points.
class VersionFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Version {
public:
    std::int32_t Major = 0;
    std::int32_t Minor = 0;
    std::int32_t Build = 0;

    Version() = default;
    Version(std::int32_t major, std::int32_t minor, std::int32_t build) : Major(major), Minor(minor), Build(build) {}
    // "2.5" reads as 2.5.0 and "3" as 3.0.0; parts beyond the third are ignored. Each part is a
    // whole number (blanks around it and a sign allowed); anything else throws VersionFormatError.
    explicit Version(std::string_view text);

    std::string VersionString() const;
    std::string ToString() const { return VersionString(); }
    bool operator==(const Version&) const = default;

    // The app's own version: the setting "appVersion", read and parsed on first use and kept.
    static Version EngineVersion();
    // True when v is not above the app's version (equal versions pass).
    static bool IsLessEngineVersion(const Version& v);
    // Forgets the kept app version so that the next use reads the setting again (tests).
    static void ResetEngineVersion();
};

} // namespace Velmoro::Engine
