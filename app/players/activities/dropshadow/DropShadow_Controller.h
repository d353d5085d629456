#pragma once
// The shadow-matching game: level after level, a background, coloured frames, picture pieces and
// one drop zone showing the right picture's shadow. A right drop leads to the next level after a
// pause; after the last level the bar is full, the win effect shows and OnGameComplete fires.
#include "app/players/activities/DropShadow_LevelIndicatior.h"
#include "app/players/activities/dropshadow/DraggablePiece.h"
#include "app/players/activities/dropshadow/DropShadow_GameData.h"
#include "app/players/activities/dropshadow/DropZone.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/Types.h"
#include "platform/ui/Graphic.h"

#include <memory>
#include <vector>

namespace Velmoro::Engine::Contents::Activities::DropShadow {

class DropShadow_Controller : public platform::Component {
public:
    // Red, green and blue of the zone's tint: a picture's shape shows dark grey.
    static constexpr float kShadowTint = 0.41333333f;
    static constexpr float kStartDelay = 1.0f;
    static constexpr float kNextLevelDelay = 4.0f;
    static constexpr float kWinDelay = 1.0f;

    platform::Handle<platform::ui::Image> Background;
    std::vector<platform::Handle<platform::ui::Image>> Containers;
    std::vector<platform::Handle<platform::ui::Image>> ContainersBorders;
    platform::Handle<DropShadow::DropZone> DropZone;
    std::vector<platform::Handle<DraggablePiece>> Draggables;
    std::shared_ptr<DropShadow_GameData> GameData;
    platform::Handle<platform::Object> WinParticles;
    int currentLevelIndex = 0;
    platform::Handle<DropShadow_LevelIndicatior> LevelIndicatior;
    platform::Event<> OnGameComplete;

    void Awake() override;

    void SetGameData(std::shared_ptr<DropShadow_GameData> data);
    platform::Routine StartGame();
    // For the scene, on a right drop: the level change after a pause.
    void NextLevel();
    platform::Routine ChangeLevel(float wait);
    // Plays the current right answer's word from the audio source on this object.
    void PlayRightAnswerSound();

    // The level shown now (none before the first and after the last).
    const DropShadow_GameData_Level* CurrentLevel() const { return shownLevel_; }
    bool Finished() const { return finished_; }

    static void Describe(platform::TypeBuilder<DropShadow_Controller>& t) {
        t.Field("Background", &DropShadow_Controller::Background)
            .Field("Containers", &DropShadow_Controller::Containers)
            .Field("ContainersBorders", &DropShadow_Controller::ContainersBorders)
            .Field("DropZone", &DropShadow_Controller::DropZone)
            .Field("Draggables", &DropShadow_Controller::Draggables)
            .Field("WinParticles", &DropShadow_Controller::WinParticles)
            .Field("currentLevelIndex", &DropShadow_Controller::currentLevelIndex)
            .Field("LevelIndicatior", &DropShadow_Controller::LevelIndicatior)
            .Field("OnGameComplete", &DropShadow_Controller::OnGameComplete)
            .Method("NextLevel", &DropShadow_Controller::NextLevel)
            .Method("PlayRightAnswerSound", &DropShadow_Controller::PlayRightAnswerSound);
    }

private:
    void Clear();
    void SetUpLevel(DropShadow_GameData_Level& level);
    void Assign(DraggablePiece& piece, const DropShadow_GameData_Level_Object* object);
    const DropShadow_GameData_Level* shownLevel_ = nullptr;
    bool finished_ = false;
};

} // namespace Velmoro::Engine::Contents::Activities::DropShadow
