/*
 * Drives one game from set-up to win or loss. Init readies the camera, the audio players, the
 * puzzle, the saved sound choices and the screens; after that Update passes the pointer to the
 * puzzle each frame and answers the state it returns with sounds, progress and the win screen. The
 * time scale doubles as the pause flag, and gameFinished stops play after either outcome. Audio
 * goes through PlaySound and PlayMusic, which stay silent when the player is disabled, and that is
 * how the toggles take effect.
 */
#include "app/players/activities/jigsaw/GameController.h"

#include "app/foundation/startup/ScenesMaster.h"
#include "app/players/activities/jigsaw/CameraController.h"
#include "app/players/activities/jigsaw/PuzzleController.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scenes.h"
#include "platform/input/Input.h"
#include "platform/storage/PreferenceStore.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Velmoro::Engine::Contents::Activities::Jigsaw {

using platform::storage::Preferences;

namespace {

void Show(const platform::Handle<platform::Object>& o, bool on) {
    if (o) o->SetActive(on);
}

} // namespace

bool GameController::Running() const { return platform::Time::timeScale() > 0; }

// gameFinished alone is not enough, because ProcessTimer sets it on a loss as well; the assembled
// puzzle tells the two apart.
bool GameController::IsWon() const { return gameFinished && puzzle && puzzle->IsAssembled(); }

// Call this after the puzzle, the background and the indicator have been assigned. The order
// inside matters too: the players must exist before the saved choices are applied to them, and
// those choices must be applied before the main music is asked for.
void GameController::Init() {
    if (!gameCamera) gameCamera.Reset(platform::Camera::main());
    if (gameCamera) {
        gameCamera->orthographic = true;
        cameraScript.Reset(gameCamera->object().GetComponent<CameraController>());
    }
    // Adds an audio source only when none was assigned and at least one clip would use it, so a
    // scene without clips gets no player.
    auto makePlayer = [this](platform::Handle<platform::AudioSource>& player, bool wanted) {
        if (player || !wanted) return;
        auto* source = object().AddComponent<platform::AudioSource>();
        source->playOnAwake = false;
        player.Reset(source);
    };
    makePlayer(soundPlayer, soundGrab || soundDrop || soundAssemble);
    makePlayer(musicPlayer, musicMain || musicWin || musicLose);
    // The counters start full: the scene's time limit and hint allowance.
    remainingTime = timer;
    remainingHints = hintLimit;
    // The pieces are switched on and the picture is fitted only once a puzzle has started, since
    // the fitting reads the puzzle's bounds.
    if (StartPuzzle(puzzle.Get())) {
        puzzle->SetPiecesActive(true);
        PrepareBackground(background.Get());
    }
    // Without a saved choice the player keeps the state it has in the scene.
    if (Preferences::HasKey("MusicPlayer")) {
        const bool on = Preferences::GetInt("MusicPlayer") > 0;
        if (musicPlayer) musicPlayer->SetEnabled(on);
        if (musicToggleUI) musicToggleUI->SetIsOnWithoutNotify(on);
    }
    if (Preferences::HasKey("SoundPlayer")) {
        const bool on = Preferences::GetInt("SoundPlayer") > 0;
        if (soundPlayer) soundPlayer->SetEnabled(on);
        if (soundToggleUI) soundToggleUI->SetIsOnWithoutNotify(on);
    }
    // The toggles show the players as they now are, whether or not their panel has been shown.
    if (musicToggleUI && musicPlayer) musicToggleUI->SetIsOnWithoutNotify(musicPlayer->enabled());
    if (soundToggleUI && soundPlayer) soundToggleUI->SetIsOnWithoutNotify(soundPlayer->enabled());
    // Comes after the saved choice, because PlayMusic ignores a disabled player and would
    // otherwise start music the user had turned off.
    PlayMusic(musicMain, true);
    Show(winUI, false);
    Show(loseUI, false);
    Show(pauseUI, false);
    if (timerCounterUI) timerCounterUI->object().SetActive(timer > 0);
    // A limit of 0 (no hints) and a negative one (unlimited hints) both hide the counter.
    if (hintCounterUI) {
        hintCounterUI->object().SetActive(remainingHints > 0);
        hintCounterUI->SetText(std::to_string(remainingHints));
    }
    // The deadline is a fixed point on the game clock: with a 90 second timer started at 12.0 it
    // is 102.0.
    timerTime = platform::Time::timeAsDouble() + remainingTime;
    // The time scale is global, so a pause left over from before would keep Running false and the
    // puzzle would never be fed.
    platform::Time::SetTimeScale(1);
    // With no puzzle there is nothing to run, so the component switches itself off.
    if (!puzzle) SetEnabled(false);
}

