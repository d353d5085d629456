#pragma once
// The shadow-matching game's controller: the levels of the archive's "Data" and the start of play.
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/Types.h"
#include "platform/storage/AssetLoaders.h"

#include <memory>

namespace Velmoro::Engine::Contents::Activities::DropShadow {

class DropShadow_Controller : public platform::Component {
public:
    std::shared_ptr<platform::storage::JsonAsset> GameData;
    bool Started = false;

    platform::Routine StartGame();
    void SetGameData(std::shared_ptr<platform::storage::JsonAsset> data) {
        GameData = std::move(data);
        StartRoutine(StartGame());
    }

    static void Describe(platform::TypeBuilder<DropShadow_Controller>&) {}
};

} // namespace Velmoro::Engine::Contents::Activities::DropShadow
