#pragma once
// The stored-contents filter: contents whose archive (or, for a streamed video, whose saved video)
// is on the device, and with includeDownloading also those queued or downloading. Its order puts
// the contents without a stored archive first.
#include "app/model/Content.h"
#include "app/model/IFilter.h"

namespace Velmoro::Engine::Filter {

class FilterDownloaded : public IFilter {
public:
    explicit FilterDownloaded(bool includeDownloading = false) : includeDownloading_(includeDownloading) {}
    bool IncludeDownloading() const { return includeDownloading_; }

    bool IsIncluded(const Velmoro::Engine::Ver_2::Content& content) const override;
    bool ShowCollection() const override { return false; }
    bool ForceSorting(std::vector<ContentPtr>& list) const override;

private:
    bool includeDownloading_;
};

} // namespace Velmoro::Engine::Filter
