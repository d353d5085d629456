#include "app/players/trackers/VideoStreamEvents.h"

#include "app/foundation/analytics/Analytics.h"
#include "app/library/landing/LandingPageMaster.h"
#include "app/players/trackers/ContentsAnalyticsMaster.h"

PLATFORM_COMPONENT(VideoStreamEvents)

EventsMaster::EventScope VideoStreamEvents::ScopeOf(const Velmoro::Engine::Ver_2::Content& video) {
    return video.Category == Velmoro::Engine::Ver_2::Category::CategoryType::Song ? EventsMaster::EventScope::Song
                                                                                  : EventsMaster::EventScope::Story;
}

void VideoStreamEvents::EndReached(const Velmoro::Engine::Ver_2::Content& video) {
    ReportCompletion(ScopeOf(video), video);
}

void VideoStreamEvents::StartContent() {
    if (Velmoro::Engine::LandingPageMaster::content)
        Analytics::Instance()->LogStartContent(*Velmoro::Engine::LandingPageMaster::content);
}
