#pragma once
// The "new" ribbon of a cover, and the rule of what counts as new: flagged new in the catalogue,
// never stored, not a favourite and not on its way down.
#include "app/model/Content.h"
#include "app/model/Entity.h"
#include "platform/core/Types.h"

class IsNewRibbonView : public platform::Component {
public:
    static bool IsNewContent(const Velmoro::Engine::Ver_2::Content& content);
    static bool IsNewEntity(const Velmoro::Engine::Ver_2::Entity& entity);

    void Awake() override { object().SetActive(false); }
    static void Describe(platform::TypeBuilder<IsNewRibbonView>&) {}
};
