#include "app/foundation/settings/DialectTag.h"

#include "app/foundation/analytics/Analytics.h"
#include "app/foundation/analytics/AnalyticsEvent.h"
#include "app/foundation/analytics/AnalyticsMaster.h"
#include "app/foundation/prefs/VelmoroPrefs.h"

DialectType DialectTag::ParseDialect(const std::string& text) {
    // Classic is the fallback, so only the other names are looked for.
    for (DialectType d : {DialectType::Egypt, DialectType::Lebanon, DialectType::UAE, DialectType::Saudi})
        if (text == platform::EnumToName(d)) return d;
    return DialectType::Classic;
}

DialectType DialectTag::DefaultDialect() {
    return ParseDialect(VelmoroPrefs::GetString(DEFAULT_DIALECT_KEY, platform::EnumToName(DialectType::Classic)));
}

void DialectTag::SetDefaultDialect(DialectType dialect) {
    // The previous value is read before anything is stored, so the report carries the old choice.
    AnalyticsEvent event("default_dialect_update");
    event.Add("dialect_selected", platform::EnumToName(dialect))
        .Add("dialect_previous", platform::EnumToName(DefaultDialect()));
    AnalyticsMaster::Instance()->TrackEvent(event);
    VelmoroPrefs::SetString(DEFAULT_DIALECT_KEY, platform::EnumToName(dialect));
}
