#include "platform/video/VideoTexture.h"

#include "platform/core/Log.h"
#include "platform/ui/Graphic.h"
#include "platform/video/MediaPlayer.h"
#include "platform/video/VideoPlayer.h"

namespace platform {

void VideoTexture::Awake() {
    auto sink = [this](const Image& frame) { Show(frame); };
    if (auto* v = GetComponent<VideoPlayer>()) v->SetFrameSink(sink);
    else if (auto* m = GetComponent<MediaPlayer>()) m->SetFrameSink(sink);
    else Log::Warning("VideoTexture on " + name() + " has no video or media player beside it");
}

void VideoTexture::Show(const Image& frame) {
    if (frame.Empty()) return;
    if (!texture || texture->IsDestroyed()) texture = std::make_shared<Texture>(frame.width, frame.height);
    // Assigning keeps the texture's buffer when the size is unchanged: no allocation per picture.
    texture->MutableImage() = frame;
    // An interface image beside the player shows the pictures in place.
    if (auto* image = GetComponent<ui::RawImage>()) image->texture = texture;
    ++shown_;
    textureUpdated.Invoke();
}

} // namespace platform
