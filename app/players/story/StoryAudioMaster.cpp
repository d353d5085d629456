#include "app/players/story/StoryAudioMaster.h"

#include "app/players/story/Page.h"
#include "app/players/story/PagesList.h"
#include "platform/anim/Tween.h"
#include "platform/audio/AudioSource.h"

namespace Velmoro::Engine::Contents::Story {

namespace {

constexpr float kOn = 0.0f;
constexpr float kLevelChangeSeconds = 0.1f;

// A level change of the mixer over 0.1 s; a new change of the same parameter replaces a running one.
// Not tied to a component: the master level must come back after the story scene is gone.
void TweenLevel(const std::shared_ptr<platform::AudioMixer>& mixer, const std::string& parameter, float to) {
    if (!mixer) return;
    float from = kOn;
    mixer->GetFloat(parameter, from);
    std::weak_ptr<platform::AudioMixer> weak = mixer;
    platform::Tweens::Property(mixer.get(), parameter, from, to, kLevelChangeSeconds, [weak, parameter](float db) {
        if (auto m = weak.lock()) m->SetFloat(parameter, db);
    }).SetUnscaled();
}

} // namespace

std::shared_ptr<platform::AudioMixer> StoryAudioMaster::Mixer() const {
    for (const auto* group : {&MasterMixer, &VOMixer, &LabelsMixer, &BGMMixer, &SFXMixer})
        if (*group)
            if (auto mixer = (*group)->audioMixer()) return mixer;
    return nullptr;
}

void StoryAudioMaster::Awake() {
    SetMute(false);
    PagesList* list = object().GetComponent<PagesList>();
    if (!list) return;
    platform::Handle<StoryAudioMaster> self(this);
    list->OnPageLoaded.AddListener([self](platform::Object* page) {
        if (self && page) self->OnPageLoaded(*page);
    });
    list->OnPageChanged.AddListener([self](int) {
        if (!self) return;
        if (auto mixer = self->Mixer()) mixer->SetFloat("LabelsVolume", platform::kSilentDecibels);
    });
}

void StoryAudioMaster::OnDestroy() { TweenLevel(Mixer(), "MasterVolume", kOn); }

void StoryAudioMaster::SetMute(bool value) { TweenLevel(Mixer(), "VOVolume", value ? platform::kSilentDecibels : kOn); }

void StoryAudioMaster::AllowLabelsSound() {
    if (auto mixer = Mixer()) mixer->SetFloat("LabelsVolume", kOn);
}

void StoryAudioMaster::MasterMute() { TweenLevel(Mixer(), "MasterVolume", platform::kSilentDecibels); }

void StoryAudioMaster::AdjustAudioSource(AudioTag& tag) {
    auto* source = tag.object().GetComponent<platform::AudioSource>();
    if (!source) return;
    switch (tag.TagType) {
    case AudioTag::Tag::VO: source->outputAudioMixerGroup = VOMixer; break;
    case AudioTag::Tag::BGM: source->outputAudioMixerGroup = BGMMixer; break;
    case AudioTag::Tag::SFX: source->outputAudioMixerGroup = SFXMixer; break;
    case AudioTag::Tag::Labels: source->outputAudioMixerGroup = LabelsMixer; break;
    }
}

void StoryAudioMaster::OnPageLoaded(platform::Object& page) {
    if (Page* p = page.GetComponent<Page>()) {
        platform::Handle<StoryAudioMaster> self(this);
        p->OnPageFinished.AddListener([self] {
            if (self) self->AllowLabelsSound();
        });
    }
    // Every tag of the whole tree the page hangs in, switched-off objects included: tags of pages
    // loaded before are routed again, to the same groups.
    platform::Object* top = &page;
    while (top->parent()) top = top->parent();
    for (AudioTag* tag : top->GetComponentsInChildren<AudioTag>(true)) AdjustAudioSource(*tag);
}

} // namespace Velmoro::Engine::Contents::Story
