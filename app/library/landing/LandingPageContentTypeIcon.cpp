/*
 * Chooses one of three sprites by category and puts it on the Image of the same object, if it has
 * one.
 */
#include "app/library/landing/LandingPageContentTypeIcon.h"

#include "platform/ui/Graphic.h"

namespace Velmoro::Engine {

void LandingPageContentTypeIcon::Show(Ver_2::Category::CategoryType category) {
    using Kind = Ver_2::Category::CategoryType;
    std::shared_ptr<platform::Sprite> icon;
    // A sprite field left empty is still assigned below.
    if (category == Kind::Story) icon = StoryIcon;
    else if (category == Kind::Song) icon = SongIcon;
    else if (category == Kind::Activity) icon = ActivityIcon;
    else return;
    if (auto* image = object().GetComponent<platform::ui::Image>()) image->sprite = icon;
}

} // namespace Velmoro::Engine
