#pragma once
// A tab's caption in the content language: its Arabic or its English text.
#include "app/model/Entity.h"
#include "platform/core/Types.h"

#include <string>

class TabTextLocalizer : public platform::Component {
public:
    std::string ArabicString;
    std::string EnglishString;

    // Every caption of the loaded scenes: Arabic for Arabic content, English for English or All.
    static void SetAllContentLanguage(Velmoro::Engine::Ver_2::Entity::Language language);
    void SetContentLanguage(Velmoro::Engine::Ver_2::Entity::Language language);

    static void Describe(platform::TypeBuilder<TabTextLocalizer>& t) {
        t.Field("ArabicString", &TabTextLocalizer::ArabicString)
            .Field("EnglishString", &TabTextLocalizer::EnglishString);
    }
};
