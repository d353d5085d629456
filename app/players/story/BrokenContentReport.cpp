/*
 * Logs the failure with the current content's ID, or "none" when no content is set, then hides the
 * loading bar before the error dialog opens.
 */
#include "app/players/story/BrokenContentReport.h"

#include "app/foundation/dialogs/PopupDialog.h"
#include "app/foundation/startup/FoundationSeams.h"
#include "app/library/landing/LandingPageMaster.h"
#include "platform/core/Log.h"

void ReportBrokenContent(const std::string& reporter, const std::string& what) {
    const auto& content = Velmoro::Engine::LandingPageMaster::content;
    platform::Log::Error(reporter + ": content " + (content ? std::to_string(content->ID) : std::string("none")) +
                         " cannot be played: " + what);
    FoundationSeams::LoadingBarHide();
    PopupDialog::ShowErrorDialog();
}
