#pragma once
// What the catalogue's filters and URL rules ask of other rooms: the content-language setting, the
// child's completions, the standard content order and the filter menu.
// The composition root (app/App.cpp) plugs their answers in; until then each hook gives the plain
// answer noted beside it, so the catalogue can be read and tested on its own. Set and read on the main thread.
#include "app/model/Content.h"

#include <functional>
#include <string>
#include <vector>

namespace Velmoro::Engine::Ver_2 {

struct CatalogueHooks {
    // The content-language setting (ContentLanguageMaster.GetContentLanguage). Unset: All.
    std::function<Entity::Language()> GetContentLanguage;
    // True once the child has completed any content (EventsMaster's completed ids). Unset: false.
    std::function<bool()> HasCompletedAnyContent;
    // ContentListLoader.SortContent: new first, then queued or stored, then the rest. Unset: the
    // list as it is.
    std::function<std::vector<ContentPtr>(const std::vector<ContentPtr>&)> SortContent;
    // FilterBy.SetSelectionMenuOff. Unset: nothing.
    std::function<void()> SetSelectionMenuOff;
    // PlatformUtils.Current, the platform folder of content files. Unset: the setting "platform"
    // when it is "Android" or "iOS", else empty.
    std::function<std::string()> PlatformFolder;

    static CatalogueHooks& Current();
    static void Reset();

    // The hooks' answers with their fallbacks.
    static Entity::Language ContentLanguage();
    static bool AnyContentCompleted();
    static std::vector<ContentPtr> Sort(const std::vector<ContentPtr>& list);
    static void SelectionMenuOff();
    static std::string Platform();
};

} // namespace Velmoro::Engine::Ver_2
