/*
 * Keeps the scene's references and settings public, so that a starter component can fill them in,
 * and the running state private behind read-only getters. The expected order is to assign the
 * puzzle and the indicator, call Init once, and let Update do the rest. StartPuzzle and
 * SwitchPuzzle can replace the puzzle later without a new Init.
 */
#pragma once
// Runs the jigsaw: starts the puzzle, feeds it the pointer every frame, plays the sounds and the
// music, fills the progress bar, keeps the optional timer and the hints, pauses, restarts, shows
// the faint picture behind the game and the win and lose screens.
#include "app/players/activities/DropShadow_LevelIndicatior.h"
#include "app/players/activities/jigsaw/PuzzleController.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Types.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Label.h"
#include "platform/ui/Widgets.h"

#include <memory>
#include <string>

namespace Velmoro::Engine::Contents::Activities::Jigsaw {

class CameraController;

class GameController : public platform::Component {
public:
    // When empty, Init takes the main camera. The chosen camera is made orthographic.
    platform::Handle<platform::Camera> gameCamera;
    // When empty, StartPuzzle looks for a PuzzleController on this component's own object.
    platform::Handle<PuzzleController> puzzle;
    platform::Handle<platform::SpriteRenderer> background;
    // When false, the picture keeps the place and size it has in the scene.
    bool adjustBackground = true;
    // Alpha of the picture during play, from 0 (invisible) to 1 (left unchanged).
    float backgroundTransparency = 0.1f;
    // Each screen is optional; an empty handle is skipped when screens are shown or hidden.
    platform::Handle<platform::Object> pauseUI, winUI, loseUI;
    platform::Handle<platform::ui::Label> hintCounterUI, timerCounterUI;
    platform::Handle<platform::ui::Toggle> musicToggleUI, soundToggleUI;
    // Can be left empty: Init creates a player if there is a clip for it.
    platform::Handle<platform::AudioSource> musicPlayer, soundPlayer;
    std::shared_ptr<platform::AudioClip> musicMain, musicWin, musicLose;
    std::shared_ptr<platform::AudioClip> soundGrab, soundDrop, soundAssemble;
    // Time limit in seconds; 0 or less switches the timer off and hides its label.
    float timer = 0;
    // Hints allowed per game: 0 forbids them, and a negative value such as the default -1 leaves
    // them unlimited.
    int hintLimit = -1;
    // When true, a dropped piece counts as done wherever it is let go, and the background picture
    // does not fade in at the end.
    bool invertRules = false;
    // Set on a win and on a timer loss alike; use IsWon to tell them apart. It is running state
    // and is not listed in Describe.
    bool gameFinished = false;
    platform::Handle<DropShadow_LevelIndicatior> LevelIndicatior;

    void Init();
    // Returns false if there is no puzzle to start, neither the argument nor one on this object.
    bool StartPuzzle(PuzzleController* p);
    void SwitchPuzzle(PuzzleController* p, platform::SpriteRenderer* bg);
    void PrepareBackground(platform::SpriteRenderer* bg);
    void AdjustBackground();
    void ShowBackground();
    platform::Vector3 GetPointerPosition(const platform::Camera& camera) const;
    void ProcessTimer();
    void OnPieceReturn();
    void PlaySound(const std::shared_ptr<platform::AudioClip>& clip);
    // Does nothing if the clip is null or the music player is missing or disabled.
    void PlayMusic(const std::shared_ptr<platform::AudioClip>& clip, bool loop);
    void PlayMusic(const std::shared_ptr<platform::AudioClip>& clip) { PlayMusic(clip, true); }

    void Update() override;

    // Buttons and toggles of the scene.
    void Pause();
    // Bound by name in Describe, like the other button handlers, so a new name must be changed
    // there too.
    void ShowHint();
    void Restart();
    void LoadLevel(int _levelId);
    void SetMusicActive(bool enabled);
    void SetSoundActive(bool enabled);

    // Finished with every piece home (a game lost to the timer is finished, not won).
    bool IsWon() const;
    // Pieces dropped into place by the player since the current puzzle was started.
    int Solved() const { return solved; }
    // Can be negative, which means unlimited, so do not test it with "greater than 0" to decide
    // whether a hint may be used.
    int RemainingHints() const { return remainingHints; }
    float RemainingTime() const { return remainingTime; }
    // The timer label's text for a number of seconds left.
    static std::string FormatTime(float seconds);

    static void Describe(platform::TypeBuilder<GameController>& t) {
        t.Field("gameCamera", &GameController::gameCamera)
            .Field("puzzle", &GameController::puzzle)
            .Field("background", &GameController::background)
            .Field("adjustBackground", &GameController::adjustBackground)
            .Field("backgroundTransparency", &GameController::backgroundTransparency)
            .Field("pauseUI", &GameController::pauseUI)
            .Field("winUI", &GameController::winUI)
            .Field("loseUI", &GameController::loseUI)
            .Field("hintCounterUI", &GameController::hintCounterUI)
            .Field("timerCounterUI", &GameController::timerCounterUI)
            .Field("musicToggleUI", &GameController::musicToggleUI)
            .Field("soundToggleUI", &GameController::soundToggleUI)
            .Field("musicPlayer", &GameController::musicPlayer)
            .Field("soundPlayer", &GameController::soundPlayer)
            .Field("musicMain", &GameController::musicMain)
            .Field("musicWin", &GameController::musicWin)
            .Field("musicLose", &GameController::musicLose)
            .Field("soundGrab", &GameController::soundGrab)
            .Field("soundDrop", &GameController::soundDrop)
            .Field("soundAssemble", &GameController::soundAssemble)
            .Field("timer", &GameController::timer)
            .Field("hintLimit", &GameController::hintLimit)
            .Field("invertRules", &GameController::invertRules)
            .Field("LevelIndicatior", &GameController::LevelIndicatior)
            .Method("Pause", &GameController::Pause)
            .Method("ShowHint", &GameController::ShowHint)
            .Method("Restart", &GameController::Restart)
            .Method("LoadLevel", &GameController::LoadLevel)
            .Method("SetMusicActive", &GameController::SetMusicActive)
            .Method("SetSoundActive", &GameController::SetSoundActive);
    }

private:
    // False while paused, that is, while the global time scale is 0.
    bool Running() const;
    // Found on the game camera by Init; it stays empty if the camera has no such component.
    platform::Handle<CameraController> cameraScript;
    // Game clock time at which the timer runs out, fixed by Init. It is a double like the clock it
    // is compared with.
    double timerTime = 0;
    // Seconds left as of the last timer step; without a time limit it keeps its starting value.
    float remainingTime = 0;
    int remainingHints = 0;
    platform::Color backgroundColor;
    int solved = 0;
};

} // namespace Velmoro::Engine::Contents::Activities::Jigsaw
