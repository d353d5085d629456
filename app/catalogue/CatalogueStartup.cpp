/*
 * Hands the catalogue's functions to StartupSteps and CatalogueHooks as callables, so the code
 * that runs those slots need not include the catalogue classes. Install only assigns: nothing is
 * downloaded until a step is called, and a second call sets the same functions again. The constant
 * at the end makes the first call during static initialisation.
 */
#include "app/catalogue/CatalogueStartup.h"

#include "app/catalogue/CatalogueHooks.h"
#include "app/catalogue/ContentListLoader.h"
#include "app/catalogue/ContentRepository.h"
#include "app/catalogue/Downloader.h"
#include "app/catalogue/TagRepository.h"
#include "app/foundation/ContentLanguageMaster.h"
#include "app/foundation/StartupSteps.h"

using Velmoro::Engine::Repository::ContentListLoader;
using Velmoro::Engine::Repository::ContentRepository;
using Velmoro::Engine::Repository::TagRepository;

void CatalogueStartup::Install() {
    StartupSteps& steps = StartupSteps::Current();
    steps.DownloaderInit = [] { Downloader::Init(); };
    steps.DownloadAllContentData = [] { return ContentRepository::DownloadAllContentData(); };
    steps.DownloadAllCollectionData = [] { return ContentRepository::DownloadAllCollectionData(); };
    steps.DownloadTagsData = [] { return TagRepository::DownloadTagsData(); };
    // Every download path publishes a list, possibly empty, so this wait always ends.
    steps.TagsPublished = [] { return TagRepository::TagsCache() != nullptr; };
    Velmoro::Engine::Ver_2::CatalogueHooks::Current().SortContent = ContentListLoader::SortContent;
    Velmoro::Engine::Ver_2::CatalogueHooks::Current().GetContentLanguage = ContentLanguageMaster::GetContentLanguage;
}

namespace {
// The initialiser exists for its call to Install; nothing reads the value, hence maybe_unused.
[[maybe_unused]] const bool installed = [] {
    CatalogueStartup::Install();
    return true;
}();
} // namespace
