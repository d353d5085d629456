#pragma once
// The related videos beside the streamed-video player: the home list's streamed videos of the
// current content's catalogue category, in the home list's order (the playing one included), read
// from the right in Arabic.
#include "app/model/Content.h"
#include "platform/core/Object.h"
#include "platform/core/Types.h"

#include <vector>

class BasicVelmoroContentList;

class VideoStreamListing : public platform::Component {
public:
    void Awake() override;
    void Start() override;

    // The entities kept from the home list's cleaned entities for a content.
    static std::vector<Velmoro::Engine::Ver_2::ContentPtr> RelatedVideos(
        const Velmoro::Engine::Ver_2::ContentPtr& current);

    static void Describe(platform::TypeBuilder<VideoStreamListing>&) {}

private:
    platform::Handle<BasicVelmoroContentList> list;
};

// The streamed-video scene's background: orange for a story's video, the scene's colour otherwise.
class VideoStreamingBackground : public platform::Component {
public:
    void Start() override;
    static void Describe(platform::TypeBuilder<VideoStreamingBackground>&) {}
};
