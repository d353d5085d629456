/*
 * Carries pictures from the video texture to the sprite renderer, and fits the sprite to the
 * camera. OnPicture rebuilds the sprite and records its pixel size; LateUpdate turns that size
 * into a scale and position. The playback calls pass straight to the video player on the same
 * object.
 */
#include "app/foundation/startup/IntroVideoPlayer.h"

#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/video/VideoPlayer.h"
#include "platform/video/VideoTexture.h"

#include <algorithm>
#include <stdexcept>

namespace {
constexpr float kPixelsPerUnit = 100;
}

platform::VideoPlayer& IntroVideoPlayer::Player() {
    if (auto* player = GetComponent<platform::VideoPlayer>()) return *player;
    throw std::runtime_error("The intro video object " + object().name() + " has no video player");
}

void IntroVideoPlayer::Awake() {
    // Without a video texture no picture ever arrives, the size stays 0 and LateUpdate does
    // nothing.
    if (auto* pictures = GetComponent<platform::VideoTexture>())
        pictures->textureUpdated.AddListener([this] { OnPicture(); });
}

void IntroVideoPlayer::OnPicture() {
    auto* pictures = GetComponent<platform::VideoTexture>();
    auto* renderer = GetComponent<platform::SpriteRenderer>();
    if (!pictures || !pictures->texture || !renderer) return;
    const auto& texture = pictures->texture;
    // A new sprite only when the texture or its size changes, not for every picture.
    if (texture == shown_ && texture->width() == shownWidth_ && texture->height() == shownHeight_) return;
    shown_ = texture;
    // The size is kept beside the pointer, since the same texture object can come back with other
    // dimensions.
    shownWidth_ = texture->width();
    shownHeight_ = texture->height();
    renderer->sprite = platform::Sprite::Create(
        texture, platform::Rect(0, 0, static_cast<float>(shownWidth_), static_cast<float>(shownHeight_)), {0.5f, 0.5f},
        kPixelsPerUnit);
}

void IntroVideoPlayer::LateUpdate() {
    platform::Camera* camera = platform::Camera::main();
    // Before the first picture the size is 0, and the scale below would divide by it.
    if (!camera || shownWidth_ <= 0 || shownHeight_ <= 0) return;
    const platform::Rect view = camera->WorldView();
    const float width = static_cast<float>(shownWidth_) / kPixelsPerUnit;
    const float height = static_cast<float>(shownHeight_) / kPixelsPerUnit;
    // The smaller ratio keeps the whole picture in view. A 1920 by 1080 clip is 19.2 by 10.8
    // units; in a view of 9.6 by 10.8 the ratios are 0.5 and 1, so it is shown at 9.6 by 5.4.
    const float scale = std::min(view.width / width, view.height / height);
    transform().SetPosition({view.x + view.width / 2, view.y + view.height / 2, 0});
    transform().SetLocalScale({scale, scale, 1});
}

void IntroVideoPlayer::SetUrl(const std::string& url) { Player().url = url; }
void IntroVideoPlayer::Play() { Player().Play(); }
void IntroVideoPlayer::Pause() { Player().Pause(); }
platform::Event<>& IntroVideoPlayer::LoopPointReached() { return Player().loopPointReached; }
