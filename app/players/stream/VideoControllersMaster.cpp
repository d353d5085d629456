#include "app/players/stream/VideoControllersMaster.h"

#include "platform/anim/Tween.h"
#include "platform/core/Runtime.h"

namespace Velmoro::Engine::Contents::Video {

using platform::RectTransform;
using platform::Vector2;

Vector2 VideoControllersMaster::OffsetMin(const RectTransform& r) {
    return {r.anchoredPosition.x - r.sizeDelta.x * r.pivot.x, r.anchoredPosition.y - r.sizeDelta.y * r.pivot.y};
}

Vector2 VideoControllersMaster::OffsetMax(const RectTransform& r) {
    return {r.anchoredPosition.x + r.sizeDelta.x * (1 - r.pivot.x),
            r.anchoredPosition.y + r.sizeDelta.y * (1 - r.pivot.y)};
}

void VideoControllersMaster::SetOffsets(RectTransform& r, Vector2 lowerLeft, Vector2 upperRight) {
    r.sizeDelta = upperRight - lowerLeft;
    r.anchoredPosition = {lowerLeft.x + r.sizeDelta.x * r.pivot.x, lowerLeft.y + r.sizeDelta.y * r.pivot.y};
}

void VideoControllersMaster::Start() {
    isHidden = false;
    isFullScreen = false;
}

void VideoControllersMaster::Update() {
    if (isHidden) return;
    showTimeout += platform::Time::deltaTime();
    if (showTimeout >= TimeoutToHide) SetAutoVisibility(false);
}

void VideoControllersMaster::SetAutoVisibility(bool show) {
    for (auto& o : ToHide)
        if (o) o->SetActive(!show);
    for (auto& o : ToShow)
        if (o) o->SetActive(show);
}

void VideoControllersMaster::SetVisibility(bool show) {
    SetAutoVisibility(show);
    isHidden = !show;
    showTimeout = 0;
}

void VideoControllersMaster::ResetTimeoutTimer() { showTimeout = 0; }

void VideoControllersMaster::Toggle() {
    SetFullScreen(!isFullScreen);
    if (!isFullScreen) SetVisibility(true);
}

void VideoControllersMaster::SetFullScreen(bool full) {
    if (FullSreenCanvas && FullSreenCanvas->rectTransform()) {
        RectTransform* frame = FullSreenCanvas->rectTransform();
        const Vector2 lowerLeft = full ? Vector2{0, 0} : kInsetLowerLeft;
        const Vector2 upperRight = full ? Vector2{0, 0} : kInsetUpperRight;
        platform::Tweens::Property(frame, "offsetMin", OffsetMin(*frame), lowerLeft, kTweenSeconds, [frame](Vector2 v) {
            SetOffsets(*frame, v, OffsetMax(*frame));
        }).SetOwner(*FullSreenCanvas);
        platform::Tweens::Property(frame, "offsetMax", OffsetMax(*frame), upperRight, kTweenSeconds,
                                   [frame](Vector2 v) { SetOffsets(*frame, OffsetMin(*frame), v); })
            .SetOwner(*FullSreenCanvas);
    }
    if (VideoMask) VideoMask->SetEnabled(!full);
    if (ClostBtn) ClostBtn->SetActive(!full);
    isFullScreen = full;
}

} // namespace Velmoro::Engine::Contents::Video
