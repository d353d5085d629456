#pragma once
// Opening a web link outside the app: on a desktop, the user's browser through SDL's URL opener.
// Only http and https links are opened; a headless run has no desktop and opens nothing. Tests put
// their own opener in with SetOpener and see the link it was given. Main thread only.
#include <functional>
#include <string>

namespace platform::services {

class UrlOpener {
public:
    using Opener = std::function<bool(const std::string&)>;

    // Hands the link to the desktop; false when it could not be (not a web link, no desktop, the
    // desktop refused), with a warning that says why.
    static bool Open(const std::string& url);
    // Replaces the desktop's opener (tests); empty restores it.
    static void SetOpener(Opener opener);
};

} // namespace platform::services
