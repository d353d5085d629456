/*
 * Moves values over time: a shared list holds the state of each tween, and a per-frame pass
 * advances it, eases the fraction and hands the value to a setter. The factory functions build a
 * state, append it to the list and return a handle sharing it, so the tween can still be
 * configured once listed. Ending one mostly means setting its done flag; the pass skips such
 * states and erases them at its end. The list has no lock, so starting, changing and updating
 * tweens belong on one thread.
 */
#include "platform/anim/Tween.h"

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Runtime.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace platform {

// Owned jointly by the list and the handles, so a handle kept after the tween has left the list
// still points at valid state.
struct TweenState {
    // Writes the value at eased fraction e; exact = +1 writes the end, -1 the start exactly.
    std::function<void(float e, int exact)> apply;
    float duration = 0, delay = 0;
    // Grows by the frame time only while not paused; readers subtract the delay. A double, so that
    // small steps added over an endless loop lose little precision.
    double elapsed = 0; // including the delay
    Ease ease = Tweens::defaultEase;
    // Negative repeats for ever; SetLoops never stores 0.
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool unscaled = false, paused = false, done = false;
    // Stays -1 when the tween is added without a runtime; Update then has no creation frame to
    // skip.
    long createdFrame = -1;
    std::shared_ptr<Lifetime> owner;
    std::function<void()> onUpdate, onComplete;
    // With property, the key for replacing and killing. Compared as an address, never
    // dereferenced; null for tweens made with plain To.
    const void* target = nullptr;
    std::string property;
};

Ease Tweens::defaultEase = Ease::OutQuad;

namespace {

// A local static is built on first use, so the list is ready even for a call made during static
// initialisation.
std::vector<std::shared_ptr<TweenState>>& Running() {
    static std::vector<std::shared_ptr<TweenState>> running;
    return running;
}

// Four parabolas of equal curvature, each shifted to its own centre and lifted so that neighbours
// meet at 1. At t = 1/2.75 the first gives 1, and the second starts at 0.25 + 0.75 = 1.
float BounceOut(float t) {
    constexpr float n1 = 7.5625f, d1 = 2.75f;
    if (t < 1 / d1) return n1 * t * t;
    if (t < 2 / d1) {
        t -= 1.5f / d1;
        return n1 * t * t + 0.75f;
    }
    if (t < 2.5f / d1) {
        t -= 2.25f / d1;
        return n1 * t * t + 0.9375f;
    }
    t -= 2.625f / d1;
    return n1 * t * t + 0.984375f;
}

// The ends return a or b itself, because a + (b - a) * 1 can miss b by float rounding.
template <typename T> T Lerp(const T& a, const T& b, float e, int exact) {
    if (exact > 0) return b;
    if (exact < 0) return a;
    return a + (b - a) * e;
}
// Overload resolution prefers this to the template, so Color needs no arithmetic operators.
// Nothing is clamped: an overshooting ease such as OutBack gives channels beyond both ends.
Color Lerp(const Color& a, const Color& b, float e, int exact) {
    if (exact > 0) return b;
    if (exact < 0) return a;
    return {a.r + (b.r - a.r) * e, a.g + (b.g - a.g) * e, a.b + (b.b - a.b) * e, a.a + (b.a - a.a) * e};
}

// Both ends are captured by value, so the start is fixed when the tween is made, not when its
// delay runs out. A negative duration becomes 0.
template <typename T> std::shared_ptr<TweenState> Make(T from, T to, float duration, std::function<void(T)> setter) {
    auto s = std::make_shared<TweenState>();
    s->duration = std::max(0.0f, duration);
    s->apply = [from, to, setter = std::move(setter)](float e, int exact) {
        if (setter) setter(Lerp(from, to, e, exact));
    };
    return s;
}

// Advances one tween; false once it has ended.
bool Step(TweenState& s, float dt) {
    if (s.done) return false;
    // Tested before any callback, since the setter may hold a reference into the destroyed owner.
    if (s.owner && !s.owner->alive) {
        s.done = true;
        return false;
    }
    // Leaving before the time is added means that a pause holds back the delay as well.
    if (s.paused) return true;
    s.elapsed += dt;
    const double active = s.elapsed - s.delay;
    if (active < 0) return true;
    const double d = s.duration;
    bool finished = false;
    float e = 1;
    int exact = 0;
    // A zero duration ends at once, even with endless loops, which also keeps d out of the
    // divisions below. Otherwise 3 loops of 0.5 s end at 1.5 s.
    if (d <= 0) {
        finished = true;
    } else if (s.loops > 0 && active >= d * s.loops) {
        finished = true;
    }
    if (finished) {
        const int loops = std::max(1, s.loops);
        // An even number of ping-pong runs finishes back at the start: 2 loops write the start
        // value, 3 the end value.
        exact = (s.loopType == LoopType::PingPong && loops % 2 == 0) ? -1 : 1;
    } else {
        // With d = 2, active = 2.5 gives cycle 1 and t = 0.25, which PingPong turns into 0.75. The
        // flip comes before the easing, so the way back retraces the same curve.
        const double cycle = std::floor(active / d);
        double t = (active - cycle * d) / d;
        if (s.loopType == LoopType::PingPong && static_cast<long long>(cycle) % 2 != 0) t = 1 - t;
        e = EaseValue(s.ease, static_cast<float>(t));
    }
    s.apply(e, exact);
    if (s.onUpdate) s.onUpdate();
    if (finished) {
        // Set before onComplete, so that the callback sees this tween as ended and a Kill from
        // inside it does nothing.
        s.done = true;
        if (s.onComplete) s.onComplete();
        return false;
    }
    return true;
}

} // namespace

// The early returns make the ends exact where a formula is only close: InElastic at 0 would give
// about -0.0005. In between, the Back and Elastic curves leave 0..1.
float EaseValue(Ease ease, float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    constexpr float pi = std::numbers::pi_v<float>;
    // c3 is c1 + 1 so that InBack, c3 * t^3 - c1 * t^2, arrives at 1 when t is 1.
    constexpr float c1 = 1.70158f, c2 = c1 * 1.525f, c3 = c1 + 1;
    constexpr float c4 = 2 * pi / 3, c5 = 2 * pi / 4.5f;
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1 - std::pow(1 - t, 3.0f);
    case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
    case Ease::InSine: return 1 - std::cos(t * pi / 2);
    case Ease::OutSine: return std::sin(t * pi / 2);
    case Ease::InOutSine: return -(std::cos(pi * t) - 1) / 2;
    case Ease::InBack: return c3 * t * t * t - c1 * t * t;
    case Ease::OutBack: return 1 + c3 * std::pow(t - 1, 3.0f) + c1 * std::pow(t - 1, 2.0f);
    case Ease::InOutBack:
        return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((c2 + 1) * 2 * t - c2)) / 2
                        : (std::pow(2 * t - 2, 2.0f) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
    case Ease::InElastic: return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * c4);
    case Ease::OutElastic: return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * c4) + 1;
    case Ease::InOutElastic:
        return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c5)) / 2
                        : (std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c5)) / 2 + 1;
    case Ease::InBounce: return 1 - BounceOut(1 - t);
    case Ease::OutBounce: return BounceOut(t);
    // Each half is a bounce at double speed and half height: t = 0.25 uses BounceOut(0.5), and
    // both halves meet at 0.5.
    case Ease::InOutBounce: return t < 0.5f ? (1 - BounceOut(1 - 2 * t)) / 2 : (1 + BounceOut(2 * t - 1)) / 2;
    }
    return t;
}

