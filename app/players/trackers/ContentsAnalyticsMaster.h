#pragma once
// The completion trackers of the content scenes. Each announces the content's start when its scene
// starts, decides by the rule of its kind when the child has completed the content, reports the
// completion to the progress record, and announces the end (completed or not, and the seconds
// since the scene loaded) once, at the first way out of the content: the scene's close control
// runs OnClose, and any other way (the recommendations' close, restart and covers, the back key)
// destroys the tracker with its scene. A completion that waits for the end is never lost that way.
//
// The companions' events reach the trackers through the handlers below, which the content scenes
// wire to them (a scene-wired call, or a listener added by the companion's own scene code).
#include "app/library/progress/EventsMaster.h"
#include "app/model/Content.h"
#include "platform/core/Types.h"

class ContentsAnalyticsMaster : public platform::Component {
public:
    void Start() override;
    void OnDestroy() override;
    // Ends the content: the first call announces it, later ones do nothing.
    void OnClose();

    static void Describe(platform::TypeBuilder<ContentsAnalyticsMaster>& t) {
        t.Method("OnClose", &ContentsAnalyticsMaster::OnClose);
    }

protected:
    // The end of the content, once, after "content_ended": what a kind reports only at its end.
    virtual void OnEnded(const Velmoro::Engine::Ver_2::Content& /*content*/) {}
    bool IsCompleted() const { return isCompleted; }
    void MarkContentAsCompleted() { isCompleted = true; }
    // Marks the content completed and reports (scope, Complete, the current content's id) at once.
    void CompleteNow(EventsMaster::EventScope scope);
    // The content being played; none (logged once per call) when no content was opened.
    static Velmoro::Engine::Ver_2::ContentPtr CurrentContent();
    // The content this scene was started for: a way out may already have made another content
    // current (a recommendation's cover) before the scene goes.
    Velmoro::Engine::Ver_2::ContentPtr PlayedContent() const { return played_ ? played_ : CurrentContent(); }

private:
    bool isCompleted = false;
    bool ended_ = false;
    Velmoro::Engine::Ver_2::ContentPtr played_;
};

// Reports a completion of a content to the progress record.
void ReportCompletion(EventsMaster::EventScope scope, const Velmoro::Engine::Ver_2::Content& content);