// Starts p, or the PuzzleController on this same object when p is null. Returns false and changes
// nothing when neither exists. The previous puzzle's object is hidden, not destroyed.
bool GameController::StartPuzzle(PuzzleController* p) {
    if (!p) p = object().GetComponent<PuzzleController>();
    if (!p) {
        platform::Log::Warning("PuzzleController should be assigned to puzzle property of GameController - check " +
                               object().name());
        return false;
    }
    solved = 0;
    if (puzzle && puzzle.Get() != p) puzzle->object().SetActive(false);
    puzzle.Reset(p);
    p->object().SetActive(true);
    // Pieces that already exist are kept; only a puzzle with an empty list is built from its
    // children here.
    if (p->pieces.empty()) p->Prepare();
    if (invertRules) p->NonrandomPuzzle();
    else p->DecomposePuzzle();
    p->invertedRules = invertRules;
    gameFinished = false;
    return true;
}

// Null or already current arguments are ignored, so either half can be changed alone. The puzzle
// goes first because the picture is fitted to the current puzzle. The timer and the hints carry on
// from where they were.
void GameController::SwitchPuzzle(PuzzleController* p, platform::SpriteRenderer* bg) {
    if (p && p != puzzle.Get()) StartPuzzle(p);
    if (bg && bg != background.Get()) PrepareBackground(bg);
}

void GameController::PrepareBackground(platform::SpriteRenderer* bg) {
    background.Reset(bg);
    if (!bg) return;
    bg->object().SetActive(true);
    bg->SetEnabled(true);
    backgroundColor = bg->color;
    // Despite its name this is the alpha itself: 0.1 leaves the picture one tenth opaque, while 1
    // or more keeps the alpha it came with.
    if (backgroundTransparency < 1) bg->color.a = backgroundTransparency;
    AdjustBackground();
}

// Stretches the picture over the assembled puzzle. It is first made a child of the puzzle with a
// neutral local transform, so that its bounds can be measured at scale 1. Each axis is then scaled
// separately: a 6 by 2 picture over a 12 by 8 puzzle gets the scale 2 by 4, so its proportions can
// change.
void GameController::AdjustBackground() {
    if (!adjustBackground || !background || !puzzle) return;
    platform::Transform& t = background->object().transform();
    background->object().SetParent(&puzzle->object());
    t.SetLocalPosition({});
    t.SetLocalEulerAngles({});
    t.SetLocalScale(platform::Vector3::One());
    const platform::Rect target = puzzle->puzzleDefaultBounds;
    const platform::Rect now = background->bounds();
    // An empty picture would mean a division by zero, and an empty puzzle would shrink the picture
    // to nothing.
    if (now.width <= 0 || now.height <= 0 || target.width <= 0 || target.height <= 0) return;
    t.SetLocalScale({target.width / now.width, target.height / now.height, 1});
    // Measured again after scaling, because a sprite whose pivot is not at its centre also shifts
    // when it grows. Moving by the difference of the centres corrects this, and z is left alone.
    const platform::Rect scaled = background->bounds();
    const platform::Vector2 shift = target.center() - scaled.center();
    const platform::Vector3 at = t.position();
    t.SetPosition({at.x + shift.x, at.y + shift.y, at.z});
}