// ---- the handle ----

Tween& Tween::SetEase(Ease ease) {
    if (s_) s_->ease = ease;
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    // Time already counted stays, so raising the delay midway can put a moving tween back into
    // waiting.
    if (s_) s_->delay = std::max(0.0f, seconds);
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    if (s_) {
        s_->loops = loops == 0 ? 1 : loops;
        s_->loopType = type;
    }
    return *this;
}
Tween& Tween::SetUnscaled(bool unscaled) {
    if (s_) s_->unscaled = unscaled;
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (s_) s_->onUpdate = std::move(fn);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
    if (s_) s_->onComplete = std::move(fn);
    return *this;
}
Tween& Tween::SetOwner(const Component& owner) {
    // There is one owner: this replaces an earlier one, including the object set by the transform
    // helpers.
    if (s_) s_->owner = owner.LifetimeRef();
    return *this;
}
Tween& Tween::SetOwner(const Object& owner) {
    if (s_) s_->owner = owner.LifetimeRef();
    return *this;
}
void Tween::Pause() {
    if (s_) s_->paused = true;
}
void Tween::Play() {
    if (s_) s_->paused = false;
}
// The done flag goes up first, so a callback that kills the tween again returns at the top. With
// complete, the final value is written even during a delay or pause, by the same ping-pong rule as
// in Step; an endless tween counts as one loop.
void Tween::Kill(bool complete) {
    if (!s_ || s_->done) return;
    s_->done = true;
    if (complete && (!s_->owner || s_->owner->alive)) {
        const int loops = std::max(1, s_->loops);
        s_->apply(1, (s_->loopType == LoopType::PingPong && loops % 2 == 0) ? -1 : 1);
        if (s_->onUpdate) s_->onUpdate();
        if (s_->onComplete) s_->onComplete();
    }
}
// The owner is tested too, because done may not be set yet when the owner has just died.
bool Tween::IsActive() const { return s_ && !s_->done && (!s_->owner || s_->owner->alive); }
bool Tween::IsPaused() const { return IsActive() && s_->paused; }
float Tween::Elapsed() const { return s_ ? static_cast<float>(std::max(0.0, s_->elapsed - s_->delay)) : 0.0f; }

