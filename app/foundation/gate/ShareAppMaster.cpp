#include "app/foundation/gate/ShareAppMaster.h"

#include "app/foundation/dialogs/LocalizedPopupDialog.h"
#include "app/foundation/gate/ParenalGateMaster.h"
#include "platform/core/Settings.h"
#include "platform/services/ShareService.h"

std::string ShareAppMaster::SharedText() {
    return std::string(
               "تطبيق عالم فيلمورو هو التطبيق المثالي للصغار دون عمر السابعة لقراءة القصص باللغة العربية "
               "والإستماع إلى الأغاني وتطوير مهارات الأطفال من خلال ألعاب مفيدة ومسلية، حمله الآن مجاناً") +
           "\n\nللتحميل\n" + platform::Settings::GetString("downloadLink");
}

void ShareAppMaster::ShareText(const std::string& subject, const std::string& body) {
    platform::services::ShareService::ShareText({subject, subject, body});
}

void ShareAppMaster::ShareAction() {
    const bool english = LocalizedPopupDialog::InterfaceIsEnglish();
    LocalizedPopupDialog::ShowDialog(
        LocalizedPopupDialog::ForInterfaceLanguage("Share Velmoro World with your friends and loved ones",
                                                   "شارك الأصدقاء والأحباء بتطبيق عالم فيلمورو."),
        "PopupDialog_Localized")
        .SetFirstButton(english ? "Share" : "شارك",
                        [] { ParenalGateMaster::ShowDialog([] { ShareText("", SharedText()); }, true); });
}
