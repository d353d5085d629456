#pragma once
// The list-filter contract: which contents a list shows, whether it keeps collection covers, and
// whether the filter imposes its own order. The catalogue's Category, Collection and Tag implement
// it, and the library's plain filters do too; it lives here so that the catalogue does not have to
// reach up into the library for it.
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace Velmoro::Engine::Ver_2 {
class Content;
}

namespace Velmoro::Engine::Filter {

using ContentPtr = std::shared_ptr<const Velmoro::Engine::Ver_2::Content>;

class IFilter {
public:
    IFilter() : filterId(NextFilterId()) {}
    // A copy is another filter: it remembers its own scroll positions.
    IFilter(const IFilter&) : filterId(NextFilterId()) {}
    IFilter& operator=(const IFilter&) { return *this; }
    virtual ~IFilter() = default;
    // Who this filter object is, for memories kept per filter: never reused within a run, unlike
    // the object's address once it is gone.
    std::uint64_t FilterId() const { return filterId; }
    // The content passes the filter.
    virtual bool IsIncluded(const Velmoro::Engine::Ver_2::Content& content) const = 0;
    // The list keeps collection covers while this filter is applied.
    virtual bool ShowCollection() const = 0;
    // May reorder or replace the list; true when the list must be shown in exactly this order.
    virtual bool ForceSorting(std::vector<ContentPtr>& list) const = 0;

private:
    static std::uint64_t NextFilterId() {
        static std::atomic<std::uint64_t> next{0};
        return ++next;
    }
    std::uint64_t filterId;
};

// The age-group filter is the library's; entities only point at one.
class FilterAge;

} // namespace Velmoro::Engine::Filter
