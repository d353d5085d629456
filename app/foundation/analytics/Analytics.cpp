/*
 * Builds the two content events from a catalogue record and hands each to AnalyticsMaster, which
 * deals with delivery failures itself. The start event also reads the user's choices through
 * functions held in one shared static object, while the end event depends on the record and its
 * arguments alone.
 */
#include "app/foundation/analytics/Analytics.h"

#include "app/foundation/analytics/AnalyticsMaster.h"

#include <algorithm>
#include <cctype>

using Velmoro::Engine::Ver_2::Category;
using Velmoro::Engine::Ver_2::Content;

namespace {
// The fallback covers only an unset function: empty text from a set one is sent as it is.
std::string Read(const std::function<std::string()>& source, const char* fallback) {
    return source ? source() : std::string(fallback);
}
} // namespace

Analytics::ChoiceSources& Analytics::Choices() {
    static ChoiceSources sources;
    return sources;
}

std::string Analytics::TypeName(const Content& content) {
    std::string name = platform::EnumToName(content.Category);
    // The unsigned char parameter matters because tolower is undefined for negative char values.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

void Analytics::LogStartContent(const Content& content) {
    const ChoiceSources& choices = Choices();
    AnalyticsEvent event("content_started");
    event.Add("type", TypeName(content))
        .Add("complexity", std::to_string(content.Complexity))
        .Add("id", content.ID)
        .Add("title", content.Title)
        .Add("age_default", Read(choices.DefaultAgeGroup, "All"));
    // A content has one category, so at most one of these two branches adds its parameters.
    if (content.Category == Category::CategoryType::Activity) event.Add("activity_type", content.CategoryData);
    if (content.Category == Category::CategoryType::Story) {
        event.Add("dialect_default", Read(choices.DefaultDialect, "Classic"))
            .Add("dialect_selected", Read(choices.SelectedDialect, "Classic"));
    }
    AnalyticsMaster::Instance()->TrackEvent(event);
}

void Analytics::LogCompleteContent(const Content& content, bool isCompleted, double seconds) {
    AnalyticsEvent event("content_ended");
    event.Add("type", TypeName(content))
        .Add("id", content.ID)
        .Add("title", content.Title)
        .Add("isCompleted", isCompleted)
        .Add("duration", seconds)
        .Add("Complexity", content.Complexity);
    AnalyticsMaster::Instance()->TrackEvent(event);
}
