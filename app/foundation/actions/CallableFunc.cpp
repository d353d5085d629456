/*
 * Carries out the actions on their targets. CallFunc walks the target list and passes each live
 * object to the subclass's CallFunc_Internal, which looks up the part it needs there and does
 * nothing when that part is absent. The animator parameter actions rely on ids hashed in Awake, so
 * Awake has to run before they are called. The random player picks a clip and then leaves the
 * playing rules to PlayAudio, while its language-based companion swaps the clip list beforehand.
 */
#include "app/foundation/actions/CallableFunc.h"

#include "app/foundation/text/ArabicFix.h"
#include "app/foundation/text/ArabicText.h"
#include "app/foundation/text/BidirectionalSupport.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"

namespace Velmoro::Engine::Ver15 {

namespace {

// The animator of an object, when that object is active in the scene.
platform::Animator* ActiveAnimator(const platform::Object& object) {
    // Null stands for both "no animator" and "object inactive"; the callers treat the two alike
    // and skip the target.
    platform::Animator* animator = object.GetComponent<platform::Animator>();
    return animator && animator->object().activeInHierarchy() ? animator : nullptr;
}

} // namespace

void CallableFunc::CallFunc() {
    // The own object is stored in the member itself, so after the first call the list is no longer
    // empty and later calls find it there.
    if (TargetObjects.empty()) TargetObjects.emplace_back(&object());
    // A copy: an action may switch objects or edit its own list while it runs.
    const std::vector<platform::Handle<platform::Object>> targets = TargetObjects;
    // The handle is resolved just before its turn, so a target destroyed by an earlier one's
    // action is skipped.
    for (const auto& target : targets)
        if (platform::Object* o = target.Get()) CallFunc_Internal(*o);
}

void CallableNamedFunc::Send(platform::Object& target, const platform::Value& param, bool requireReceiver) {
    target.SendMessage(FuncName, param, requireReceiver);
}

void SetLocalScaleFunc::CallFunc_Internal(platform::Object& target) { target.transform().SetLocalScale(LocalScale); }

void SetSprite::CallFunc_Internal(platform::Object& target) {
    // The two lookups are independent: an object with both a sprite renderer and an image gets
    // both changed.
    if (auto* renderer = target.GetComponent<platform::SpriteRenderer>()) renderer->sprite = Param;
    if (auto* image = target.GetComponent<platform::ui::Image>()) image->sprite = Param;
}

void SetRendererColor::CallFunc_Internal(platform::Object& target) {
    if (auto* renderer = target.GetComponent<platform::SpriteRenderer>()) renderer->color = Param;
    if (auto* graphic = target.GetComponent<platform::ui::Graphic>()) graphic->color = Param;
}

void SetText::CallFunc_Internal(platform::Object& target) {
    std::string text = Param;
    // Shaping always starts from Param, which stays as it was, so repeated calls do not shape text
    // that is already shaped.
    if (ShapingMode == TextType::ArabicFix) text = ::ArabicFix::Fix(Param);
    else if (ShapingMode == TextType::BidirectionalSupport) text = ::BidirectionalSupport::Fix(Param);
    if (auto* plain = ArabicText::PlainLabelOf(target)) plain->SetText(text);
    if (auto* rich = ArabicText::RichLabelOf(target)) rich->SetText(text);
}

void SetText::Describe(platform::TypeBuilder<SetText>& t) {
    t.Inherit<CallableFunc>().Field("ShapingMode", &SetText::ShapingMode).Field("Param", &SetText::Param);
}

void SetAnimationTrigger::CallFunc_Internal(platform::Object& target) {
    if (platform::Animator* animator = ActiveAnimator(target)) animator->SetTriggerId(id_);
}

void SetAnimationInt::CallFunc_Internal(platform::Object& target) {
    platform::Animator* animator = ActiveAnimator(target);
    if (!animator) return;
    // With Value 2 and a current 5, increment gives 7; without it the parameter becomes 2.
    animator->SetIntegerId(id_, increment ? animator->GetIntegerId(id_) + Value : Value);
}

void SetAnimationBool::Awake() {
    id_ = platform::Animator::StringToHash(ParamName);
    animator_.Reset(GetComponent<platform::Animator>());
}

void SetAnimationBool::PlayAnimationClip() {
    platform::Animator* animator = animator_.Get();
    if (animator && animator->object().activeInHierarchy()) animator->SetBoolId(id_, Value);
}

void PlayAnimation::PlayAnimationClip() {
    // An animator takes precedence; the Animation component is tried when there is none, and a
    // clip already playing there is left to run on.
    if (auto* animator = GetComponent<platform::Animator>()) {
        animator->Play(AnimationName);
        return;
    }
    auto* clips = GetComponent<platform::Animation>();
    if (clips && !clips->IsPlaying(AnimationName)) clips->Play(AnimationName);
}

void PlayAudio::Awake() { own_.Reset(GetComponent<platform::AudioSource>()); }

void PlayAudio::PlayAudoiClip() {
    platform::AudioSource* source = own_.Get();
    if (source && !source->isPlaying()) source->Play();
}

void PlayAudio::CallFunc_Internal(platform::Object& target) {
    if (!target.activeInHierarchy()) return;
    auto* source = target.GetComponent<platform::AudioSource>();
    if (!source || (source->isPlaying() && !ForceReplay)) return;
    // Play restarts a playing source.
    source->Play();
}

void PlayRandomClip::CallFunc_Internal(platform::Object& target) {
    // The check also protects the range below, since size() - 1 would wrap around on an empty
    // list. With three clips the pick is 0 to 2; with none the source keeps its present clip.
    if (!Clips.empty()) {
        if (auto* source = target.GetComponent<platform::AudioSource>()) {
            std::uniform_int_distribution<size_t> pick(0, Clips.size() - 1);
            source->clip = Clips[pick(random_)];
        }
    }
    PlayAudio::CallFunc_Internal(target);
}

// Calling an unset std::function throws, so an unset provider is turned into null content here.
void PlayRandomClipLanguageBased::Awake() { SetContent(CurrentContent ? CurrentContent() : nullptr); }

void PlayRandomClipLanguageBased::SetContent(const Velmoro::Engine::Ver_2::ContentPtr& content) {
    auto* player = GetComponent<PlayRandomClip>();
    if (!player) return;
    // Null content and every language other than English lead to the Arabic clips.
    const bool english = content && content->ContentLanguage == Velmoro::Engine::Ver_2::Entity::Language::English;
    player->Clips = english ? EnglishClips : ArabicClips;
}

void SkeletonChangeSkin::CallFunc_Internal(platform::Object& target) {
    if (platform::Animator* animator = ActiveAnimator(target))
        animator->SetTriggerId(platform::Animator::StringToHash(""));
}

} // namespace Velmoro::Engine::Ver15

using namespace Velmoro::Engine::Ver15;
