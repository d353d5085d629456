#pragma once
// The landing page's picture of the content's kind (story, song or activity).
#include "app/model/Content.h"
#include "platform/core/Object.h"
#include "platform/core/Types.h"
#include "platform/render/Sprite.h"

#include <memory>

namespace Velmoro::Engine {

class LandingPageContentTypeIcon : public platform::Component {
public:
    std::shared_ptr<platform::Sprite> StoryIcon;
    std::shared_ptr<platform::Sprite> SongIcon;
    std::shared_ptr<platform::Sprite> ActivityIcon;

    // Any other category leaves the picture as it is.
    void Show(Ver_2::Category::CategoryType category);

    static void Describe(platform::TypeBuilder<LandingPageContentTypeIcon>& t) {
        t.Field("StoryIcon", &LandingPageContentTypeIcon::StoryIcon)
            .Field("SongIcon", &LandingPageContentTypeIcon::SongIcon)
            .Field("ActivityIcon", &LandingPageContentTypeIcon::ActivityIcon);
    }
};

} // namespace Velmoro::Engine
