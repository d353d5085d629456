#pragma once
// Loads the shown page's neighbours a moment after each page change, so turning the page finds
// the next one ready; the two loads are spaced so that neither falls into the frame of the change.
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/Types.h"

namespace Velmoro::Engine::Contents::Story {

class PagesList;

class PagesPreLoader : public platform::Component {
public:
    void Awake() override;

    static void Describe(platform::TypeBuilder<PagesPreLoader>&) {}

private:
    platform::Routine PreLoad(int index);

    platform::Handle<PagesList> pagesList;
};

} // namespace Velmoro::Engine::Contents::Story
