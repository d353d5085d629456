#pragma once
// Marks a story page's audio source with what it plays, so the story's audio router can route it.
#include "platform/core/EnumNames.h"
#include "platform/core/Types.h"

#include <string>

class AudioTag : public platform::Component {
public:
    enum class Tag { VO = 0, BGM = 1, SFX = 2, Labels = 3 };
    Tag TagType = Tag::VO;
    std::string ExtraData;

    static void Describe(platform::TypeBuilder<AudioTag>& t) {
        t.Field("TagType", &AudioTag::TagType).Field("ExtraData", &AudioTag::ExtraData);
    }
};

PLATFORM_ENUM_NAMES(AudioTag::Tag, {"VO", AudioTag::Tag::VO}, {"BGM", AudioTag::Tag::BGM}, {"SFX", AudioTag::Tag::SFX},
                    {"Labels", AudioTag::Tag::Labels})
