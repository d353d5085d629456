#pragma once
// The content events: "content_started" when a content's scene opens and "content_ended" when it
// closes, built from the catalogue record and the user's choices and sent through AnalyticsMaster.
#include "app/foundation/base/Singleton.h"
#include "app/model/Content.h"

#include <functional>
#include <string>

class Analytics : public Singleton<Analytics> {
public:
    void LogStartContent(const Velmoro::Engine::Ver_2::Content& content);
    void LogCompleteContent(const Velmoro::Engine::Ver_2::Content& content, bool isCompleted, double seconds);

    // Where the start event reads the user's choices, by value name: the stored default age group
    // (FilterAge.DefaultAgeGroup) and default dialect (DialectTag.DefaultDialect) of the settings, and
    // the dialect chosen on the landing page (LandingPageMaster.DialectType). The composition root sets these
    // once at start; an unset source reads as the choice's own default ("All", "Classic", "Classic").
    struct ChoiceSources {
        std::function<std::string()> DefaultAgeGroup;
        std::function<std::string()> DefaultDialect;
        std::function<std::string()> SelectedDialect;
    };
    static ChoiceSources& Choices();

    // "story", "song", "activity", "none" or "videostream".
    static std::string TypeName(const Velmoro::Engine::Ver_2::Content& content);
};
