/*
 * Plays one video and two audio tracks in step, with the video as the clock. Init hands over the
 * path and clips, Start builds the audio sources, and playback begins once the video reports that
 * it is prepared. From then on Update moves the slider and watches for the end. A drag pauses the
 * tracks and seeks the video, and the completed seek runs Resync, which places the tracks again.
 * isPlaying holds what the user asked for and outlives a drag, while isStopped tells Resume to
 * start afresh.
 */
#include "app/players/song/VideoController.h"

#include "app/model/InterfaceLanguage.h"
#include "platform/core/Log.h"

#include <algorithm>

namespace {
// A drag never seeks onto the very end, so the replay control only shows when the song plays out.
constexpr float kLastSeekFraction = 0.99f;
} // namespace

void VideoController::Awake() {
    // The progress bar runs the reading way: from the right in Arabic, from the left in English.
    if (slider)
        slider->direction = CurrentInterfaceLanguage() == InterfaceLanguage::Arabic
                                ? platform::ui::SliderDirection::RightToLeft
                                : platform::ui::SliderDirection::LeftToRight;
    video = GetComponent<platform::VideoPlayer>();
    isPlaying = true;
    isMute = false;
    ShowReplay(false);
    if (!video) {
        platform::Log::Error("VideoController: the song's object has no video player");
        return;
    }
    video->seekCompleted.AddListener([this] { Resync(); });
    video->clockResyncOccurred.AddListener([this] { Resync(); });
    // The engine's player has already logged why; this says which song is stuck, and the scene's
    // close control still leads out.
    video->errorReceived.AddListener(
        [this](const std::string& why) { platform::Log::Warning("The song video cannot play (" + why + ")"); });
}

void VideoController::Init(const std::string& path, std::shared_ptr<platform::AudioClip> music,
                           std::shared_ptr<platform::AudioClip> vo) {
    VideoPath = path;
    if (video) video->url = path;
    Start(std::move(music), std::move(vo));
}

// Copies of both clips stay in the fields, because Resync needs their lengths after the parameters
// have been moved into the sources. Without a video no sources are made, which is why the other
// methods test Music and VO for null.
void VideoController::Start(std::shared_ptr<platform::AudioClip> music, std::shared_ptr<platform::AudioClip> vo) {
    MusicClip = music;
    VOClip = vo;
    if (!video) return;
    video->playOnAwake = false;
    auto track = [this](std::shared_ptr<platform::AudioClip> clip, bool muted) {
        auto* source = gameObject().AddComponent<platform::AudioSource>();
        source->playOnAwake = false;
        source->clip = std::move(clip);
        source->mute = muted;
        return source;
    };
    // The muted flags match isMute being false at the start: the voice is heard and the music runs
    // silently beside it.
    Music = track(std::move(music), true);
    VO = track(std::move(vo), false);
    video->prepareCompleted.AddListener([this] {
        video->Play();
        Music->Play();
        VO->Play();
    });
    video->Prepare();
}

// Seconds, for example 3000 frames at 25 per second give 120. Zero means the length is not known,
// and callers must test for it before dividing.
double VideoController::Length() const {
    if (!video || video->frameRate() <= 0) return 0;
    return static_cast<double>(video->frameCount()) / video->frameRate();
}

void VideoController::Update() {
    if (!video) return;
    const double length = Length();
    // While a drag or its seek is pending the slider belongs to the user; writing the video's time
    // here would pull the knob back.
    if (!sliderDragging && slider && length > 0)
        slider->SetValueWithoutNotify(static_cast<float>(video->time() / length));
    const long frame = video->frame();
    if (Replay && Replay->activeSelf()) {
        // A seek back from the end puts the frame below the count again, which takes the replay
        // control away.
        if (frame < video->frameCount()) ShowReplay(false);
        return;
    }
    // The lower bound keeps a frame and a count that are both 0 from passing as the end.
    if (frame >= 2 && frame == video->frameCount()) ShowReplay(true);
}

void VideoController::ShowReplay(bool show) {
    if (Replay) Replay->SetActive(show);
    // The flag stays set, so replaying the video does not invoke the event again.
    if (show && !completedOnce) {
        completedOnce = true;
        OnVideoCompleted.Invoke();
    }
}

void VideoController::ForBothTracks(void (platform::AudioSource::*action)()) {
    if (Music) (Music->*action)();
    if (VO) (VO->*action)();
}

void VideoController::SetPlay(bool play) {
    if (play) Resume();
    else Pause();
}

void VideoController::TogglePlay() { SetPlay(!isPlaying); }

void VideoController::Pause() {
    isPlaying = false;
    if (video) video->SetPlaybackSpeed(0);
    ForBothTracks(&platform::AudioSource::Pause);
}

void VideoController::Resume() {
    if (PausePlay) PausePlay->SetIsOnWithoutNotify(true);
    isPlaying = true;
    if (!video) return;
    video->SetPlaybackSpeed(1);
    // After Stop there is no paused position to continue from, so video and tracks need Play;
    // after Pause, restoring the speed and UnPause are enough.
    if (isStopped) {
        isStopped = false;
        video->Play();
        ForBothTracks(&platform::AudioSource::Play);
    } else {
        ForBothTracks(&platform::AudioSource::UnPause);
    }
}

void VideoController::Stop() {
    ShowReplay(false);
    if (PausePlay) PausePlay->SetIsOnWithoutNotify(false);
    isStopped = true;
    if (Music) Music->SetTime(0);
    if (VO) VO->SetTime(0);
    ForBothTracks(&platform::AudioSource::Stop);
    if (!video) return;
    video->SetTime(0);
    video->Stop();
}

void VideoController::OnClickReplay() {
    Stop();
    Resume();
}

// isPlaying is left alone here, so EndDrag and Resync can tell whether playback goes on after the
// seek.
void VideoController::BeginDrap() {
    ShowReplay(false);
    sliderDragging = true;
    ForBothTracks(&platform::AudioSource::Pause);
    if (isPlaying && video) video->SetPlaybackSpeed(0);
}

void VideoController::Drag() {
    if (slider && slider->value() > kLastSeekFraction) slider->SetValueWithoutNotify(kLastSeekFraction);
}

// sliderDragging stays true until Resync clears it. With a length of 120 s, a value of 0.5 seeks
// to 60 s and the cap of 0.99 to 118.8 s.
void VideoController::EndDrag() {
    if (!video) return;
    const float value = slider ? std::min(slider->value(), kLastSeekFraction) : 0.0f;
    video->SetTime(value * Length());
    if (isPlaying) video->SetPlaybackSpeed(1);
}

void VideoController::Resync() {
    sliderDragging = false;
    const double length = Length();
    if (length <= 0) return;
    const double f = video->time() / length;
    for (auto [source, clip] : {std::pair{Music, MusicClip.get()}, std::pair{VO, VOClip.get()}}) {
        if (!source || !clip) continue;
        // A video at 60 of 120 s gives f = 0.5, so a track of 118 s is set to 59 s.
        source->SetTime(static_cast<float>(f * clip->length()));
        if (!isPlaying) continue;
        source->UnPause();
        // A track that already played out (a seek back from the end) starts again at its time.
        if (!source->isPlaying()) source->Play();
    }
}

void VideoController::SetMute(bool voiceOn) {
    isMute = !voiceOn;
    if (Music) Music->mute = voiceOn;
    if (VO) VO->mute = !voiceOn;
}

// isMute is the opposite of voiceOn, so passing it unchanged flips the state: when muted, true
// switches the voice back on.
void VideoController::ToggleMute() { SetMute(isMute); }
