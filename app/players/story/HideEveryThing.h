#pragma once
// Strips every page of its texts and dialect-specific objects, for a story shown without words.
#include "platform/core/Object.h"
#include "platform/core/Types.h"

namespace Velmoro::Engine::Contents::Story {

class HideEveryThing : public platform::Component {
public:
    // Read once, when the component is created.
    bool isActive = false;

    void Awake() override;

    static void Describe(platform::TypeBuilder<HideEveryThing>& t) { t.Field("isActive", &HideEveryThing::isActive); }

private:
    static void Strip(platform::Object& page);
};

} // namespace Velmoro::Engine::Contents::Story
