#include "app/foundation/gate/ShareAppMaster.h"

#include "app/foundation/dialogs/LocalizedPopupDialog.h"
#include "app/foundation/dialogs/Toast.h"
#include "app/foundation/gate/ParenalGateMaster.h"
#include "platform/core/Settings.h"
#include "platform/services/ShareService.h"

#include <filesystem>

std::string ShareAppMaster::SharedText() {
    // The first literal is wrapped in a string because two plain literals cannot be joined with +.
    return std::string(
               "تطبيق عالم فيلمورو هو التطبيق المثالي للصغار دون عمر السابعة لقراءة القصص باللغة العربية "
               "والإستماع إلى الأغاني وتطوير مهارات الأطفال من خلال ألعاب مفيدة ومسلية، حمله الآن مجاناً") +
           "\n\nللتحميل\n" + platform::Settings::GetString("downloadLink");
}

void ShareAppMaster::ShareText(const std::string& subject, const std::string& body) {
    // The desktop's share is the clipboard: the parent is told to paste it where it should go.
    if (platform::services::ShareService::ShareText({subject, subject, body}))
        Toast::Show("SharedText", "Copied: paste it where you want to share it");
    else Toast::Show("ShareFailed", "It could not be shared");
}

std::string ShareAppMaster::PictureFolderText() {
    // The folder by its own name ("Pictures"), which a parent knows from the file manager; a
    // whole path's slashes would be reordered inside an Arabic sentence.
    const std::filesystem::path folder(platform::services::ShareService::PicturesFolder());
    const std::string name = folder.filename().string();
    return name.empty() ? folder.parent_path().filename().string() : name;
}

bool ShareAppMaster::SharePicture(const platform::services::ImageShare& share) {
    const bool shared = platform::services::ShareService::ShareImage(share);
    if (shared) Toast::Show("SharedPicture", "Your picture is saved in your {0} folder", PictureFolderText());
    else Toast::Show("ShareFailed", "It could not be shared");
    return shared;
}

void ShareAppMaster::ShareAction() {
    const bool english = LocalizedPopupDialog::InterfaceIsEnglish();
    // The inner action captures nothing and calls SharedText only when the gate succeeds, so the
    // download link is read at that moment.
    LocalizedPopupDialog::ShowDialog(
        LocalizedPopupDialog::ForInterfaceLanguage("Share Velmoro World with your friends and loved ones",
                                                   "شارك الأصدقاء والأحباء بتطبيق عالم فيلمورو."),
        "PopupDialog_Localized")
        .SetFirstButton(english ? "Share" : "شارك",
                        [] { ParenalGateMaster::ShowDialog([] { ShareText("", SharedText()); }, true); });
}