// ---- the scheduler ----

Tween Tweens::Add(std::shared_ptr<TweenState> s) {
    // Update compares this stamp with the frame it is given, so both must come from the same
    // count.
    if (Runtime* rt = Runtime::CurrentOrNull()) s->createdFrame = rt->Clock().frameCount;
    Running().push_back(s);
    return Tween(std::move(s));
}

Tween Tweens::To(float from, float to, float duration, std::function<void(float)> setter) {
    return Add(Make(from, to, duration, std::move(setter)));
}
Tween Tweens::To(Vector2 from, Vector2 to, float duration, std::function<void(Vector2)> setter) {
    return Add(Make(from, to, duration, std::move(setter)));
}
Tween Tweens::To(Vector3 from, Vector3 to, float duration, std::function<void(Vector3)> setter) {
    return Add(Make(from, to, duration, std::move(setter)));
}
Tween Tweens::To(Color from, Color to, float duration, std::function<void(Color)> setter) {
    return Add(Make(from, to, duration, std::move(setter)));
}

// Must directly follow the Add of the new tween, as in Property, because it takes the last entry
// of the list as that tween.
void Tweens::Keyed(Tween& t, const void* target, const std::string& property) {
    // The newest tween is the last one; earlier ones of the same key give way to it.
    auto& running = Running();
    if (running.empty()) return;
    auto self = running.back();
    for (auto& s : running)
        if (s != self && !s->done && s->target == target && s->property == property) s->done = true;
    self->target = target;
    self->property = property;
    (void)t;
}

namespace {
// get runs once, here, to fix the start value. The setters hold a bare reference to the transform,
// so the owner must be set to stop them once the object is gone. The key is the transform's
// address, which KillTarget needs as well.
template <typename V, typename Get, typename Set>
Tween TransformTween(Object& o, const void* target, const char* property, V to, float duration, Get get, Set set) {
    Tween t = Tweens::Property(target, property, get(), to, duration, set);
    t.SetOwner(o);
    return t;
}
} // namespace

