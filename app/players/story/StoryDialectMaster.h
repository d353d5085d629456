#pragma once
// Which narration dialect the story plays in; the loader hands it the landing page's choice. Each
// page keeps only the objects of that dialect.
#include "app/model/DialectType.h"
#include "platform/core/Object.h"
#include "platform/core/Types.h"

namespace Velmoro::Engine::Contents::Story {

class StoryDialectMaster : public platform::Component {
public:
    DialectType CurrentDialect = DialectType::Classic;
    // Every dialect-specific object off, whatever its dialect.
    bool HideEveryThing = false;

    void Awake() override;

    static void Describe(platform::TypeBuilder<StoryDialectMaster>& t) {
        t.Field("CurrentDialect", &StoryDialectMaster::CurrentDialect)
            .Field("HideEveryThing", &StoryDialectMaster::HideEveryThing);
    }

private:
    void OnPageLoaded(platform::Object& page) const;
};

} // namespace Velmoro::Engine::Contents::Story
