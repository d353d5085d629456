#pragma once
// Sharing the app: a prompt in the interface language whose button opens the parental gate; the
// gate's right answer shares the app's Arabic description with the build's download link.
#include "platform/core/Types.h"
#include "platform/services/ShareService.h"

#include <string>

class ShareAppMaster : public platform::Component {
public:
    // Wired to the share buttons of the scenes.
    void ShareAction();
    // A plain-text share: the body as the text, the subject as both subject and title. A message
    // says where it went (or that it could not go).
    static void ShareText(const std::string& subject, const std::string& body);
    // A picture share (colouring, drawing), with a message saying where the picture went;
    // whether it was shared.
    static bool SharePicture(const platform::services::ImageShare& share);
    // The pictures folder as the message names it.
    static std::string PictureFolderText();
    // The text that is shared, ending with the download link of the build's settings.
    static std::string SharedText();

    static void Describe(platform::TypeBuilder<ShareAppMaster>& t) {
        t.Method("ShareAction", &ShareAppMaster::ShareAction);
    }
};
