/*
 * Fills the landing page from the static current content, which must be set before the page wakes:
 * Awake and Start both return at once without it. Awake sets the texts, icon, pillar marks and
 * background, at first with a stored colour and later with the downloaded picture. Start then lets
 * the dialect buttons choose and loads the content's archive under the loading overlay, and
 * ClickPlay hands the same content to ScenesMaster.
 */
#include "app/library/landing/LandingPageMaster.h"

#include "app/catalogue/AssetsBundleLoader.h"
#include "app/catalogue/Downloader.h"
#include "app/foundation/prefs/VelmoroPrefs.h"
#include "app/foundation/settings/ContentLanguageMaster.h"
#include "app/foundation/startup/FoundationSeams.h"
#include "app/foundation/startup/ScenesMaster.h"
#include "app/library/landing/DialectViewCreator.h"
#include "app/library/landing/LandingPageContentTypeIcon.h"
#include "app/library/landing/LandingPagePillarsMaster.h"
#include "platform/core/Log.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

namespace Velmoro::Engine {

namespace {

// A content is opening while any content scene loader is in the scenes. The loaders belong to the
// players, above this room, so they are recognised through the type registry by their base type.
bool ContentLoaderExists() {
    const platform::TypeInfo* base = platform::TypeRegistry::Find("Velmoro.Engine.Contents.BaseContentSceneLoader");
    // With the base type unregistered no loader can be recognised, so play is let through.
    if (!base || !base->isInstance) return false;
    for (platform::Object* o : platform::AllObjects(false))
        for (const auto& c : o->Components())
            if (base->isInstance(c.get())) return true;
    return false;
}

} // namespace

std::string LandingPageMaster::AverageColorKey(const Ver_2::Content& c) {
    return std::string(LANDING_PAGE_AVERAGE_COLOR_KEY) + std::to_string(c.ID);
}

platform::Color LandingPageMaster::AverageColor(const platform::Texture& texture) {
    const std::vector<platform::Color> pixels = texture.GetPixels();
    // Guards the division by the pixel count below.
    if (pixels.empty()) return platform::Color::White();
    // Summed in double, as a float total loses small additions over a large picture. Two pixels
    // with red 0 and 1 give 0.5.
    double r = 0, g = 0, b = 0, a = 0;
    for (const platform::Color& p : pixels) {
        r += p.r;
        g += p.g;
        b += p.b;
        a += p.a;
    }
    const double n = static_cast<double>(pixels.size());
    return {static_cast<float>(r / n), static_cast<float>(g / n), static_cast<float>(b / n), static_cast<float>(a / n)};
}

void LandingPageMaster::ClickPlay() {
    // A second press while a loader is in the scenes must not start another opening.
    if (ContentLoaderExists()) return;
    ScenesMaster::LoadCurrentContent(content);
}

void LandingPageMaster::Awake() {
    if (!content) return;
    const Ver_2::ContentPtr current = content;
    const std::string colorKey = AverageColorKey(*current);
    // The colour stored on an earlier visit stands in until the picture arrives; on a first visit
    // the scene's own colour stays.
    if (VelmoroPrefs::HasColorKey(colorKey) && BackgroundImage)
        BackgroundImage->color = VelmoroPrefs::GetColor(colorKey, platform::Color::White());

    // The English title needs all three: an activity, English as the content language, and a title
    // that is not empty. Anything else shows Title.
    const bool englishTitle = current->Category == Ver_2::Category::CategoryType::Activity &&
                              ContentLanguageMaster::GetContentLanguage() == Ver_2::Entity::Language::English &&
                              !current->EnglishTitle.empty();
    if (TitleText) TitleText->SetText(englishTitle ? current->EnglishTitle : current->Title);
    if (DescriptionText) DescriptionText->SetText(current->Description);
    if (BelowNotes) BelowNotes->SetText(current->writerName);

    if (auto* icon = object().GetComponentInChildren<LandingPageContentTypeIcon>(false)) icon->Show(current->Category);
    // The pillar marks of the scene are fed the same content.
    if (auto* pillars = object().GetComponentInChildren<LandingPagePillarsMaster>(true)) pillars->SetContent(*current);

    if (current->LandingPageImageURL.empty()) return;
    // The download may finish after the page is gone. The handle guards the page's image, while
    // the key is captured by value, so the average colour is still stored for the next visit.
    platform::Handle<LandingPageMaster> self(this);
    Downloader::Instance()->GetSprite(
        current->LandingPageImageURL,
        [self, colorKey](std::shared_ptr<platform::Sprite> sprite) {
            if (!sprite) return; // the stored or the scene's colour stays
            // Written once per content, never changed afterwards.
            if (!VelmoroPrefs::HasColorKey(colorKey) && sprite->texture())
                VelmoroPrefs::SetColor(colorKey, AverageColor(*sprite->texture()));
            if (self && self->BackgroundImage) {
                self->BackgroundImage->sprite = sprite;
                // The image's colour tints its sprite, so the placeholder colour must give way to
                // white for the picture to show unchanged.
                self->BackgroundImage->color = platform::Color::White();
            }
        },
        true);
}

void LandingPageMaster::Start() {
    if (!content) return;
    if (auto* dialects = platform::FindObjectOfType<DialectViewCreator>()) dialects->Init(*content);
    // Video streams load no archive; returning before the overlay is shown matters, because only
    // the load's callback below hides it.
    if (content->SceneCategory == Ver_2::Category::CategoryType::VideoStream) return;
    FoundationSeams::LoadingBarShow();
    // A load that gives no archive still ends the overlay; play then asks again.
    AssetsBundleLoader::Instance()->LoadAssetBundle(
        content, [](AssetsBundleLoader::Archive) { FoundationSeams::LoadingBarHide(); });
}

} // namespace Velmoro::Engine
