#pragma once
// Shows a video: put it beside a VideoPlayer or MediaPlayer and every new picture is copied into
// `texture` (made at the video's size on the first picture when none is set), which a sprite or an
// interface image draws (a RawImage on the same object is given it); the render facility uploads
// it before the next draw. Built only when the
// render facility is part of the build.
#include "platform/core/Types.h"
#include "platform/render/Texture.h"

#include <memory>

namespace platform {

class VideoTexture : public Component {
public:
    std::shared_ptr<Texture> texture;
    // Called after each picture reached the texture (a sprite made from it may need its size).
    Event<> textureUpdated;

    void Awake() override;
    long PicturesShown() const { return shown_; }

    static void Describe(TypeBuilder<VideoTexture>& t) {
        t.Field("texture", &VideoTexture::texture).Field("textureUpdated", &VideoTexture::textureUpdated);
    }

private:
    void Show(const Image& frame);
    long shown_ = 0;
};

} // namespace platform
