#include "app/foundation/DialectTag.h"

#include "app/foundation/Analytics.h"
#include "app/foundation/AnalyticsEvent.h"
#include "app/foundation/AnalyticsMaster.h"
#include "app/foundation/VelmoroPrefs.h"

PLATFORM_COMPONENT(DialectTag)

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

namespace {
// The content-start report reads the stored default through this source.
[[maybe_unused]] const bool pluggedIntoAnalytics = [] {
    Analytics::Choices().DefaultDialect = [] { return platform::EnumToName(DialectTag::DefaultDialect()); };
    return true;
}();
}  // namespace