void GameController::ShowBackground() {
    if (!background) return;
    background->color.a = std::min(1.0f, background->color.a + platform::Time::deltaTime());
}

// The first touch takes precedence over the mouse. The result has z 0, because the puzzle compares
// pointer and pieces in x and y only.
platform::Vector3 GameController::GetPointerPosition(const platform::Camera& camera) const {
    const platform::Vector2 screen =
        platform::Input::touchCount() > 0 ? platform::Input::GetTouch(0).position : platform::Input::mousePosition();
    const platform::Vector3 world = camera.ScreenToWorldPoint({screen.x, screen.y, 0});
    return {world.x, world.y, 0};
}

// For example 59.2 becomes 60 and gives 1:00, 0.3 gives 0:01, and a negative value is held at 0
// and gives 0:00.
std::string GameController::FormatTime(float seconds) {
    // Whole seconds left, rounded up, so the label never shows 60 seconds nor 0:00 before the end.
    const int left = std::max(0, static_cast<int>(std::ceil(seconds)));
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d", left / 60, left % 60);
    return text;
}

void GameController::ProcessTimer() {
    // A timer of 0 or less means the game has no time limit.
    if (timer <= 0) return;
    const double now = platform::Time::timeAsDouble();
    if (now >= timerTime) {
        PlayMusic(musicLose, false);
        Show(loseUI, true);
        // Update stops calling this method once the flag is set, so the loss is presented a single
        // time.
        gameFinished = true;
        return;
    }
    // Worked out from the fixed deadline instead of subtracting frame times, so no rounding error
    // builds up.
    remainingTime = static_cast<float>(timerTime - now);
    if (timerCounterUI) timerCounterUI->SetText(FormatTime(remainingTime));
}

// The indicator gets the count and the total, for example 3 of 12, not a fraction. StartPuzzle
// sets the count back to 0.
void GameController::OnPieceReturn() {
    ++solved;
    if (LevelIndicatior && puzzle) LevelIndicatior->Increment(solved, static_cast<int>(puzzle->pieces.size()));
}

void GameController::PlaySound(const std::shared_ptr<platform::AudioClip>& clip) {
    if (clip && soundPlayer && soundPlayer->isActiveAndEnabled()) soundPlayer->PlayOneShot(clip);
}

// Replaces whatever the music player was playing. When the clip is missing or the player is
// disabled, the current clip and loop setting stay as they are.
void GameController::PlayMusic(const std::shared_ptr<platform::AudioClip>& clip, bool loop) {
    if (!clip || !musicPlayer || !musicPlayer->isActiveAndEnabled()) return;
    musicPlayer->clip = clip;
    musicPlayer->loop = loop;
    musicPlayer->Play();
}

