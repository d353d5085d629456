/*
 * Joins by plain concatenation: every path begins with a slash, so the origin setting should not
 * end in one, and ends with a slash so that a name can follow directly.
 */
#include "app/model/ContentServer.h"

#include "platform/core/Settings.h"

namespace Velmoro::Engine::Ver_2::ContentServer {

std::string Origin() { return platform::Settings::GetString("contentServerOrigin"); }
std::string JsonAPI() { return Origin() + "/engine-2-assets/API/V2.4/"; }
std::string AssetsCloud() { return Origin() + "/engine-2-assets/Assets/"; }
std::string CollectionsImagesCloud() { return Origin() + "/engine-2-assets/Collections/Images/"; }
std::string CollectionsVOCloud() { return Origin() + "/engine-2-assets/Collections/Audio/"; }

} // namespace Velmoro::Engine::Ver_2::ContentServer
