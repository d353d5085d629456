#pragma once
// The story's tracker: completed once the last page is shown; the completion is reported when the
// story ends, whichever way the child leaves it.
#include "app/players/story/PagesList.h"
#include "app/players/trackers/ContentsAnalyticsMaster.h"

class StoryEventsMaster : public ContentsAnalyticsMaster {
public:
    static constexpr int READ_AFTER_THE_SEA_STORY_ID = 60;

    void Start() override;
    // The story player's page change, with the index of the page now shown.
    void OnPageChanged(int index);

    static void Describe(platform::TypeBuilder<StoryEventsMaster>& t) {
        t.Inherit<ContentsAnalyticsMaster>().Method("OnPageChanged", &StoryEventsMaster::OnPageChanged);
    }

protected:
    void OnEnded(const Velmoro::Engine::Ver_2::Content& content) override;

private:
    platform::Handle<Velmoro::Engine::Contents::Story::PagesList> pages_;
};
