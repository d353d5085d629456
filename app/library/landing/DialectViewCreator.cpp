#include "app/library/landing/DialectViewCreator.h"

#include "app/foundation/settings/DialectTag.h"
#include "app/library/landing/DialectBtn.h"

#include <algorithm>

namespace Velmoro::Engine {

void DialectViewCreator::Init(const Ver_2::Content& content) {
    const bool english = content.ContentLanguage == Ver_2::Entity::Language::English;
    const ::DialectType preferred = DialectTag::DefaultDialect();
    std::vector<DialectBtn*> kept;
    for (DialectBtn* button : object().GetComponentsInChildren<DialectBtn>(false)) {
        const auto& offered = content.AvailableDialects;
        if (english || std::find(offered.begin(), offered.end(), button->DialectType) == offered.end()) {
            button->object().SetActive(false);
            platform::Object::Destroy(&button->object());
        } else {
            kept.push_back(button);
        }
    }
    for (DialectBtn* button : kept) {
        if (button->DialectType == preferred) {
            button->SwitchOn();
            return;
        }
    }
    // No default among them: the first button still shown. None left keeps the earlier choice, and
    // the row (its caption with it) goes, rather than offer an empty choice.
    if (!kept.empty()) kept.front()->SwitchOn();
    else object().SetActive(false);
}

} // namespace Velmoro::Engine
