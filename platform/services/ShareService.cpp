#include "platform/services/ShareService.h"

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Settings.h"

#include <SDL2/SDL.h>

namespace platform::services {

namespace {

ShareService::Share& Override() {
    static ShareService::Share share;
    return share;
}

bool ToClipboard(const TextShare& share) {
    const Runtime* runtime = Runtime::CurrentOrNull();
    if (Settings::Command().headless || (runtime && runtime->Options().headless) || !SDL_WasInit(SDL_INIT_VIDEO)) {
        Log::Warning("No clipboard in this run; nothing was shared");
        return false;
    }
    if (SDL_SetClipboardText(share.text.c_str()) != 0) {
        Log::Warning(std::string("The shared text could not be put on the clipboard: ") + SDL_GetError());
        return false;
    }
    Log::Info("The shared text is on the clipboard");
    return true;
}

} // namespace

bool ShareService::ShareText(const TextShare& share) {
    if (Override()) return Override()(share);
    return ToClipboard(share);
}

void ShareService::SetShare(Share share) { Override() = std::move(share); }

} // namespace platform::services
