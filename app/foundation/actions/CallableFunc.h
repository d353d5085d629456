/*
 * Declares the actions as one family around CallableFunc: the public CallFunc handles the target
 * list, and each subclass supplies the effect on a single target through CallFunc_Internal. The
 * message senders add a layer that holds the method name and, for most, a typed parameter. Each
 * class lists its own fields in a static Describe and names its base with Inherit, so the chain of
 * Describe functions has to match the chain of classes. Several actions also offer a second entry
 * point that works on their own object and bypasses the target list.
 */
#pragma once
// The action kit: small components that a button, an animation event or a timer calls through
// `CallFunc`, each doing one thing to every object of its target list (its own object when the
// list is empty). Messages by name reach only methods registered as callable, so a name carried
// by a downloaded page template can never run anything else.
#include "app/model/Content.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Math.h"
#include "platform/core/Types.h"
#include "platform/render/Sprite.h"

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace Velmoro::Engine::Ver15 {

// Base of the actions. A new one overrides CallFunc_Internal and should leave the walk over the
// targets to CallFunc.
class CallableFunc : public platform::Component {
public:
    // Handles instead of pointers, because a target may be destroyed while this component still
    // lists it.
    std::vector<platform::Handle<platform::Object>> TargetObjects;

    // Runs the action once on every target that still exists, in list order.
    void CallFunc();

    static void Describe(platform::TypeBuilder<CallableFunc>& t) {
        t.Field("TargetObjects", &CallableFunc::TargetObjects).Method("CallFunc", &CallableFunc::CallFunc);
    }

protected:
    // Receives an object that exists, but it may be inactive: the base does not check, so an
    // action that needs an active target has to test for it, as PlayAudio does.
    virtual void CallFunc_Internal(platform::Object& target) = 0;
};

// Sends the message FuncName to each target; what goes along with it is decided in the subclasses.
class CallableNamedFunc : public CallableFunc {
public:
    std::string FuncName;
    static void Describe(platform::TypeBuilder<CallableNamedFunc>& t) {
        t.Inherit<CallableFunc>().Field("FuncName", &CallableNamedFunc::FuncName);
    }

protected:
    // Passes all three on to the target's SendMessage; requireReceiver is fixed by the sender's
    // type and is not a field that a scene could set.
    void Send(platform::Object& target, const platform::Value& param, bool requireReceiver);
};

class Func : public CallableNamedFunc {
public:
    static void Describe(platform::TypeBuilder<Func>& t) { t.Inherit<CallableNamedFunc>(); }

protected:
    // The empty braces make a default Value, which stands for a message without a parameter.
    void CallFunc_Internal(platform::Object& target) override { Send(target, {}, false); }
};

// The message senders with a parameter; only the bool one requires a receiver.
template <typename P, bool RequireReceiver> class ParamFunc : public CallableNamedFunc {
public:
    // The braces give plain types a defined start: false, 0 or 0.0, and an empty string for
    // StringFunc.
    P Param{};
    static void Describe(platform::TypeBuilder<ParamFunc>& t) {
        // The word template is required because the type of t depends on the template's
        // parameters; without it the compiler would read the angle bracket as a comparison.
        t.template Inherit<CallableNamedFunc>().Field("Param", &ParamFunc::Param);
    }

protected:
    void CallFunc_Internal(platform::Object& target) override { Send(target, Param, RequireReceiver); }
};

// A named class over the template instance. Its Describe chain runs through ParamFunc and
// CallableNamedFunc to CallableFunc, which brings in Param, FuncName and TargetObjects.
class BoolFunc : public ParamFunc<bool, true> {
public:
    static void Describe(platform::TypeBuilder<BoolFunc>& t) { t.Inherit<ParamFunc<bool, true>>(); }
};
class IntFunc : public ParamFunc<int, false> {
public:
    static void Describe(platform::TypeBuilder<IntFunc>& t) { t.Inherit<ParamFunc<int, false>>(); }
};
class FloatFunc : public ParamFunc<float, false> {
public:
    static void Describe(platform::TypeBuilder<FloatFunc>& t) { t.Inherit<ParamFunc<float, false>>(); }
};
class StringFunc : public ParamFunc<std::string, false> {
public:
    static void Describe(platform::TypeBuilder<StringFunc>& t) { t.Inherit<ParamFunc<std::string, false>>(); }
};

// Works on inactive targets too, which it must in order to switch them on. Param starts as false,
// so an action left at its defaults switches its targets off.
class SetActiveFunc : public CallableFunc {
public:
    bool Param = false;
    static void Describe(platform::TypeBuilder<SetActiveFunc>& t) {
        t.Inherit<CallableFunc>().Field("Param", &SetActiveFunc::Param);
    }

protected:
    void CallFunc_Internal(platform::Object& target) override { target.SetActive(Param); }
};

class SetLocalScaleFunc : public CallableFunc {
public:
    // Replaces the target's scale and does not multiply it: a target at 2 that is given 1.5 ends
    // at 1.5, not 3.
    platform::Vector3 LocalScale{1, 1, 1};
    static void Describe(platform::TypeBuilder<SetLocalScaleFunc>& t) {
        t.Inherit<CallableFunc>().Field("LocalScale", &SetLocalScaleFunc::LocalScale);
    }

protected:
    void CallFunc_Internal(platform::Object& target) override;
};

class SetSprite : public CallableFunc {
public:
    // A null sprite is assigned like any other, which leaves the target's renderer or image
    // without one.
    std::shared_ptr<platform::Sprite> Param;
    static void Describe(platform::TypeBuilder<SetSprite>& t) {
        t.Inherit<CallableFunc>().Field("Param", &SetSprite::Param);
    }

protected:
    void CallFunc_Internal(platform::Object& target) override;
};

class SetRendererColor : public CallableFunc {
public:
    platform::Color Param = platform::Color::White();
    static void Describe(platform::TypeBuilder<SetRendererColor>& t) {
        t.Inherit<CallableFunc>().Field("Param", &SetRendererColor::Param);
    }

protected:
    void CallFunc_Internal(platform::Object& target) override;
};

class SetText : public CallableFunc {
public:
    // Each value also needs its row in the name table at the end of this header.
    enum class TextType { Normal = 0, ArabicFix = 1, BidirectionalSupport = 2 };
    TextType ShapingMode = TextType::Normal;
    std::string Param;
    // Out of line: the mode's names are declared after the class.
    static void Describe(platform::TypeBuilder<SetText>& t);

protected:
    void CallFunc_Internal(platform::Object& target) override;
};

class SetMixerSnapshotFunc : public CallableFunc {
public:
    std::shared_ptr<platform::AudioMixerSnapshot> Snapshot;
    float TimeToReach = 0.3f;
    static void Describe(platform::TypeBuilder<SetMixerSnapshotFunc>& t) {
        t.Inherit<CallableFunc>()
            .Field("Snapshot", &SetMixerSnapshotFunc::Snapshot)
            .Field("TimeToReach", &SetMixerSnapshotFunc::TimeToReach);
    }

protected:
    // The target is ignored, but the base still calls this once per live target: three targets
    // start the same transition three times, and a list whose targets are all gone starts none.
    void CallFunc_Internal(platform::Object&) override {
        if (Snapshot) Snapshot->TransitionTo(TimeToReach);
    }
};

// The animator actions turn their parameter names into the engine's ids once, when created.
class SetAnimationTrigger : public CallableFunc {
public:
    std::string TriggerName;
    // The name is read here once; changing TriggerName afterwards does not change which trigger is
    // set.
    void Awake() override { id_ = platform::Animator::StringToHash(TriggerName); }
    // Goes straight to the own object, whatever TargetObjects holds.
    void PlayAnimationClip() { CallFunc_Internal(object()); }
    static void Describe(platform::TypeBuilder<SetAnimationTrigger>& t) {
        t.Inherit<CallableFunc>()
            .Field("TriggerName", &SetAnimationTrigger::TriggerName)
            .Method("PlayAnimationClip", &SetAnimationTrigger::PlayAnimationClip);
    }

protected:
    void CallFunc_Internal(platform::Object& target) override;
    int id_ = 0;
};

class SetAnimationInt : public CallableFunc {
public:
    std::string ParamName;
    int Value = 0;
    // Makes the action cumulative: every call adds Value to what the animator holds, so a negative
    // Value counts down.
    bool increment = false;
    void Awake() override { id_ = platform::Animator::StringToHash(ParamName); }
    void PlayAnimationClip() { CallFunc_Internal(object()); }
    static void Describe(platform::TypeBuilder<SetAnimationInt>& t) {
        t.Inherit<CallableFunc>()
            .Field("ParamName", &SetAnimationInt::ParamName)
            .Field("Value", &SetAnimationInt::Value)
            .Field("increment", &SetAnimationInt::increment)
            .Method("PlayAnimationClip", &SetAnimationInt::PlayAnimationClip);
    }

protected:
    void CallFunc_Internal(platform::Object& target) override;

private:
    int id_ = 0;
};

// Acts on the animator of its own object whatever the target.
class SetAnimationBool : public CallableFunc {
public:
    std::string ParamName;
    bool Value = false;
    void Awake() override;
    void PlayAnimationClip();
    static void Describe(platform::TypeBuilder<SetAnimationBool>& t) {
        t.Inherit<CallableFunc>()
            .Field("ParamName", &SetAnimationBool::ParamName)
            .Field("Value", &SetAnimationBool::Value)
            .Method("PlayAnimationClip", &SetAnimationBool::PlayAnimationClip);
    }

protected:
    // With several targets the same value is set on the same animator again, which changes nothing
    // further. The list still matters in one way: at least one target must exist for this to run.
    void CallFunc_Internal(platform::Object&) override { PlayAnimationClip(); }

private:
    int id_ = 0;
    // Looked up once in Awake; an animator added to the object later is not noticed.
    platform::Handle<platform::Animator> animator_;
};

class PlayAnimation : public CallableFunc {
public:
    std::string AnimationName;
    void PlayAnimationClip();
    static void Describe(platform::TypeBuilder<PlayAnimation>& t) {
        t.Inherit<CallableFunc>()
            .Field("AnimationName", &PlayAnimation::AnimationName)
            .Method("PlayAnimationClip", &PlayAnimation::PlayAnimationClip);
    }

protected:
    void CallFunc_Internal(platform::Object& target) override {
        // The target serves as a condition only: it must be active, but the animation that plays
        // is the one on this component's own object.
        if (target.activeInHierarchy()) PlayAnimationClip();
    }
};

// Has two ways in with different rules. CallFunc plays each active target's source and restarts a
// playing one when ForceReplay is set; PlayAudoiClip plays the own source and ignores ForceReplay.
class PlayAudio : public CallableFunc {
public:
    bool ForceReplay = false;
    void Awake() override;
    // Its own source, unless that is already playing.
    void PlayAudoiClip();
    static void Describe(platform::TypeBuilder<PlayAudio>& t) {
        t.Inherit<CallableFunc>()
            .Field("ForceReplay", &PlayAudio::ForceReplay)
            .Method("PlayAudoiClip", &PlayAudio::PlayAudoiClip);
    }

protected:
    void CallFunc_Internal(platform::Object& target) override;

private:
    platform::Handle<platform::AudioSource> own_;
};

// The pick happens on the CallFunc path. The inherited PlayAudoiClip plays whatever clip the own
// source holds at that moment.
class PlayRandomClip : public PlayAudio {
public:
    std::vector<std::shared_ptr<platform::AudioClip>> Clips;
    static void Describe(platform::TypeBuilder<PlayRandomClip>& t) {
        t.Inherit<PlayAudio>().Field("Clips", &PlayRandomClip::Clips);
    }

protected:
    void CallFunc_Internal(platform::Object& target) override;

private:
    // Seeded separately for each component, so two players with the same clips do not follow one
    // shared sequence.
    std::mt19937 random_{std::random_device{}()};
};

// Beside a PlayRandomClip: its clips follow the current content's language.
class PlayRandomClipLanguageBased : public platform::Component {
public:
    std::vector<std::shared_ptr<platform::AudioClip>> ArabicClips;
    std::vector<std::shared_ptr<platform::AudioClip>> EnglishClips;
    // The landing page's current content (it lives above this room). Unset: none.
    static inline std::function<Velmoro::Engine::Ver_2::ContentPtr()> CurrentContent;

    void Awake() override;
    // Replaces the neighbour's whole clip list, including clips set there by hand, and can be
    // called again when the content changes. Without a PlayRandomClip on the object it does
    // nothing.
    void SetContent(const Velmoro::Engine::Ver_2::ContentPtr& content);
    static void Describe(platform::TypeBuilder<PlayRandomClipLanguageBased>& t) {
        t.Field("ArabicClips", &PlayRandomClipLanguageBased::ArabicClips)
            .Field("EnglishClips", &PlayRandomClipLanguageBased::EnglishClips);
    }
};

// Sets a trigger on the target's animator; the skin name is carried but the trigger is the empty
// name's, which is all a skeleton without skins can be told.
class SkeletonChangeSkin : public CallableFunc {
public:
    std::string SkinName;
    static void Describe(platform::TypeBuilder<SkeletonChangeSkin>& t) {
        t.Inherit<CallableFunc>().Field("SkinName", &SkeletonChangeSkin::SkinName);
    }

protected:
    void CallFunc_Internal(platform::Object& target) override;
};

// Can be listed and called like any other action but has no effect on its targets.
class SkeletonChangeAnimation : public CallableFunc {
public:
    static void Describe(platform::TypeBuilder<SkeletonChangeAnimation>& t) { t.Inherit<CallableFunc>(); }

protected:
    void CallFunc_Internal(platform::Object&) override {}
};

} // namespace Velmoro::Engine::Ver15

// Stands outside the namespace, hence the full names, and after the class, because the nested enum
// cannot be named before it.
PLATFORM_ENUM_NAMES(Velmoro::Engine::Ver15::SetText::TextType,
                    {"Normal", Velmoro::Engine::Ver15::SetText::TextType::Normal},
                    {"ArabicFix", Velmoro::Engine::Ver15::SetText::TextType::ArabicFix},
                    {"BidirectionalSupport", Velmoro::Engine::Ver15::SetText::TextType::BidirectionalSupport})
