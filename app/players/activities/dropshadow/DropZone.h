#pragma once
// The drop zone of the shadow game: its image shows the right picture's silhouette (the picture's
// shape in white, darkened by the image's tint).
#include "platform/core/Types.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

#include <map>
#include <memory>

namespace Velmoro::Engine::Contents::Activities::DropShadow {

class DropZone : public platform::Component {
public:
    platform::Handle<platform::ui::Image> Image;

    // Shows the picture's silhouette (none: no picture).
    void ShowShadowOf(const std::shared_ptr<platform::Sprite>& picture);
    // The picture whose silhouette is shown.
    const std::shared_ptr<platform::Sprite>& Picture() const { return picture_; }
    // A white picture with the sprite's alpha: the shape alone.
    static std::shared_ptr<platform::Sprite> Silhouette(const platform::Sprite& sprite);

    static void Describe(platform::TypeBuilder<DropZone>& t) { t.Field("Image", &DropZone::Image); }

private:
    std::shared_ptr<platform::Sprite> picture_;
    struct Known {
        std::weak_ptr<platform::Sprite> picture;
        std::shared_ptr<platform::Sprite> silhouette;
    };
    std::map<const platform::Sprite*, Known> silhouettes_;
};

} // namespace Velmoro::Engine::Contents::Activities::DropShadow
