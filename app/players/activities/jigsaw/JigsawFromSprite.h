#pragma once
// The jigsaw's start from the content's picture: shows the picture, cuts it into pieces, tunes
// the puzzle for small hands (pieces in two fixed columns beside the picture, no turning, no
// tilt, a generous snap distance) and starts the game.
#include "app/players/activities/DropShadow_LevelIndicatior.h"
#include "platform/core/Types.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"

#include <memory>

namespace Velmoro::Engine::Contents::Activities::Jigsaw {

class JigsawFromSprite : public platform::Component {
public:
    std::shared_ptr<platform::Texture> BackgroundTexture;
    platform::Handle<platform::SpriteRenderer> renderer;
    platform::Handle<DropShadow_LevelIndicatior> LevelIndicatior;

    void StartActivity();

    static void Describe(platform::TypeBuilder<JigsawFromSprite>& t) {
        t.Field("BackgroundTexture", &JigsawFromSprite::BackgroundTexture)
            .Field("renderer", &JigsawFromSprite::renderer)
            .Field("LevelIndicatior", &JigsawFromSprite::LevelIndicatior)
            .Method("StartActivity", &JigsawFromSprite::StartActivity);
    }
};

} // namespace Velmoro::Engine::Contents::Activities::Jigsaw
