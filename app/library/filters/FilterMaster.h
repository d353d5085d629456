#pragma once
// Runs a filter over a content list, and remembers, per filter, where the row list stood when
// another filter replaced it.
#include "app/model/Content.h"
#include "app/model/IFilter.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace Velmoro::Engine::Filter {

class FilterMaster {
public:
    using FilterPtr = std::shared_ptr<const IFilter>;
    using Positions = std::array<float, 2>;

    // The filter most recently run through the long form, and the one current before it. Held
    // weakly: a filter whose button is gone reads as none.
    static inline std::weak_ptr<const IFilter> CurrentFilter;
    static inline std::weak_ptr<const IFilter> PreviousFiler;
    // Scroll positions by filter (FilterId, never an address that a later filter could reuse).
    static inline std::optional<std::map<std::uint64_t, Positions>> ScrollPositions;
    // Left by the row list when it goes; the next long-form call takes it.
    static inline std::optional<Positions> internalLastScrollPostions;

    // The passing contents in input order.
    static std::vector<ContentPtr> Filter(const IFilter& filter, const std::vector<ContentPtr>& allContent);
    // The same, then the filter's answers: whether collections show, and its order (which may
    // replace the list).
    static std::vector<ContentPtr> Filter(const IFilter& filter, const std::vector<ContentPtr>& allContent,
                                          bool& showCollections, bool& forceSorting);
    // The same, then the scroll-position exchange: the current filter's positions are kept and
    // lastScrollPostions takes the next filter's (1, 1 for one never seen).
    static std::vector<ContentPtr> Filter(const FilterPtr& filter, const std::vector<ContentPtr>& allContent,
                                          bool& showCollections, bool& forceSorting, Positions& lastScrollPostions);

    // Forgets everything (start of a test).
    static void ResetState();

private:
    static inline std::uint64_t currentFilterId = 0;
};

} // namespace Velmoro::Engine::Filter
