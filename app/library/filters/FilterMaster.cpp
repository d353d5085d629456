/*
 * Works in three layers, each calling the one before: pick the passing contents, let the filter
 * reorder them, then swap scroll positions. The last layer keeps its state in static members, so
 * one memory serves all callers.
 */
#include "app/library/filters/FilterMaster.h"

namespace Velmoro::Engine::Filter {

std::vector<ContentPtr> FilterMaster::Filter(const IFilter& filter, const std::vector<ContentPtr>& allContent) {
    std::vector<ContentPtr> result;
    for (const ContentPtr& c : allContent)
        if (c && filter.IsIncluded(*c)) result.push_back(c);
    return result;
}

std::vector<ContentPtr> FilterMaster::Filter(const IFilter& filter, const std::vector<ContentPtr>& allContent,
                                             bool& showCollections, bool& forceSorting) {
    std::vector<ContentPtr> result = Filter(filter, allContent);
    showCollections = filter.ShowCollection();
    forceSorting = filter.ForceSorting(result);
    return result;
}

std::vector<ContentPtr> FilterMaster::Filter(const FilterPtr& filter, const std::vector<ContentPtr>& allContent,
                                             bool& showCollections, bool& forceSorting, Positions& lastScrollPostions) {
    // No filter gives an empty list and leaves the flags, the positions and the current filter
    // untouched.
    if (!filter) return {};
    std::vector<ContentPtr> result = Filter(*filter, allContent, showCollections, forceSorting);
    if (!ScrollPositions) ScrollPositions.emplace();
    // The old filter's positions must be saved before currentFilterId changes; 0 means no filter
    // has run yet. Leaving filter 1 at (0.3, 1) for filter 2 stores that pair under 1, and coming
    // back to 1 returns it.
    if (currentFilterId != 0) (*ScrollPositions)[currentFilterId] = lastScrollPostions;
    PreviousFiler = CurrentFilter;
    CurrentFilter = filter;
    currentFilterId = filter->FilterId();
    // Positions left by the list win over the map, and are cleared so that they serve one call
    // only.
    if (internalLastScrollPostions) {
        lastScrollPostions = *internalLastScrollPostions;
        internalLastScrollPostions.reset();
    } else if (auto it = ScrollPositions->find(currentFilterId); it != ScrollPositions->end()) {
        lastScrollPostions = it->second;
    } else {
        lastScrollPostions = {1.0f, 1.0f};
    }
    return result;
}

void FilterMaster::ResetState() {
    CurrentFilter.reset();
    PreviousFiler.reset();
    ScrollPositions.reset();
    internalLastScrollPostions.reset();
    currentFilterId = 0;
}

} // namespace Velmoro::Engine::Filter
