#include "app/foundation/settings/FilterAge.h"

#include "app/foundation/analytics/Analytics.h"
#include "app/foundation/analytics/AnalyticsEvent.h"
#include "app/foundation/analytics/AnalyticsMaster.h"
#include "app/foundation/prefs/VelmoroPrefs.h"
#include "app/model/Content.h"

namespace Velmoro::Engine::Filter {

bool FilterAge::IsIncluded(const Velmoro::Engine::Ver_2::Content& content) const {
    const AgeGroup own = content.AgeGroup ? content.AgeGroup->Group() : AgeGroup::All;
    // A School filter drops a Toddler content but keeps a School one and one without a group.
    return own == AgeGroup::All || group_ == AgeGroup::All || own == group_;
}

FilterAge::AgeGroup FilterAge::ParseAgeGroup(const std::string& text) {
    for (AgeGroup g : {AgeGroup::Toddler, AgeGroup::PreSchool, AgeGroup::School})
        if (text == platform::EnumToName(g)) return g;
    // "All" itself is not looked for above; it lands here together with unknown text such as
    // "school".
    return AgeGroup::All;
}

FilterAge::AgeGroup FilterAge::DefaultAgeGroup() {
    return ParseAgeGroup(VelmoroPrefs::GetString(DEFAULT_AGE_GROUP_KEY, platform::EnumToName(AgeGroup::All)));
}

void FilterAge::SetDefaultAgeGroup(AgeGroup group) {
    AnalyticsEvent event("default_age_group_update");
    // The previous group has to be read before the store below, or both names in the report would
    // be the same.
    event.Add("age_group_selected", platform::EnumToName(group))
        .Add("age_group_previous", platform::EnumToName(DefaultAgeGroup()));
    AnalyticsMaster::Instance()->TrackEvent(event);
    VelmoroPrefs::SetString(DEFAULT_AGE_GROUP_KEY, platform::EnumToName(group));
}

} // namespace Velmoro::Engine::Filter
