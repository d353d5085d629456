/*
 * Builds the end-of-content dialog from its resource and titles it with the current content. Both
 * of its buttons leave by loading another scene through ScenesMaster.
 */
#include "app/library/landing/RecommendationsDialog.h"

#include "app/foundation/startup/ScenesMaster.h"
#include "app/foundation/text/ArabicFix.h"
#include "app/library/landing/LandingPageMaster.h"
#include "platform/core/Log.h"
#include "platform/core/Prefab.h"

namespace Velmoro::Engine {

RecommendationsDialog* RecommendationsDialog::ShowDialog() {
    auto prefab = platform::Prefab::FromResources(RESOURCE);
    std::string error;
    platform::Object* root = prefab ? prefab->Instantiate(nullptr, true, &error) : nullptr;
    RecommendationsDialog* dialog = root ? root->GetComponent<RecommendationsDialog>() : nullptr;
    // A missing prefab, a failed instantiation and a root without this component all end here, in
    // a log entry and a null result.
    if (!dialog) {
        platform::Log::Error(std::string("The recommendations dialog cannot be made: ") + error);
        return nullptr;
    }
    if (dialog->CurrentContentTitle && LandingPageMaster::content)
        dialog->CurrentContentTitle->SetText(ArabicFix::Fix(LandingPageMaster::content->Title));
    return dialog;
}

void RecommendationsDialog::OnClickClose() {
    // Having no current content counts as not a story, and so leads home.
    const bool story =
        LandingPageMaster::content && LandingPageMaster::content->Category == Ver_2::Category::CategoryType::Story;
    ScenesMaster::Instance()->LoadScene(story ? ScenesMaster::VelmoroScenes::ContentLandingPage
                                              : ScenesMaster::VelmoroScenes::Home);
}

void RecommendationsDialog::OnClickRestart() {
    // LandingPageMaster's content is not touched here, so the loader scene finds the same one.
    ScenesMaster::Instance()->LoadScene(ScenesMaster::VelmoroScenes::ContentLoader);
}

} // namespace Velmoro::Engine
