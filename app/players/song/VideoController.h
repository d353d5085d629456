#pragma once
// The song player: the song's stored video with two sound tracks of the song's archive, "VO" (the
// voice, heard from the start) and "Music" (heard instead when the child switches the voice off).
// Exactly one track is heard at a time and both follow the video's position as a fraction of its
// length, so tracks a little longer or shorter than the video stay in step. The end is the frame
// where the video's current frame equals its frame count: the replay control shows there, and the
// first time in a visit OnVideoCompleted fires (the song's completion tracker listens to it).
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"
#include "platform/core/Types.h"
#include "platform/ui/Widgets.h"
#include "platform/video/VideoPlayer.h"

#include <memory>
#include <string>

class VideoController : public platform::Component {
public:
    platform::Handle<platform::ui::Slider> slider;
    bool sliderDragging = false;
    bool isPlaying = true;
    bool isMute = false;
    bool isStopped = false;
    platform::Handle<platform::ui::Toggle> PausePlay;
    platform::Handle<platform::Object> Replay;
    bool completedOnce = false;
    platform::Event<> OnVideoCompleted;

    // What the song loader handed over, kept for whoever needs to know what plays.
    std::string VideoPath;
    std::shared_ptr<platform::AudioClip> MusicClip;
    std::shared_ptr<platform::AudioClip> VOClip;

    void Init(const std::string& path, std::shared_ptr<platform::AudioClip> music,
              std::shared_ptr<platform::AudioClip> vo);

    void SetPlay(bool play);
    void TogglePlay();
    void Pause();
    void Resume();
    void Stop();
    void OnClickReplay();
    void BeginDrap();
    void Drag();
    void EndDrag();
    void SetMute(bool voiceOn);
    void ToggleMute();

    // The video's length in seconds: its frame count over its frame rate.
    double Length() const;
    platform::VideoPlayer* Video() const { return video; }
    platform::AudioSource* MusicSource() const { return Music; }
    platform::AudioSource* VOSource() const { return VO; }

    void Awake() override;
    void Update() override;

    static void Describe(platform::TypeBuilder<VideoController>& t) {
        t.Field("slider", &VideoController::slider)
            .Field("PausePlay", &VideoController::PausePlay)
            .Field("Replay", &VideoController::Replay)
            .Field("OnVideoCompleted", &VideoController::OnVideoCompleted)
            .Method("SetPlay", &VideoController::SetPlay)
            .Method("TogglePlay", &VideoController::TogglePlay)
            .Method("Pause", &VideoController::Pause)
            .Method("Resume", &VideoController::Resume)
            .Method("Stop", &VideoController::Stop)
            .Method("OnClickReplay", &VideoController::OnClickReplay)
            .Method("BeginDrap", &VideoController::BeginDrap)
            .Method("Drag", &VideoController::Drag)
            .Method("EndDrag", &VideoController::EndDrag)
            .Method("SetMute", &VideoController::SetMute)
            .Method("ToggleMute", &VideoController::ToggleMute);
    }

private:
    void Start(std::shared_ptr<platform::AudioClip> music, std::shared_ptr<platform::AudioClip> vo);
    void ShowReplay(bool show);
    void Resync();
    void ForBothTracks(void (platform::AudioSource::*action)());

    platform::VideoPlayer* video = nullptr;
    platform::AudioSource* Music = nullptr;
    platform::AudioSource* VO = nullptr;
};

// The slider's drag start, drag and drag end as scene-wired events (the song slider calls the
// controller's BeginDrap, Drag and EndDrag through them).
class SliderDragEvents : public platform::Component,
                         public platform::ui::IBeginDragHandler,
                         public platform::ui::IDragHandler,
                         public platform::ui::IEndDragHandler {
public:
    platform::Event<> onBeginDrag;
    platform::Event<> onDrag;
    platform::Event<> onEndDrag;

    void OnBeginDrag(platform::ui::PointerEventData&) override { onBeginDrag.Invoke(); }
    void OnDrag(platform::ui::PointerEventData&) override { onDrag.Invoke(); }
    void OnEndDrag(platform::ui::PointerEventData&) override { onEndDrag.Invoke(); }

    static void Describe(platform::TypeBuilder<SliderDragEvents>& t) {
        t.Field("onBeginDrag", &SliderDragEvents::onBeginDrag)
            .Field("onDrag", &SliderDragEvents::onDrag)
            .Field("onEndDrag", &SliderDragEvents::onEndDrag);
    }
};
