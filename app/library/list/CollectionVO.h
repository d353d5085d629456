#pragma once
// The player of collections' spoken names: the last one started plays them. Once its object is
// gone, a play does nothing.
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Types.h"

class CollectionVO : public platform::Component {
public:
    static inline platform::Handle<CollectionVO> Instance;
    platform::Handle<platform::AudioSource> source;

    static void PlayAudio(const std::shared_ptr<platform::AudioClip>& clip);

    void Start() override;
    static void Describe(platform::TypeBuilder<CollectionVO>& t) { t.Field("source", &CollectionVO::source); }
};
