#pragma once
// Tweens: a value moved from one end to another over a duration with an easing, advanced once per
// frame after LateUpdate by the animation system (game time by default; SetUnscaled for real
// time). A tween lives on the scheduler, not on whoever started it: it ends when it completes,
// when it is killed, or when its owner (an object or component) is destroyed — the helpers below
// take the animated object as owner. A new tween of the same property of the same target replaces
// the running one, which is dropped without completing.
//
//   Tweens::LocalMove(t, {0, 2, 0}, 0.5f).SetEase(Ease::OutBack).OnComplete([] { ... });
//   Tweens::Property(&mixer, "MusicVolume", -80.0f, 0.0f, 1.0f, [&](float db) { mixer.Set(db); });
//
// Timing: a tween made during a frame first moves in the next frame; the end value is written
// exactly at the duration (then OnUpdate, then OnComplete).
#include "platform/core/EnumNames.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

#include <functional>
#include <memory>
#include <string>

namespace platform {

class Component;
class Object;
class Transform;
class RectTransform;

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The eased fraction for t in 0..1 (0 and 1 map to exactly 0 and 1).
float EaseValue(Ease ease, float t);

enum class LoopType { Restart, PingPong };

struct TweenState;

// A handle to a tween; copies refer to the same tween. An empty handle ignores every call.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenState> s) : s_(std::move(s)) {}

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // loops: how many times to run (-1: for ever); PingPong runs every other loop backwards.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetUnscaled(bool unscaled = true);
    Tween& OnUpdate(std::function<void()> fn);
    Tween& OnComplete(std::function<void()> fn);
    // Ends the tween silently when the owner is destroyed.
    Tween& SetOwner(const Component& owner);
    Tween& SetOwner(const Object& owner);

    void Pause();
    void Play();
    // Stops it; with complete, the end value is written and OnComplete runs first.
    void Kill(bool complete = false);
    void Cancel() { Kill(false); }

    // Running or paused, and not yet ended.
    bool IsActive() const;
    bool IsPaused() const;
    // Seconds since the delay ended, over all loops.
    float Elapsed() const;

private:
    std::shared_ptr<TweenState> s_;
};

class Tweens {
public:
    // The easing of tweens that set none.
    static Ease defaultEase;

    static Tween To(float from, float to, float duration, std::function<void(float)> setter);
    static Tween To(Vector2 from, Vector2 to, float duration, std::function<void(Vector2)> setter);
    static Tween To(Vector3 from, Vector3 to, float duration, std::function<void(Vector3)> setter);
    static Tween To(Color from, Color to, float duration, std::function<void(Color)> setter);

    // The generic setter with a replacement key: a running tween of (target, property) is replaced.
    template <typename T, typename F>
    static Tween Property(const void* target, const std::string& property, T from, T to, float duration, F setter) {
        Tween t = To(from, to, duration, std::function<void(T)>(std::move(setter)));
        Keyed(t, target, property);
        return t;
    }

    // Transforms (owned by the transform's object).
    static Tween Move(Transform& t, Vector3 to, float duration);
    static Tween LocalMove(Transform& t, Vector3 to, float duration);
    static Tween LocalMoveX(Transform& t, float x, float duration);
    static Tween LocalMoveY(Transform& t, float y, float duration);
    static Tween Scale(Transform& t, Vector3 to, float duration);
    static Tween LocalRotate(Transform& t, float degrees, float duration);
    // Rect transforms.
    static Tween AnchoredPosition(RectTransform& t, Vector2 to, float duration);
    static Tween AnchoredPositionX(RectTransform& t, float x, float duration);
    static Tween AnchoredPositionY(RectTransform& t, float y, float duration);
    static Tween AnchorMin(RectTransform& t, Vector2 to, float duration);
    static Tween AnchorMax(RectTransform& t, Vector2 to, float duration);
    static Tween SizeDelta(RectTransform& t, Vector2 to, float duration);

    // Kills the tweens of a target (every property when empty).
    static void KillTarget(const void* target, const std::string& property = "");
    static void KillAll();
    static int ActiveCount();

    // The animation system calls this once per frame.
    static void Update(long frame, float deltaTime, float unscaledDeltaTime);

private:
    static void Keyed(Tween& t, const void* target, const std::string& property);
    static Tween Add(std::shared_ptr<TweenState> s);
};

} // namespace platform

PLATFORM_ENUM_NAMES(platform::Ease, {"Linear", platform::Ease::Linear}, {"InQuad", platform::Ease::InQuad},
                    {"OutQuad", platform::Ease::OutQuad}, {"InOutQuad", platform::Ease::InOutQuad},
                    {"InCubic", platform::Ease::InCubic}, {"OutCubic", platform::Ease::OutCubic},
                    {"InOutCubic", platform::Ease::InOutCubic}, {"InSine", platform::Ease::InSine},
                    {"OutSine", platform::Ease::OutSine}, {"InOutSine", platform::Ease::InOutSine},
                    {"InBack", platform::Ease::InBack}, {"OutBack", platform::Ease::OutBack},
                    {"InOutBack", platform::Ease::InOutBack}, {"InElastic", platform::Ease::InElastic},
                    {"OutElastic", platform::Ease::OutElastic}, {"InOutElastic", platform::Ease::InOutElastic},
                    {"InBounce", platform::Ease::InBounce}, {"OutBounce", platform::Ease::OutBounce},
                    {"InOutBounce", platform::Ease::InOutBounce})
PLATFORM_ENUM_NAMES(platform::LoopType, {"Restart", platform::LoopType::Restart},
                    {"PingPong", platform::LoopType::PingPong})
