#pragma once
// The story's tracker: completed once the last page is shown; the completion is reported only when
// the story is closed with its close control.
#include "app/players/story/PagesList.h"
#include "app/players/trackers/ContentsAnalyticsMaster.h"

class StoryEventsMaster : public ContentsAnalyticsMaster {
public:
    static constexpr int READ_AFTER_THE_SEA_STORY_ID = 60;

    void Start() override;
    void OnClose() override;
    // The story player's page change, with the index of the page now shown.
    void OnPageChanged(int index);

    static void Describe(platform::TypeBuilder<StoryEventsMaster>& t) {
        t.Inherit<ContentsAnalyticsMaster>().Method("OnPageChanged", &StoryEventsMaster::OnPageChanged);
    }

private:
    platform::Handle<Velmoro::Engine::Contents::Story::PagesList> pages_;
};
