#pragma once
// The end-of-content dialog: the current content's title, its recommendations, close and restart.
#include "platform/core/Object.h"
#include "platform/core/Types.h"
#include "platform/ui/Label.h"

namespace Velmoro::Engine {

class RecommendationsDialog : public platform::Component {
public:
    static constexpr const char* RESOURCE = "Dialogs/\u064DRecommendations";

    platform::Handle<platform::ui::Label> CurrentContentTitle;

    // None when the dialog's resource cannot be made (logged).
    static RecommendationsDialog* ShowDialog();
    // A story goes back to its landing page, anything else home.
    void OnClickClose();
    // Starts the current content again.
    void OnClickRestart();

    static void Describe(platform::TypeBuilder<RecommendationsDialog>& t) {
        t.Field("CurrentContentTitle", &RecommendationsDialog::CurrentContentTitle)
            .Method("OnClickClose", &RecommendationsDialog::OnClickClose)
            .Method("OnClickRestart", &RecommendationsDialog::OnClickRestart);
    }
};

} // namespace Velmoro::Engine
