#include "app/library/ProgressHooks.h"

#include "app/catalogue/CatalogueHooks.h"
#include "app/catalogue/ContentListLoader.h"
#include "app/foundation/StartupSteps.h"
#include "app/library/BadgesMaster.h"
#include "app/library/EventsMaster.h"

namespace {
// The step table is a function-local object, safe to fill during static initialisation; the other
// rooms' seams are plain statics, so they are filled later, when the splash runs this step.
[[maybe_unused]] const bool installed = [] {
    StartupSteps::Current().InitBadges = [] {
        ProgressHooks::Install();
        BadgesMaster::Instance()->Init();
    };
    return true;
}();
} // namespace

void ProgressHooks::Install() {
    Velmoro::Engine::Repository::ContentListLoader::RegisterStartAppEvent = &ProgressHooks::RegisterHomeLoad;
    Velmoro::Engine::Ver_2::CatalogueHooks::Current().HasCompletedAnyContent = [] {
        return !EventsMaster::Instance()->AllContentCompletedUniqueIDs().empty();
    };
}

void ProgressHooks::RegisterHomeLoad() { BadgesMaster::Instance()->RegisterEvent(AchievementType::StartApp, -1); }
