#pragma once
// The song's tracker: completed, and reported at once, when the song player reports that the video
// reached its end (the player reports that once per visit).
#include "app/players/trackers/ContentsAnalyticsMaster.h"

class SongEvents : public ContentsAnalyticsMaster {
public:
    void OnVideoCompleted() { CompleteNow(EventsMaster::EventScope::Song); }

    static void Describe(platform::TypeBuilder<SongEvents>& t) {
        t.Inherit<ContentsAnalyticsMaster>().Method("OnVideoCompleted", &SongEvents::OnVideoCompleted);
    }
};
