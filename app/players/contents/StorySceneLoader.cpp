#include "app/players/contents/StorySceneLoader.h"

#include "app/catalogue/ContentRepository.h"
#include "app/foundation/sounds/AudioTag.h"
#include "app/foundation/startup/FoundationSeams.h"
#include "app/foundation/startup/ScenesMaster.h"
#include "app/library/landing/LandingPageMaster.h"
#include "app/players/contents/StoryData.h"
#include "app/players/story/PagesList.h"
#include "app/players/story/StoryAudioMaster.h"
#include "app/players/story/StoryDialectMaster.h"
#include "app/players/story/StoryMenu.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/storage/ContentArchive.h"

namespace Velmoro::Engine::Contents::Story {

namespace {

constexpr const char* kLoader = "StorySceneLoader";

// S1 to S10, with the archive in hand. Holds the scene's page list by handle, so a story left
// before its archive came does nothing here.
void OnArchive(const platform::Handle<PagesList>& pagesHandle, const BaseContentSceneLoader::Archive& archive) {
    if (!BaseContentSceneLoader::Require(kLoader, archive, {{"StoryData", "json"}})) return;
    PagesList* pages = pagesHandle.Get();
    if (!pages) {
        BaseContentSceneLoader::ReportBrokenContent(kLoader, "the story scene has no page list");
        return;
    }
    // S1, S2, S3: the archive becomes the active one and its materials take the app's shaders.
    Repository::ContentRepository::SetActiveAssetBundle(archive);
    for (const auto& asset : archive->LoadAll("material")) {
        auto material = std::dynamic_pointer_cast<platform::Material>(asset);
        if (!material) continue;
        if (const platform::Shader* shader = platform::Shader::Find(material->shaderName()))
            material->SetShader(shader);
        else
            platform::Log::Warning("unable to refresh shader: " + material->shaderName() + " in material " +
                                   material->name);
    }
    // S4: the record; one that does not read is a broken story, not an empty one.
    std::shared_ptr<StoryData> data = StoryData::Load(*archive);
    if (!data) {
        BaseContentSceneLoader::ReportBrokenContent(kLoader, "its StoryData does not read");
        return;
    }
    // S5
    if (data->CameraSize > 0) {
        if (platform::Camera* camera = platform::Camera::main()) camera->orthographicSize = data->CameraSize;
    }
    // S6, S7
    if (StoryMenu* menu = platform::FindObjectOfType<StoryMenu>()) {
        if (SiderOverlayController* overlay = menu->SiderOverlay.Get()) overlay->Init(data->StoryWidth);
        if (!data->HasAutoMode) menu->HideAutoModeBtn();
        if (!data->HasMute) menu->HideMuteBtn();
        if (!data->HasReplayFrame) menu->HideReplayFrameBtn();
    }
    // S8
    std::vector<std::string> names(data->Data.size());
    for (size_t i = 0; i < data->Data.size(); ++i) names[i] = data->Data[i].TemplateName;
    pages->PageTemplateNames = std::move(names);
    // S9: the main template's audio is routed with everything else already in the scene.
    if (data->MainTemplate) {
        std::string error;
        if (!data->MainTemplate->Instantiate(nullptr, true, &error))
            platform::Log::Error(std::string(kLoader) + ": the main template does not instantiate: " + error);
        StoryAudioMaster* audio = pages->object().GetComponent<StoryAudioMaster>();
        if (audio) {
            for (AudioTag* tag : platform::FindObjectsOfType<AudioTag>()) audio->AdjustAudioSource(*tag);
        }
    }
    // S10
    pages->StartStory();
    FoundationSeams::LoadingBarHide();
}

} // namespace

platform::Routine StorySceneLoader::LoadScene() {
    co_yield ScenesMaster::_LoadScene(ScenesMaster::VelmoroScenes::StoryScene);
}

platform::Routine StorySceneLoader::PrepareScene() {
    FoundationSeams::LoadingBarShow();
    if (StoryDialectMaster* dialects = platform::FindObjectOfType<StoryDialectMaster>())
        dialects->CurrentDialect = LandingPageMaster::DialectType;
    platform::Handle<PagesList> pages(platform::FindObjectOfType<PagesList>());
    RequestArchive(kLoader, [pages](Archive archive) { OnArchive(pages, archive); });
    co_return;
}

} // namespace Velmoro::Engine::Contents::Story
