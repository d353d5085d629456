#include "app/catalogue/TagRepository.h"

#include "app/catalogue/ContentRepository.h"

namespace Velmoro::Engine::Repository {

std::string TagRepository::TagsAssetsCloud() { return ContentRepository::ContentServerOrigin() + "/engine-2-assets/Tags/"; }
std::string TagRepository::TagsJsonAPI() { return ContentRepository::ContentServerOrigin() + "/engine-2-assets/API/Tags/"; }

} // namespace Velmoro::Engine::Repository
