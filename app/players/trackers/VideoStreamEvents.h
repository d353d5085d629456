#pragma once
// The streamed video's tracker: no analytics, only a completion each time the media player reaches
// the end of the video, reported under its category's kind: a Song for the Song category, an
// Activity for the Activity category, a Story for any other.
#include "app/library/progress/EventsMaster.h"
#include "app/model/Content.h"
#include "platform/core/Types.h"

class VideoStreamEvents : public platform::Component {
public:
    // Listens to the end of the media player of the VideoStreamController on this object.
    void Awake() override;
    // The end of the video being played.
    void EndReached(const Velmoro::Engine::Ver_2::Content& video);
    static EventsMaster::EventScope ScopeOf(const Velmoro::Engine::Ver_2::Content& video);

    static void Describe(platform::TypeBuilder<VideoStreamEvents>&) {}

protected:
    // Would announce the start of the current content; nothing calls it.
    virtual void StartContent();
};
