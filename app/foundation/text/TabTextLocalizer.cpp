/*
 * Switches tab captions between their stored Arabic and English texts, passing the chosen one to
 * the ArabicText on the same object; without that component nothing changes.
 */
#include "app/foundation/text/TabTextLocalizer.h"

#include "app/foundation/text/ArabicText.h"

using Language = Velmoro::Engine::Ver_2::Entity::Language;

void TabTextLocalizer::SetAllContentLanguage(Language language) {
    for (TabTextLocalizer* tab : platform::FindObjectsOfType<TabTextLocalizer>()) tab->SetContentLanguage(language);
}

void TabTextLocalizer::SetContentLanguage(Language language) {
    if (auto* text = GetComponent<ArabicText>())
        text->SetText(language == Language::Arabic ? ArabicString : EnglishString);
}
