/*
 * Captures the current content at Start and uses it for the start, the completion and the end, so
 * that all three concern the same content. Completion only sets a flag and reports; the end reads
 * that flag, so a completion must come before OnClose to count in the end's announcement.
 */
#include "app/players/trackers/ContentsAnalyticsMaster.h"

#include "app/foundation/analytics/Analytics.h"
#include "app/library/landing/LandingPageMaster.h"
#include "platform/core/Log.h"
#include "platform/core/SceneTime.h"
#include "platform/core/Scenes.h"

using Velmoro::Engine::LandingPageMaster;

Velmoro::Engine::Ver_2::ContentPtr ContentsAnalyticsMaster::CurrentContent() {
    if (!LandingPageMaster::content) platform::Log::Warning("A content tracker runs without a current content");
    return LandingPageMaster::content;
}

void ContentsAnalyticsMaster::Start() {
    played_ = CurrentContent();
    if (played_) Analytics::Instance()->LogStartContent(*played_);
}

void ContentsAnalyticsMaster::OnClose() {
    if (ended_) return;
    // Set before the content is looked up, so an end that finds no content also uses up the one
    // chance, and a nested call returns at once.
    ended_ = true;
    auto content = PlayedContent();
    if (!content) return;
    Analytics::Instance()->LogCompleteContent(*content, isCompleted, platform::TimeSinceLevelLoad());
    OnEnded(*content);
}

void ContentsAnalyticsMaster::OnDestroy() {
    // Only a scene switch ends the content here; at the end of the run the services are gone.
    // A tracker that never started played nothing.
    if (played_ && platform::SceneManager::IsLeavingScenes()) OnClose();
}

void ContentsAnalyticsMaster::CompleteNow(EventsMaster::EventScope scope) {
    MarkContentAsCompleted();
    if (auto content = PlayedContent()) ReportCompletion(scope, *content);
}

void ReportCompletion(EventsMaster::EventScope scope, const Velmoro::Engine::Ver_2::Content& content) {
    EventsMaster::Instance()->EventFired(scope, EventsMaster::EventType::Complete, content.ID_string());
}
