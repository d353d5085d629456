/*
 * Plays one clip at a time: Play selects it through StartClip, and Advance moves the time, writes
 * the pose through the mixer and then fires the events crossed. The playing clip is held as a raw
 * pointer, with a shared owner beside it.
 */
#include "platform/anim/Animation.h"

#include "platform/core/Log.h"
#include "platform/core/Object.h"

namespace platform {

AnimationClip* Animation::GetClip(const std::string& clipName) const {
    for (const auto& c : clips)
        if (c && c->name == clipName) return c.get();
    // The list is searched first, so a listed clip wins over a default clip of the same name.
    if (clip && clip->name == clipName) return clip.get();
    return nullptr;
}

void Animation::AddClip(std::shared_ptr<AnimationClip> c) {
    if (!c) return;
    for (auto& existing : clips)
        if (existing && existing->name == c->name) {
            // If the replaced clip is playing, it plays on, kept alive by hold_.
            existing = std::move(c);
            return;
        }
    clips.push_back(std::move(c));
}

bool Animation::StartClip(AnimationClip* c) {
    if (playing_ == c) return true; // already playing: no rewind
    playing_ = c;
    hold_.reset();
    for (const auto& h : clips)
        if (h.get() == c) hold_ = h;
    if (!hold_ && clip.get() == c) hold_ = clip;
    time_ = 0;
    fresh_ = true;
    return true;
}

bool Animation::Play() {
    if (!clip) {
        Log::Warning("Animation.Play: '" + name() + "' has no default clip");
        return false;
    }
    return StartClip(clip.get());
}

bool Animation::Play(const std::string& clipName) {
    AnimationClip* c = GetClip(clipName);
    if (!c) {
        Log::Warning("Animation.Play: '" + name() + "' has no clip '" + clipName + "'");
        return false;
    }
    return StartClip(c);
}

void Animation::Stop() {
    playing_ = nullptr;
    hold_.reset();
    time_ = 0;
}

void Animation::Stop(const std::string& clipName) {
    if (playing_ && playing_->name == clipName) Stop();
}

bool Animation::IsPlaying(const std::string& clipName) const { return playing_ && playing_->name == clipName; }

void Animation::SetTime(float seconds) {
    if (playing_) time_ = std::max(0.0f, seconds);
}

void Animation::OnEnable() {
    if (playAutomatically && clip) {
        // Without this, StartClip would return early for a clip already playing and keep its time.
        Stop();
        Play();
    }
}

void Animation::OnDisable() {
    Stop();
    mixer_.Clear();
}

void Animation::Advance(float seconds) {
    if (!playing_) return;
    // Keeps the clip alive for the event walk below, since Stop or an event handler may reset
    // hold_.
    auto keep = hold_;
    AnimationClip* c = playing_;
    const double before = time_;
    // The first step after a start adds no time, so the opening pose is shown.
    if (!fresh_) time_ += std::max(0.0f, seconds);
    const bool started = fresh_;
    fresh_ = false;
    // With length 1, a step from 0.98 to 1.02 ends the clip, but its pose is still written before
    // Stop.
    const bool ends = !c->IsLooping() && c->wrapMode != WrapMode::ClampForever && time_ >= c->length;
    mixer_.Begin();
    mixer_.AddLayer(object(), {{c, c->LocalTime(time_), 1.0f}}, 1.0f);
    mixer_.Apply();
    // Stopping rewinds the time, so the frame's end is kept first: an event on the clip's very
    // last frame (an end marker) must still fire on the frame that reaches it.
    const double after = started ? 0.0 : time_;
    if (ends) Stop();
    Handle<Component> self(this);
    // A starting step passes -1 to 0, so an event at 0 s isn't left on the lower edge. A handler
    // may destroy or disable this player, hence the check before each event.
    c->ForEachEventCrossed(started ? -1.0 : before, after, [&](const AnimationEvent& ev) {
        if (self && isActiveAndEnabled()) FireAnimationEvent(object(), ev);
    });
}

} // namespace platform
