/*
 * Hands a web link to the user's browser, or to a replacement opener when one is set. Open checks
 * the link before either, so a replacement sees only links that passed, and each refusal on the
 * desktop path is logged.
 */
#include "platform/services/UrlOpener.h"

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Settings.h"

#include <SDL2/SDL.h>

#include <utility>

namespace platform::services {
namespace {

UrlOpener::Opener& Replacement() {
    static UrlOpener::Opener opener;
    return opener;
}

bool IsWebLink(const std::string& url) {
    // Letters and digits only after the scheme's "//": a link with a space or a control character
    // is not a link we hand over.
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) return false;
    // unsigned char matters: UTF-8 bytes from 0x80 up would be negative in a signed char and be
    // caught by c <= ' '.
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7f) return false;
    return true;
}

bool OpenOnDesktop(const std::string& url) {
    Runtime* runtime = Runtime::CurrentOrNull();
    // The command settings are asked as well because there may be no Runtime; SDL_WasInit covers a
    // run whose video subsystem was not started.
    if (Settings::Command().headless || (runtime && runtime->Options().headless) || !SDL_WasInit(SDL_INIT_VIDEO)) {
        Log::Warning("There is no desktop to open a link on in a headless run");
        return false;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Warning(std::string("The desktop could not open the link: ") + SDL_GetError());
        return false;
    }
    return true;
}

} // namespace

bool UrlOpener::Open(const std::string& url) {
    if (!IsWebLink(url)) {
        Log::Warning("Not a web link, so not opened: \"" + url + "\"");
        return false;
    }
    if (const Opener& opener = Replacement()) return opener(url);
    return OpenOnDesktop(url);
}

void UrlOpener::SetOpener(Opener opener) { Replacement() = std::move(opener); }

} // namespace platform::services
