#pragma once
// The content landing page, and the two app-wide values every player reads: the current content and
// the narration dialect chosen here.
#include "app/foundation/text/ArabicText.h"
#include "app/model/Content.h"
#include "app/model/DialectType.h"
#include "platform/core/Object.h"
#include "platform/core/Types.h"
#include "platform/ui/Graphic.h"

#include <string>

namespace Velmoro::Engine {

class LandingPageMaster : public platform::Component {
public:
    // The current content: none until the first content is opened.
    static inline Ver_2::ContentPtr content;
    static inline ::DialectType DialectType = ::DialectType::Classic;
    static constexpr const char* LANDING_PAGE_AVERAGE_COLOR_KEY = "LandingPageAverageColor_";

    platform::Handle<platform::ui::Image> BackgroundImage;
    platform::Handle<ArabicText> TitleText;
    platform::Handle<ArabicText> DescriptionText;
    platform::Handle<ArabicText> BelowNotes;

    static void SetDialect(::DialectType dialect) { DialectType = dialect; }
    // The play button: opens the current content unless a content is already opening.
    void ClickPlay();

    // The key of a content's stored landing colour ("LandingPageAverageColor_" + id in decimal).
    static std::string AverageColorKey(const Ver_2::Content& content);
    // Each channel averaged over every pixel of the picture.
    static platform::Color AverageColor(const platform::Texture& texture);

    void Awake() override;
    void Start() override;

    static void Describe(platform::TypeBuilder<LandingPageMaster>& t) {
        t.Field("BackgroundImage", &LandingPageMaster::BackgroundImage)
            .Field("TitleText", &LandingPageMaster::TitleText)
            .Field("DescriptionText", &LandingPageMaster::DescriptionText)
            .Field("BelowNotes", &LandingPageMaster::BelowNotes)
            .Method("ClickPlay", &LandingPageMaster::ClickPlay);
    }
};

} // namespace Velmoro::Engine
