#include "app/catalogue/ContentRepository.h"

#include "platform/core/Settings.h"

namespace Velmoro::Engine::Repository {

std::string ContentRepository::ContentServerOrigin() { return platform::Settings::GetString("contentServerOrigin"); }
std::string ContentRepository::ContentJsonAPI() { return ContentServerOrigin() + "/engine-2-assets/API/V2.4/"; }
std::string ContentRepository::ContentAssetsCloud() { return ContentServerOrigin() + "/engine-2-assets/Assets/"; }
std::string ContentRepository::CollectionsImagesCloud() { return ContentServerOrigin() + "/engine-2-assets/Collections/Images/"; }
std::string ContentRepository::CollectionsVOCloud() { return ContentServerOrigin() + "/engine-2-assets/Collections/Audio/"; }

} // namespace Velmoro::Engine::Repository
