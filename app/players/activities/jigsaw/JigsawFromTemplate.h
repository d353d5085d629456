#pragma once
// The jigsaw's start from a puzzle made in advance: its picture and a copy of the ready puzzle.
#include "platform/core/Object.h"
#include "platform/core/Types.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

#include <memory>

namespace Velmoro::Engine::Contents::Activities::Jigsaw {

class JigsawFromTemplate : public platform::Component {
public:
    platform::Handle<platform::Object> Template;
    std::shared_ptr<platform::Sprite> Background;
    platform::Handle<platform::SpriteRenderer> renderer;

    void StartActivity();

    static void Describe(platform::TypeBuilder<JigsawFromTemplate>& t) {
        t.Field("Template", &JigsawFromTemplate::Template)
            .Field("Background", &JigsawFromTemplate::Background)
            .Field("renderer", &JigsawFromTemplate::renderer)
            .Method("StartActivity", &JigsawFromTemplate::StartActivity);
    }
};

} // namespace Velmoro::Engine::Contents::Activities::Jigsaw
