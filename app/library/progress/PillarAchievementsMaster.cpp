/*
 * Counts the catalogue's contents per pillar and places a marker by the share completed. A view's
 * Start asks the master for its fraction, and the first such request runs Compute, so the views
 * may start in any order. Later requests reuse the stored counts, even if more content has been
 * completed since.
 */
#include "app/library/progress/PillarAchievementsMaster.h"

#include "app/catalogue/ContentRepository.h"
#include "app/library/progress/EventsMaster.h"
#include "app/library/progress/LevelsMaster.h"

using Velmoro::Engine::Repository::ContentRepository;

void PillarAchievementsMaster::Compute() {
    computed_ = true;
    // Gives these three pillars an entry even when no content lists them.
    for (PillarType pillar : {PillarType::Knowledge, PillarType::Imagination, PillarType::Responsibility})
        data_[pillar] = PillarData{pillar, 0, 0};
    EventsMaster* progress = EventsMaster::Instance();
    const IdSet songs = progress->SongsCompletedIDs();
    const IdSet stories = progress->StoriesCompletedIDs();
    for (const auto& content : ContentRepository::GetAllContent()) {
        if (!content) continue;
        const std::string id = content->ID_string();
        const bool done = songs.Contains(id) || stories.Contains(id);
        // A content listing two pillars counts in the totals of both.
        for (PillarType pillar : content->Pillars) {
            PillarData& d = data_[pillar];
            d.Pillar = pillar;
            ++d.TotalContent;
            if (done) ++d.DoneContent;
        }
    }
}

const PillarAchievementsMaster::PillarData& PillarAchievementsMaster::Data(PillarType pillar) {
    if (!computed_) Compute();
    // References into a std::map survive later insertions, so the returned one stays valid as long
    // as this component.
    PillarData& d = data_[pillar];
    d.Pillar = pillar;
    return d;
}

float PillarAchievementsMaster::PercentageDone(PillarType pillar) {
    const PillarData& d = Data(pillar);
    if (d.TotalContent == 0) return 0;
    return static_cast<float>(d.DoneContent) / static_cast<float>(d.TotalContent);
}

void PillarAchievementView::Start() {
    auto* master = platform::FindObjectOfType<PillarAchievementsMaster>();
    auto* rect = object().rectTransform();
    if (!master || !rect) return;
    const float f = master->PercentageDone(Pillar);
    // Equal anchors make a single point: with 3 of 12 done, f is 0.25 and x is 0.75.
    rect->anchorMin = rect->anchorMax = {1 - f, 0.5f};
}

void UserJourney::Start() { ShowCompletionTotals(StoriesCount.Get(), SongsCount.Get(), GamesCount.Get()); }
