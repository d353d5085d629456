#include "app/players/trackers/ContentsAnalyticsMaster.h"

#include "app/foundation/analytics/Analytics.h"
#include "app/library/landing/LandingPageMaster.h"
#include "platform/core/Log.h"
#include "platform/core/SceneTime.h"

using Velmoro::Engine::LandingPageMaster;

Velmoro::Engine::Ver_2::ContentPtr ContentsAnalyticsMaster::CurrentContent() {
    if (!LandingPageMaster::content) platform::Log::Warning("A content tracker runs without a current content");
    return LandingPageMaster::content;
}

void ContentsAnalyticsMaster::Start() {
    if (auto content = CurrentContent()) Analytics::Instance()->LogStartContent(*content);
}

void ContentsAnalyticsMaster::OnClose() {
    if (auto content = CurrentContent())
        Analytics::Instance()->LogCompleteContent(*content, isCompleted, platform::TimeSinceLevelLoad());
}

void ContentsAnalyticsMaster::CompleteNow(EventsMaster::EventScope scope) {
    MarkContentAsCompleted();
    if (auto content = CurrentContent()) ReportCompletion(scope, *content);
}

void ReportCompletion(EventsMaster::EventScope scope, const Velmoro::Engine::Ver_2::Content& content) {
    EventsMaster::Instance()->EventFired(scope, EventsMaster::EventType::Complete, content.ID_string());
}