void GameController::Update() {
    if (platform::Input::BackKeyUp()) Pause();
    if (puzzle && Running() && !gameFinished) {
        // The main camera stands in when no camera is assigned; with no camera at all the pointer
        // is taken to be at the origin.
        const platform::Camera* camera = gameCamera ? gameCamera.Get() : platform::Camera::main();
        const platform::Vector3 pointer = camera ? GetPointerPosition(*camera) : platform::Vector3{};
        const int touches = platform::Input::touchCount();
        // A first touch that has just ended or been cancelled already counts as released, so the
        // puzzle drops the piece in that same frame.
        const bool drag = platform::Input::GetMouseButton(0) ||
                          (touches > 0 && platform::Input::GetTouch(0).phase != platform::TouchPhase::Ended &&
                           platform::Input::GetTouch(0).phase != platform::TouchPhase::Canceled);
        const bool rotate = platform::Input::GetMouseButton(1) || touches == 2;
        // The state describes this one call. The last piece is first reported as ReturnPiece, and
        // PuzzleAssembled follows in a later frame, so the progress count is complete before the
        // win is shown.
        switch (puzzle->ProcessPuzzle(pointer, drag, rotate)) {
        case PuzzleState::DragPiece: PlaySound(soundGrab); break;
        case PuzzleState::ReturnPiece:
            PlaySound(soundAssemble);
            OnPieceReturn();
            break;
        case PuzzleState::DropPiece: PlaySound(soundDrop); break;
        case PuzzleState::PuzzleAssembled:
            // The pieces make way for the whole picture, which ShowBackground then fades in.
            // Without a picture they must stay visible, or nothing would be left to see.
            if (!invertRules && background) puzzle->SetPiecesActive(false);
            Show(winUI, true);
            PlayMusic(musicWin, false);
            gameFinished = true;
            break;
        default: break;
        }
        ProcessTimer();
    } else if (!(loseUI && loseUI->activeSelf()) && !invertRules) {
        // Reached after a win, for instance. A visible lose screen or inverted rules keep the
        // picture faint.
        ShowBackground();
    }
    // Switched off while a piece is held, so that the same drag does not also drive the camera
    // script.
    if (cameraScript) cameraScript->SetEnabled(!puzzle || puzzle->GetCurrentPiece() == nullptr);
}

// Works as a toggle: the same call, from the button or the back key, pauses a running game and
// resumes a paused one.
void GameController::Pause() {
    if (Running()) {
        platform::Time::SetTimeScale(0);
        Show(pauseUI, true);
    } else {
        platform::Time::SetTimeScale(1);
        Show(pauseUI, false);
    }
}

// Sends one randomly chosen piece home. A limit of 2 goes to 1 and then 0, after which calls do
// nothing; a negative limit is never reduced, so it means unlimited hints.
void GameController::ShowHint() {
    if (remainingHints == 0) return;
    if (puzzle) puzzle->ReturnPiece(-1);
    if (remainingHints >= 1) --remainingHints;
    if (hintCounterUI) hintCounterUI->SetText(std::to_string(remainingHints));
    PlaySound(soundAssemble);
}

void GameController::Restart() {
    solved = 0;
    platform::Time::SetTimeScale(1);
    if (puzzle) {
        // The saved values are keyed by the puzzle object's name: a puzzle called Farm uses Farm,
        // Farm_hints and Farm_timer. Renaming the object therefore changes its keys.
        const std::string name = puzzle->object().name();
        Preferences::SetString(name, "");
        Preferences::SetInt(name + "_hints", hintLimit);
        Preferences::SetFloat(name + "_timer", timer);
    }
    // The scene alone has no picture: the content's own loader opens it again with its archive.
    ScenesMaster::Instance()->LoadScene(ScenesMaster::VelmoroScenes::ContentLoader);
}

void GameController::LoadLevel(int _levelId) {
    // Undoes a pause first, since the time scale is global and would otherwise still be 0 in the
    // next scene.
    platform::Time::SetTimeScale(1);
    platform::SceneManager::LoadAsync(ScenesMaster::GetSceneName(_levelId));
}

// The player is enabled before PlayMusic is called, because that method ignores a disabled one.
// Turning music on therefore starts the main theme, while turning it off makes the last call do
// nothing.
void GameController::SetMusicActive(bool enabled) {
    if (musicPlayer) musicPlayer->SetEnabled(enabled);
    if (musicToggleUI) musicToggleUI->SetIsOnWithoutNotify(enabled);
    Preferences::SetInt("MusicPlayer", enabled ? 1 : 0);
    PlayMusic(musicMain, true);
}

// The toggle is set without notifying; a notification could call back into this method.
void GameController::SetSoundActive(bool enabled) {
    if (soundPlayer) soundPlayer->SetEnabled(enabled);
    if (soundToggleUI) soundToggleUI->SetIsOnWithoutNotify(enabled);
    Preferences::SetInt("SoundPlayer", enabled ? 1 : 0);
}

} // namespace Velmoro::Engine::Contents::Activities::Jigsaw
