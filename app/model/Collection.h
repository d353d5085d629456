#pragma once
// A named group of contents, shown as one cover in the collapsed home list, and the filter that
// keeps its contents.
#include "app/model/Content.h"
#include "app/model/IFilter.h"

#include <vector>

namespace Velmoro::Engine::Ver_2 {

class Collection : public Entity, public Velmoro::Engine::Filter::IFilter {
public:
    Collection() : Entity(EntityKind::Collection) {}

    // The only link to the contents; its order is the collection's forced order.
    std::vector<std::int32_t> ContentIDs;
    // The one field that changes after publication (main thread only): once a collection has been
    // shown in the standard order while nothing was completed, it keeps ContentIDs order for the run.
    mutable bool ForceSoring = false;
    std::int32_t IndexToInsert = 0;

    // The collection's spoken name and cover, English ones when the content language asks for them.
    std::string VOAudioURL() const;
    std::string CoverURL() const;
    bool ShouldBeEnglish() const;

    bool IsIncluded(const Content& content) const override;
    bool ShowCollection() const override;
    bool ForceSorting(std::vector<ContentPtr>& list) const override;
};

using CollectionPtr = std::shared_ptr<const Collection>;

} // namespace Velmoro::Engine::Ver_2