Tween Tweens::Move(Transform& t, Vector3 to, float duration) {
    return TransformTween(
        t.object(), &t, "position", to, duration, [&t] { return t.position(); }, [&t](Vector3 v) { t.SetPosition(v); });
}
Tween Tweens::LocalMove(Transform& t, Vector3 to, float duration) {
    return TransformTween(
        t.object(), &t, "localPosition", to, duration, [&t] { return t.localPosition(); },
        [&t](Vector3 v) { t.SetLocalPosition(v); });
}
// Keys are compared as whole strings, so this does not replace a running LocalMove, whose key is
// "localPosition".
Tween Tweens::LocalMoveX(Transform& t, float x, float duration) {
    return TransformTween(
        t.object(), &t, "localPosition.x", x, duration, [&t] { return t.localPosition().x; },
        [&t](float v) {
            // Read anew at each step, so that y and z written meanwhile, for example by
            // LocalMoveY, are kept.
            Vector3 p = t.localPosition();
            p.x = v;
            t.SetLocalPosition(p);
        });
}
Tween Tweens::LocalMoveY(Transform& t, float y, float duration) {
    return TransformTween(
        t.object(), &t, "localPosition.y", y, duration, [&t] { return t.localPosition().y; },
        [&t](float v) {
            Vector3 p = t.localPosition();
            p.y = v;
            t.SetLocalPosition(p);
        });
}
Tween Tweens::Scale(Transform& t, Vector3 to, float duration) {
    return TransformTween(
        t.object(), &t, "localScale", to, duration, [&t] { return t.localScale(); },
        [&t](Vector3 v) { t.SetLocalScale(v); });
}
// The angle moves as a plain number, without seeking the shorter turn: from 350 to 10 it runs down
// through 180.
Tween Tweens::LocalRotate(Transform& t, float degrees, float duration) {
    return TransformTween(
        t.object(), &t, "localRotation", degrees, duration, [&t] { return t.localRotation(); },
        [&t](float v) { t.SetLocalRotation(v); });
}
Tween Tweens::AnchoredPosition(RectTransform& t, Vector2 to, float duration) {
    return TransformTween(
        t.object(), &t, "anchoredPosition", to, duration, [&t] { return t.anchoredPosition; },
        [&t](Vector2 v) { t.anchoredPosition = v; });
}
// Writes x alone, so it can run beside AnchoredPositionY.
Tween Tweens::AnchoredPositionX(RectTransform& t, float x, float duration) {
    return TransformTween(
        t.object(), &t, "anchoredPosition.x", x, duration, [&t] { return t.anchoredPosition.x; },
        [&t](float v) { t.anchoredPosition.x = v; });
}
Tween Tweens::AnchoredPositionY(RectTransform& t, float y, float duration) {
    return TransformTween(
        t.object(), &t, "anchoredPosition.y", y, duration, [&t] { return t.anchoredPosition.y; },
        [&t](float v) { t.anchoredPosition.y = v; });
}
Tween Tweens::AnchorMin(RectTransform& t, Vector2 to, float duration) {
    return TransformTween(
        t.object(), &t, "anchorMin", to, duration, [&t] { return t.anchorMin; }, [&t](Vector2 v) { t.anchorMin = v; });
}
Tween Tweens::AnchorMax(RectTransform& t, Vector2 to, float duration) {
    return TransformTween(
        t.object(), &t, "anchorMax", to, duration, [&t] { return t.anchorMax; }, [&t](Vector2 v) { t.anchorMax = v; });
}
Tween Tweens::SizeDelta(RectTransform& t, Vector2 to, float duration) {
    return TransformTween(
        t.object(), &t, "sizeDelta", to, duration, [&t] { return t.sizeDelta; }, [&t](Vector2 v) { t.sizeDelta = v; });
}

// Only flags the tweens, so no end value is written and OnComplete does not run; Update erases
// them later.
void Tweens::KillTarget(const void* target, const std::string& property) {
    for (auto& s : Running())
        if (s->target == target && (property.empty() || s->property == property)) s->done = true;
}

// The flags are set although the list is emptied, because handles and an Update going through its
// snapshot still hold these states.
void Tweens::KillAll() {
    auto running = std::move(Running());
    Running().clear();
    for (auto& s : running) s->done = true;
}

// Paused and delayed tweens count too.
int Tweens::ActiveCount() {
    int n = 0;
    for (auto& s : Running())
        if (!s->done && (!s->owner || s->owner->alive)) ++n;
    return n;
}

void Tweens::Update(long frame, float deltaTime, float unscaledDeltaTime) {
    // Tweens started by callbacks join the list and move from the next frame.
    auto snapshot = Running();
    for (auto& s : snapshot) {
        if (s->createdFrame == frame) continue;
        // A failing callback ends its own tween; the others still advance this frame.
        try {
            Step(*s, s->unscaled ? unscaledDeltaTime : deltaTime);
        } catch (const std::exception& e) {
            s->done = true;
            Log::Error(std::string("A tween's callback failed: ") + e.what());
        }
    }
    // Works on the real list, so tweens added during the pass stay. The owner test also catches
    // owners that died after their tween's step.
    std::erase_if(Running(), [](const auto& s) { return s->done || (s->owner && !s->owner->alive); });
}

} // namespace platform
