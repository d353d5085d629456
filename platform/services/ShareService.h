#pragma once
// Sharing a text or a picture. A desktop has no share sheet: the text goes to the clipboard, ready
// to be pasted wherever the user wants to send it (a headless run has no clipboard, which counts as
// "not shared"), and a picture is saved as a PNG in the user's pictures folder ($XDG_PICTURES_DIR,
// else ~/Pictures). Tests swap in their own shares with SetShare and SetImageShare. Main thread only.
#include "platform/render/Texture.h"

#include <functional>
#include <string>

namespace platform::services {

struct TextShare {
    std::string subject;
    std::string title;
    std::string text;
};

struct ImageShare {
    const Texture* texture = nullptr;
    std::string fileName; // without a folder or an extension
    std::string message;
    std::string subject;
};

class ShareService {
public:
    using Share = std::function<bool(const TextShare&)>;
    using PictureShare = std::function<bool(const ImageShare&)>;

    // Hands the share over; false when it could not be.
    static bool ShareText(const TextShare& share);
    // Replaces the desktop's share (tests); empty restores it.
    static void SetShare(Share share);

    // Hands the picture over; false when it could not be (no picture, a name that is not a plain
    // file name, an unwritable folder).
    static bool ShareImage(const ImageShare& share);
    static void SetImageShare(PictureShare share);
    // Where the desktop saves shared pictures.
    static std::string PicturesFolder();
};

} // namespace platform::services
