#pragma once
// Progress per educational pillar: of the catalogue's contents that list a pillar, the share the
// child has completed (songs and stories; activities do not count here). Computed once per
// dashboard, on first use.
#include "app/model/Content.h"
#include "platform/core/Types.h"
#include "platform/ui/Label.h"

#include <map>

class PillarAchievementsMaster : public platform::Component {
public:
    using PillarType = Velmoro::Engine::Ver_2::Content::PillarType;
    struct PillarData {
        PillarType Pillar = PillarType::Knowledge;
        int TotalContent = 0;
        int DoneContent = 0;
    };

    // 0 for a pillar no content lists, else done / total.
    float PercentageDone(PillarType pillar);
    const PillarData& Data(PillarType pillar);

    static void Describe(platform::TypeBuilder<PillarAchievementsMaster>&) {}

private:
    void Compute();
    bool computed_ = false;
    std::map<PillarType, PillarData> data_;
};

// A pillar's marker: it slides from the right edge (nothing done) to the left (all done).
class PillarAchievementView : public platform::Component {
public:
    PillarAchievementsMaster::PillarType Pillar = PillarAchievementsMaster::PillarType::Knowledge;

    void Start() override;

    static void Describe(platform::TypeBuilder<PillarAchievementView>& t) {
        t.Field("Pillar", &PillarAchievementView::Pillar);
    }
};

// The journey counts: how many stories, songs and games were completed, repeats included.
class UserJourney : public platform::Component {
public:
    platform::Handle<platform::ui::Label> StoriesCount;
    platform::Handle<platform::ui::Label> SongsCount;
    platform::Handle<platform::ui::Label> GamesCount;

    void Start() override;

    static void Describe(platform::TypeBuilder<UserJourney>& t) {
        t.Field("StoriesCount", &UserJourney::StoriesCount)
            .Field("SongsCount", &UserJourney::SongsCount)
            .Field("GamesCount", &UserJourney::GamesCount);
    }
};
