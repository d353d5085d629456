/*
 * Hooks the end event of the controller's media player and, each time it fires, reports a
 * completion for the video the controller holds at that moment, under a scope taken from its
 * category. It keeps no completed or ended state, so a video that reaches its end twice is
 * reported twice.
 */
#include "app/players/trackers/VideoStreamEvents.h"

#include "app/foundation/analytics/Analytics.h"
#include "app/library/landing/LandingPageMaster.h"
#include "app/players/stream/VideoStreamController.h"
#include "app/players/trackers/ContentsAnalyticsMaster.h"
#include "platform/core/Log.h"

EventsMaster::EventScope VideoStreamEvents::ScopeOf(const Velmoro::Engine::Ver_2::Content& video) {
    using Kind = Velmoro::Engine::Ver_2::Category::CategoryType;
    // Each category under its own kind: an activity's stream counts as an activity, not a story.
    switch (video.Category) {
    case Kind::Song: return EventsMaster::EventScope::Song;
    case Kind::Activity: return EventsMaster::EventScope::Activity;
    default: return EventsMaster::EventScope::Story;
    }
}

void VideoStreamEvents::Awake() {
    auto* controller = object().GetComponent<VideoStreamController>();
    // The controller must already have its player when this runs: otherwise the tracker logs a
    // warning and stays without a listener, as nothing here tries again.
    if (!controller || !controller->mediaPlayer) {
        platform::Log::Warning("VideoStreamEvents finds no VideoStreamController with a media player on its object");
        return;
    }
    platform::Handle<VideoStreamController> owner(controller);
    platform::Handle<VideoStreamEvents> self(this);
    controller->mediaPlayer->endReached.AddListener([owner, self] {
        // The video whose end this is: the one the controller plays now.
        if (self && owner && owner->CurrentContent()) self->EndReached(*owner->CurrentContent());
    });
}

void VideoStreamEvents::EndReached(const Velmoro::Engine::Ver_2::Content& video) {
    ReportCompletion(ScopeOf(video), video);
}

void VideoStreamEvents::StartContent() {
    if (Velmoro::Engine::LandingPageMaster::content)
        Analytics::Instance()->LogStartContent(*Velmoro::Engine::LandingPageMaster::content);
}
