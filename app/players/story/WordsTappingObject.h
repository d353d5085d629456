#pragma once
// One word of an authoring list of tappable words: its English name, the Arabic text shown and
// the spoken clip. The player itself reads none.
#include "platform/audio/AudioClip.h"
#include "platform/core/Types.h"

#include <memory>
#include <string>

namespace Velmoro::Tools::WordsTapping {

struct WordsTappingObject {
    bool IsActive = false;
    std::string EnglishName;
    std::shared_ptr<platform::AudioClip> Audio;
    std::string ArabicText;
    int Count = 1;

    static void Describe(platform::TypeBuilder<WordsTappingObject>& t) {
        t.Field("IsActive", &WordsTappingObject::IsActive)
            .Field("EnglishName", &WordsTappingObject::EnglishName)
            .Field("Audio", &WordsTappingObject::Audio)
            .Field("ArabicText", &WordsTappingObject::ArabicText)
            .Field("Count", &WordsTappingObject::Count);
    }
};

} // namespace Velmoro::Tools::WordsTapping
