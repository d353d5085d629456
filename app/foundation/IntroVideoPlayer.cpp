/*
 * Shows the frames of the object's video player as a sprite fitted to the main camera's view.
 * Awake registers ShowFrame as the player's frame sink, ShowFrame puts each frame into a texture,
 * and LateUpdate places and scales the object once a texture exists. The playback calls go
 * straight to the player.
 */
#include "app/foundation/IntroVideoPlayer.h"

#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/video/VideoPlayer.h"

#include <algorithm>
#include <stdexcept>

PLATFORM_COMPONENT(IntroVideoPlayer)

namespace {
// Shared by the sprite's creation and the fit in LateUpdate; if the two differed, the video would
// be scaled wrongly.
constexpr float kPixelsPerUnit = 100;
}

// Awake tolerates an object without a video player, but the calls that go through here throw.
platform::VideoPlayer& IntroVideoPlayer::Player() {
    if (auto* player = GetComponent<platform::VideoPlayer>()) return *player;
    throw std::runtime_error("The intro video object " + object().name() + " has no video player");
}

void IntroVideoPlayer::Awake() {
    if (auto* player = GetComponent<platform::VideoPlayer>())
        player->SetFrameSink([this](const platform::Image& frame) { ShowFrame(frame); });
    if (!GetComponent<platform::SpriteRenderer>()) object().AddComponent<platform::SpriteRenderer>();
}

void IntroVideoPlayer::ShowFrame(const platform::Image& frame) {
    if (frame.Empty()) return;
    auto* renderer = GetComponent<platform::SpriteRenderer>();
    if (!renderer) return;
    // A frame of unchanged size only replaces the pixels, and the sprite keeps its texture. A new
    // size needs a new sprite too, because its rectangle is fixed to the old dimensions.
    if (!texture_ || texture_->width() != frame.width || texture_->height() != frame.height) {
        texture_ = std::make_shared<platform::Texture>(frame);
        renderer->sprite = platform::Sprite::Create(
            texture_, platform::Rect(0, 0, static_cast<float>(frame.width), static_cast<float>(frame.height)),
            {0.5f, 0.5f}, kPixelsPerUnit);
    } else {
        texture_->SetImage(frame);
    }
}

void IntroVideoPlayer::LateUpdate() {
    platform::Camera* camera = platform::Camera::main();
    if (!camera || !texture_) return;
    const platform::Rect view = camera->WorldView();
    const float width = static_cast<float>(texture_->width()) / kPixelsPerUnit;
    const float height = static_cast<float>(texture_->height()) / kPixelsPerUnit;
    // The smaller ratio keeps the whole frame visible and undistorted. A 1920 by 1080 frame is
    // 19.2 by 10.8 units; in a view of 20 by 15 the ratios are about 1.04 and 1.39, so 1.04 is
    // used and space remains above and below.
    const float scale = std::min(view.width / width, view.height / height);
    transform().SetPosition({view.x + view.width / 2, view.y + view.height / 2, 0});
    transform().SetLocalScale({scale, scale, 1});
}

void IntroVideoPlayer::SetUrl(const std::string& url) { Player().url = url; }
void IntroVideoPlayer::Play() { Player().Play(); }
void IntroVideoPlayer::Pause() { Player().Pause(); }
platform::Event<>& IntroVideoPlayer::LoopPointReached() { return Player().loopPointReached; }
