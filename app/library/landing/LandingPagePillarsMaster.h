#pragma once
// The landing page's marks of the content's educational pillars.
#include "app/library/home/FilterMenu.h"
#include "app/model/Content.h"
#include "platform/core/Object.h"
#include "platform/core/Types.h"

namespace Velmoro::Engine {

class LandingPagePillarsMaster : public platform::Component {
public:
    platform::Handle<SelectionFilter> Knowledge;
    platform::Handle<SelectionFilter> Imagination;
    platform::Handle<SelectionFilter> Responsibility;

    // No pillars hide the marks; otherwise each is on exactly when the content has its pillar.
    void SetContent(const Ver_2::Content& content);

    static void Describe(platform::TypeBuilder<LandingPagePillarsMaster>& t) {
        t.Field("Knowledge", &LandingPagePillarsMaster::Knowledge)
            .Field("Imagination", &LandingPagePillarsMaster::Imagination)
            .Field("Responsibility", &LandingPagePillarsMaster::Responsibility);
    }
};

} // namespace Velmoro::Engine
