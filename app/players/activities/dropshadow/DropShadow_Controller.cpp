/*
 * Runs the game as routines: SetGameData keeps the levels and starts StartGame, which waits, tints
 * the zone and runs ChangeLevel; NextLevel runs ChangeLevel again. ChangeLevel either ends the
 * game or gives a level to SetUpLevel, which shuffles its pictures and deals them to the pieces
 * through Assign. currentLevelIndex is the level to set up next, not the one shown. shownLevel_
 * points into GameData, so it holds only while those levels stay in place.
 */
#include "app/players/activities/dropshadow/DropShadow_Controller.h"

#include "app/foundation/base/RandomUtils.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"

namespace Velmoro::Engine::Contents::Activities::DropShadow {

void DropShadow_Controller::Awake() { Clear(); }

void DropShadow_Controller::Clear() {
    if (DropZone) {
        DropZone.Get()->ShowShadowOf(nullptr);
        // Alpha 0 keeps the zone's image invisible until StartGame gives it the opaque tint.
        if (platform::ui::Image* image = DropZone.Get()->Image.Get()) image->color = platform::Color(0, 0, 0, 0);
    }
    for (auto& piece : Draggables)
        if (piece)
            if (platform::ui::Image* image = piece.Get()->PieceImage()) image->sprite = nullptr;
}

void DropShadow_Controller::SetGameData(std::shared_ptr<DropShadow_GameData> data) {
    GameData = std::move(data);
    StartRoutine(StartGame());
}

// The tint multiplies the silhouette's white, so 255 becomes about 105 (255 * 0.41333) in red,
// green and blue.
platform::Routine DropShadow_Controller::StartGame() {
    co_yield platform::WaitForSeconds{kStartDelay};
    if (DropZone)
        if (platform::ui::Image* image = DropZone.Get()->Image.Get())
            image->color = platform::Color(kShadowTint, kShadowTint, kShadowTint, 1);
    co_yield ChangeLevel(0);
}

void DropShadow_Controller::NextLevel() { StartRoutine(ChangeLevel(kNextLevelDelay)); }

platform::Routine DropShadow_Controller::ChangeLevel(float wait) {
    // No piece moves while the level changes, so a second right drop cannot start another change.
    for (auto& piece : Draggables)
        if (piece) piece.Get()->Disable();
    // Without data the count is 0, so the routine goes straight to the ending below.
    const int count = GameData ? static_cast<int>(GameData->Levels.size()) : 0;
    // A level without a right answer could never be passed: it is skipped, not played.
    while (currentLevelIndex < count && !GameData->Levels[static_cast<size_t>(currentLevelIndex)].HasRightAnswer()) {
        platform::Log::Warning("DropShadow_Controller skips level " + std::to_string(currentLevelIndex) +
                               ": none of its pictures is the right answer");
        ++currentLevelIndex;
    }
    // With three levels the index is 3 once the last is set up, so the next right drop lands here
    // and fills the bar with 3 of 3.
    if (currentLevelIndex >= count) {
        if (LevelIndicatior) LevelIndicatior.Get()->Increment(count, count);
        shownLevel_ = nullptr;
        co_yield platform::WaitForSeconds{kWinDelay};
        if (platform::Object* win = WinParticles.Get(); win && !win->activeSelf()) win->SetActive(true);
        finished_ = true;
        OnGameComplete.Invoke();
        co_return;
    }
    // The bar moves before the pause: a right drop on the first of three levels shows 1 of 3 at
    // once, and the second level appears four seconds later.
    if (LevelIndicatior) LevelIndicatior.Get()->Increment(currentLevelIndex, count);
    if (wait > 0) co_yield platform::WaitForSeconds{wait};
    SetUpLevel(GameData->Levels[static_cast<size_t>(currentLevelIndex)]);
    ++currentLevelIndex;
}

void DropShadow_Controller::SetUpLevel(DropShadow_GameData_Level& level) {
    shownLevel_ = &level;
    if (Background) Background.Get()->sprite = level.Background;
    for (auto& c : Containers)
        if (c) c.Get()->color = level.ContainerColor;
    for (auto& b : ContainersBorders)
        if (b) b.Get()->color = level.ContainerBorderColor;
    // Shuffles the stored level itself, so the order in GameData changes too.
    RandomUtils::Shuffle(level.Objects);
    for (size_t i = 0; i < Draggables.size(); ++i) {
        DraggablePiece* piece = Draggables[i].Get();
        if (!piece) continue;
        Assign(*piece, i < level.Objects.size() ? &level.Objects[i] : nullptr);
    }
}

void DropShadow_Controller::Assign(DraggablePiece& piece, const DropShadow_GameData_Level_Object* object) {
    piece.Enable();
    // A short level hides its spare pieces; the next level's pieces come back.
    piece.object().SetActive(object != nullptr);
    if (!object) return;
    if (object->isRightAnswer) {
        piece.DropZone = DropZone;
        if (DropZone) DropZone.Get()->ShowShadowOf(object->Image);
        if (auto* source = GetComponent<platform::AudioSource>()) source->clip = object->Sound;
    } else {
        // Without a drop zone OnDragComplete takes its failure branch wherever the piece lands;
        // this also clears the zone left from a level where the piece was right.
        piece.DropZone.Reset();
    }
    if (platform::ui::Image* image = piece.PieceImage()) image->sprite = object->Image;
    // A piece dropped right in the last level still sits on the zone, so it must go back to its
    // start.
    piece.ReturnOriginalPosition();
}

void DropShadow_Controller::PlayRightAnswerSound() {
    if (auto* source = GetComponent<platform::AudioSource>(); source && source->clip) source->Play();
}

} // namespace Velmoro::Engine::Contents::Activities::DropShadow
