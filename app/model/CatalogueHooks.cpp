/*
 * Keeps one shared set of replaceable callbacks and answers through them, with a fallback for each
 * that is unset. Callers use the static functions, which look the hook up again on each call, so a
 * newly plugged-in hook takes effect at once.
 */
#include "app/model/CatalogueHooks.h"

#include "platform/core/Settings.h"

namespace Velmoro::Engine::Ver_2 {

CatalogueHooks& CatalogueHooks::Current() {
    static CatalogueHooks hooks;
    return hooks;
}

// Assigns over the shared object, so references from Current stay valid but see empty hooks.
void CatalogueHooks::Reset() { Current() = CatalogueHooks{}; }

Entity::Language CatalogueHooks::ContentLanguage() {
    const auto& hook = Current().GetContentLanguage;
    return hook ? hook() : Entity::Language::All;
}

bool CatalogueHooks::AnyContentCompleted() {
    const auto& hook = Current().HasCompletedAnyContent;
    return hook ? hook() : false;
}

std::vector<ContentPtr> CatalogueHooks::Sort(const std::vector<ContentPtr>& list) {
    const auto& hook = Current().SortContent;
    return hook ? hook(list) : list;
}

void CatalogueHooks::SelectionMenuOff() {
    if (const auto& hook = Current().SetSelectionMenuOff) hook();
}

std::string CatalogueHooks::Platform() {
    if (const auto& hook = Current().PlatformFolder) return hook();
    const std::string platform = platform::Settings::GetString("platform", "Android");
    // Just the setting is held to these two names; a hook's answer is returned unchecked.
    return platform == "iOS" || platform == "Android" ? platform : std::string();
}

} // namespace Velmoro::Engine::Ver_2
