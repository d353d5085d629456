#pragma once
// The trackers of the jigsaw and the drawing: completed, and reported at once, each time the
// game-finished event of the Jigsaw_GameFinishedController on their object fires.
#include "app/players/trackers/ContentsAnalyticsMaster.h"

class JigsawEvents : public ContentsAnalyticsMaster {
public:
    void OnGameFinished() { CompleteNow(EventsMaster::EventScope::Activity); }

    static void Describe(platform::TypeBuilder<JigsawEvents>& t) {
        t.Inherit<ContentsAnalyticsMaster>().Method("OnGameFinished", &JigsawEvents::OnGameFinished);
    }
};

// The drawing has no end of its own: its scene calls OnGameFinished from the drawing controller's
// OnDrawingFinished, at the first share or when the child leaves with strokes on the page.
class DrawingEvents : public JigsawEvents {
public:
    static void Describe(platform::TypeBuilder<DrawingEvents>& t) { t.Inherit<JigsawEvents>(); }
};

// The shadow-matching tracker: its scene calls Complete at the end of the game.
class DropShadow_Events : public ContentsAnalyticsMaster {
public:
    void Complete() { CompleteNow(EventsMaster::EventScope::Activity); }

    static void Describe(platform::TypeBuilder<DropShadow_Events>& t) {
        t.Inherit<ContentsAnalyticsMaster>().Method("Complete", &DropShadow_Events::Complete);
    }
};
