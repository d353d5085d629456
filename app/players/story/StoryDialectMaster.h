#pragma once
// Which narration dialect the story plays in; the loader hands it the landing page's choice.
#include "app/catalogue/model/DialectType.h"
#include "platform/core/Object.h"
#include "platform/core/Types.h"

namespace Velmoro::Engine::Contents::Story {

class StoryDialectMaster : public platform::Component {
public:
    DialectType CurrentDialect = DialectType::Classic;

    static void Describe(platform::TypeBuilder<StoryDialectMaster>& t) {
        t.Field("CurrentDialect", &StoryDialectMaster::CurrentDialect);
    }
};

} // namespace Velmoro::Engine::Contents::Story
