#pragma once
// The completion trackers of the content scenes. Each announces the content's start when its scene
// starts, decides by the rule of its kind when the child has completed the content, reports the
// completion to the progress record, and announces the end (completed or not, and the seconds
// since the scene loaded) when the scene's close control runs OnClose. A scene left another way
// (the recommendations, the back key) announces no end.
//
// The companions' events reach the trackers through the handlers below, which the content scenes
// wire to them (a scene-wired call, or a listener added by the companion's own scene code).
#include "app/library/progress/EventsMaster.h"
#include "app/model/Content.h"
#include "platform/core/Types.h"

class ContentsAnalyticsMaster : public platform::Component {
public:
    void Start() override;
    virtual void OnClose();

    static void Describe(platform::TypeBuilder<ContentsAnalyticsMaster>& t) {
        t.Method("OnClose", &ContentsAnalyticsMaster::OnClose);
    }

protected:
    bool IsCompleted() const { return isCompleted; }
    void MarkContentAsCompleted() { isCompleted = true; }
    // Marks the content completed and reports (scope, Complete, the current content's id) at once.
    void CompleteNow(EventsMaster::EventScope scope);
    // The content being played; none (logged once per call) when no content was opened.
    static Velmoro::Engine::Ver_2::ContentPtr CurrentContent();

private:
    bool isCompleted = false;
};

// Reports a completion of a content to the progress record.
void ReportCompletion(EventsMaster::EventScope scope, const Velmoro::Engine::Ver_2::Content& content);
