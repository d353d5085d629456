#pragma once
// Plain-text sharing. A desktop has no share sheet: the text goes to the clipboard, ready to be
// pasted wherever the user wants to send it (a headless run has no clipboard, which counts as "not
// shared"). Tests swap in their own share with SetShare. Main thread only.
#include <functional>
#include <string>

namespace platform::services {

struct TextShare {
    std::string subject;
    std::string title;
    std::string text;
};

class ShareService {
public:
    using Share = std::function<bool(const TextShare&)>;

    // Hands the share over; false when it could not be.
    static bool ShareText(const TextShare& share);
    // Replaces the desktop's share (tests); empty restores it.
    static void SetShare(Share share);
};

} // namespace platform::services
