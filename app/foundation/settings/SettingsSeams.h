#pragma once
// Where the settings meet screens of the home above them: the home list that rebuilds its
// language-cleaned lists and the filter menu that shows the stored default as selected. The composition root (app/App.cpp) fills them; an unset seam does
// the plain thing noted beside it. Main thread only.
#include "platform/core/Object.h"

#include <functional>

struct SettingsSeams {
    // Sets ContinousContentListView.ShouldUpdateLanguauge. Unset: nothing to mark.
    std::function<void()> MarkHomeListLanguageChanged;
    // Makes the selection look (SelectionFilter) of `button` the DefaultFilter of the filter menu
    // on `menu`. Unset: the menu keeps its own default.
    std::function<void(platform::Object& menu, platform::Object& button)> SetMenuDefaultFilter;

    static SettingsSeams& Current() {
        static SettingsSeams seams;
        return seams;
    }
    static void Reset() { Current() = SettingsSeams{}; }
};
