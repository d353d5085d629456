/*
 * Runs a timer that hides the controls, and the move into and out of full screen. The two meet in
 * Toggle, which shows the controls again on the way back. Full screen moves two rectangles at
 * once: the frame's edges go to or from their insets while the stage goes between its scene place
 * and its whole parent. Rectangles are handled as corner offsets, converted from and to position,
 * size and pivot.
 */
#include "app/players/stream/VideoControllersMaster.h"

#include "platform/anim/Tween.h"
#include "platform/core/Runtime.h"
#include "platform/input/Input.h"

namespace Velmoro::Engine::Contents::Video {

using platform::RectTransform;
using platform::Vector2;

// A position of 10, a width of 100 and a pivot of 0.5 give a left offset of -40; OffsetMax gives
// 60 for the right.
Vector2 VideoControllersMaster::OffsetMin(const RectTransform& r) {
    return {r.anchoredPosition.x - r.sizeDelta.x * r.pivot.x, r.anchoredPosition.y - r.sizeDelta.y * r.pivot.y};
}

Vector2 VideoControllersMaster::OffsetMax(const RectTransform& r) {
    return {r.anchoredPosition.x + r.sizeDelta.x * (1 - r.pivot.x),
            r.anchoredPosition.y + r.sizeDelta.y * (1 - r.pivot.y)};
}

// The inverse of OffsetMin and OffsetMax. The size is set first because the position is worked out
// from it: with a pivot of 0.5, left 50 and right -50 give a width of -100, relative to the
// anchors, and a position of 0.
void VideoControllersMaster::SetOffsets(RectTransform& r, Vector2 lowerLeft, Vector2 upperRight) {
    r.sizeDelta = upperRight - lowerLeft;
    r.anchoredPosition = {lowerLeft.x + r.sizeDelta.x * r.pivot.x, lowerLeft.y + r.sizeDelta.y * r.pivot.y};
}

VideoControllersMaster::Place VideoControllersMaster::PlaceOf(const RectTransform& r) {
    return {r.anchorMin, r.anchorMax, OffsetMin(r), OffsetMax(r)};
}

void VideoControllersMaster::Put(RectTransform& r, const Place& p) {
    r.anchorMin = p.anchorMin;
    r.anchorMax = p.anchorMax;
    SetOffsets(r, p.offsetMin, p.offsetMax);
}

void VideoControllersMaster::Start() {
    isHidden = false;
    isFullScreen = false;
    // The scene place is recorded once, here or in MoveStage, whichever runs first, so a
    // full-screen place is never kept as the way back.
    if (auto* stage = rectTransform(); stage && !placeKept_) {
        windowed_ = PlaceOf(*stage);
        placeKept_ = true;
    }
    if (FullScreenIcon) windowedSprite_ = FullScreenIcon->sprite;
    if (FullScreenBackdrop) FullScreenBackdrop->SetActive(false);
}

void VideoControllersMaster::MoveStage(bool full) {
    RectTransform* stage = rectTransform();
    if (!stage) return;
    if (!placeKept_) {
        windowed_ = PlaceOf(*stage);
        placeKept_ = true;
    }
    if (full) gameObject().SetAsLastSibling(); // above the page it covers
    // Starting from the present place lets a change made halfway through a tween set off from
    // where the stage is.
    const Place from = PlaceOf(*stage);
    // Anchors at opposite corners of the parent with zero offsets make the stage fill it.
    const Place to = full ? Place{{0, 0}, {1, 1}, {0, 0}, {0, 0}} : windowed_;
    platform::Tweens::Property(stage, "stage", 0.0f, 1.0f, kTweenSeconds, [stage, from, to](float t) {
        Put(*stage, {Vector2::Lerp(from.anchorMin, to.anchorMin, t), Vector2::Lerp(from.anchorMax, to.anchorMax, t),
                     Vector2::Lerp(from.offsetMin, to.offsetMin, t), Vector2::Lerp(from.offsetMax, to.offsetMax, t)});
    }).SetOwner(gameObject());
}

void VideoControllersMaster::Update() {
    // The back key leaves full screen first, as the on-screen way back does.
    if (isFullScreen && platform::Input::BackKeyDown()) Toggle();
    // Only SetVisibility(false) sets isHidden. The timed hide leaves it false, so the hide repeats
    // each frame until showTimeout is reset. The back key is tested above this return and works
    // with the controls hidden.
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

// SetFullScreen has already updated isFullScreen when the second test reads it, so only leaving
// full screen shows the controls and restarts their timer.
void VideoControllersMaster::Toggle() {
    SetFullScreen(!isFullScreen);
    if (!isFullScreen) SetVisibility(true);
}

void VideoControllersMaster::SetFullScreen(bool full) {
    if (FullSreenCanvas && FullSreenCanvas->rectTransform()) {
        RectTransform* frame = FullSreenCanvas->rectTransform();
        const Vector2 lowerLeft = full ? Vector2{0, 0} : kInsetLowerLeft;
        const Vector2 upperRight = full ? Vector2{0, 0} : kInsetUpperRight;
        // Each tween moves one corner and reads the other afresh at every step. A corner captured
        // at the start would undo the other tween's progress.
        platform::Tweens::Property(frame, "offsetMin", OffsetMin(*frame), lowerLeft, kTweenSeconds, [frame](Vector2 v) {
            SetOffsets(*frame, v, OffsetMax(*frame));
        }).SetOwner(*FullSreenCanvas);
        platform::Tweens::Property(frame, "offsetMax", OffsetMax(*frame), upperRight, kTweenSeconds,
                                   [frame](Vector2 v) { SetOffsets(*frame, OffsetMin(*frame), v); })
            .SetOwner(*FullSreenCanvas);
    }
    if (VideoMask) VideoMask->SetEnabled(!full);
    if (ClostBtn) ClostBtn->SetActive(!full);
    MoveStage(full);
    if (FullScreenBackdrop) FullScreenBackdrop->SetActive(full);
    if (FullScreenIcon && ExitSprite) FullScreenIcon->sprite = full ? ExitSprite : windowedSprite_;
    isFullScreen = full;
}

} // namespace Velmoro::Engine::Contents::Video
