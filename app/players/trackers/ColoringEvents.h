#pragma once
// The colouring tracker, on the object of Coloring_Controller: every colour application (the eraser
// too) counts, and the one that reaches CountToConsiderComplete completes the content and reports
// it, once. Each application also plays the pencil sound, or the eraser's.
#include "app/players/activities/Coloring_Color.h"
#include "app/players/trackers/ContentsAnalyticsMaster.h"

class ColoringEvents : public ContentsAnalyticsMaster {
public:
    int CountToConsiderComplete = 2;

    void Awake() override;
    void OnColorApplied(Velmoro::Engine::Contents::Activities::Coloring::Coloring_Color* color);
    int Count() const { return count; }

    static void Describe(platform::TypeBuilder<ColoringEvents>& t) {
        t.Inherit<ContentsAnalyticsMaster>().Field("CountToConsiderComplete", &ColoringEvents::CountToConsiderComplete);
    }

private:
    int count = 0;
};
