/*
 * Fixes the numeric value of each frame outcome and registers a text name for it, so the enum and
 * the name table have to change together.
 */
#pragma once
// What one frame of input did to the puzzle.
#include "platform/core/EnumNames.h"

namespace Velmoro::Engine::Contents::Activities::Jigsaw {

enum class PuzzleState {
    None = 0,
    DragPiece = 1,
    ReturnPiece = 2,
    DropPiece = 3,
    RotatePiece = 4,
    PuzzleAssembled = 5
};

} // namespace Velmoro::Engine::Contents::Activities::Jigsaw

// The macro stands outside the namespace, which is why every enumerator is fully qualified. A new
// enumerator needs its own pair here to have a name.
PLATFORM_ENUM_NAMES(Velmoro::Engine::Contents::Activities::Jigsaw::PuzzleState,
                    {"None", Velmoro::Engine::Contents::Activities::Jigsaw::PuzzleState::None},
                    {"DragPiece", Velmoro::Engine::Contents::Activities::Jigsaw::PuzzleState::DragPiece},
                    {"ReturnPiece", Velmoro::Engine::Contents::Activities::Jigsaw::PuzzleState::ReturnPiece},
                    {"DropPiece", Velmoro::Engine::Contents::Activities::Jigsaw::PuzzleState::DropPiece},
                    {"RotatePiece", Velmoro::Engine::Contents::Activities::Jigsaw::PuzzleState::RotatePiece},
                    {"PuzzleAssembled", Velmoro::Engine::Contents::Activities::Jigsaw::PuzzleState::PuzzleAssembled})
