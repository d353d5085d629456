/*
 * Sends a text to the clipboard and a picture to a PNG file, unless a replacement function has
 * been set for that kind of share. The two replacements live in function-local statics that start
 * empty, and they are tested at every share, so setting or clearing one counts from the next call.
 * The desktop paths log the reason before they return false.
 */
#include "platform/services/ShareService.h"

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Settings.h"
#include "platform/storage/Files.h"

#include <cstdlib>

#include <SDL2/SDL.h>

namespace platform::services {

namespace {

ShareService::Share& Override() {
    static ShareService::Share share;
    return share;
}

bool ToClipboard(const TextShare& share) {
    const Runtime* runtime = Runtime::CurrentOrNull();
    // SDL's clipboard belongs to its video subsystem, which must be running first. The runtime may
    // not exist yet, hence the null check.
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

ShareService::PictureShare& PictureOverride() {
    static ShareService::PictureShare share;
    return share;
}

bool ToPicturesFolder(const ImageShare& share) {
    if (!share.texture || share.texture->image().Empty()) {
        Log::Warning("No picture to share");
        return false;
    }
    // The name becomes a file in the user's folder: one plain name, never a path.
    if (share.fileName.empty() || share.fileName.find_first_of("/\\") != std::string::npos ||
        share.fileName.find('\0') != std::string::npos || share.fileName[0] == '.') {
        // The empty name is tested first because the last test reads its first character. "a/b"
        // and ".x" end here, while "my.pic" passes and becomes "my.pic.png".
        Log::Warning("The shared picture's name is not a file name: " + share.fileName);
        return false;
    }
    const std::string path = ShareService::PicturesFolder() + "/" + share.fileName + ".png";
    const std::vector<std::uint8_t> png = share.texture->EncodeToPNG();
    std::string error;
    // An empty encoding fails before the write and leaves error empty, so the message then stops
    // at the path.
    if (png.empty() || !storage::Files::WriteBytes(path, png, &error)) {
        Log::Warning("The shared picture could not be saved at " + path + (error.empty() ? "" : ": " + error));
        return false;
    }
    Log::Info("The shared picture is saved at " + path);
    return true;
}

} // namespace

std::string ShareService::PicturesFolder() {
    // A variable set to the empty string counts as unset. With only HOME=/home/u the result is
    // "/home/u/Pictures"; with neither variable it is "./Pictures", relative to the working
    // directory.
    if (const char* pictures = std::getenv("XDG_PICTURES_DIR"); pictures && *pictures) return pictures;
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/Pictures";
}

bool ShareService::ShareImage(const ImageShare& share) {
    if (PictureOverride()) return PictureOverride()(share);
    return ToPicturesFolder(share);
}

void ShareService::SetImageShare(PictureShare share) { PictureOverride() = std::move(share); }

bool ShareService::ShareText(const TextShare& share) {
    if (Override()) return Override()(share);
    return ToClipboard(share);
}

void ShareService::SetShare(Share share) { Override() = std::move(share); }

} // namespace platform::services
