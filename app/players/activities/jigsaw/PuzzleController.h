/*
 * Declares the component that runs the movable copy of a cut puzzle.
 * PuzzleGenerator_Runtime::CreatePuzzle attaches it to the root object whose children are the
 * pieces, then calls Prepare. Pieces are referred to by int id rather than by pointer, and
 * GetPieceId and GetCurrentPiece go between ids and objects. The lists of moved and gliding ids
 * are shared state: together they decide whether the puzzle counts as assembled.
 */
#pragma once
// The pieces of one puzzle object (its children) and what the pointer does to them each frame:
// scatter beside the picture, take a piece that is away from home, carry it, and on release either
// let it glide home (close enough) or leave it where it was dropped.
#include "app/players/activities/jigsaw/PuzzlePiece.h"
#include "app/players/activities/jigsaw/PuzzleState.h"
#include "platform/core/Math.h"
#include "platform/core/Types.h"
#include "platform/render/Material.h"

#include <memory>
#include <string>
#include <vector>

namespace Velmoro::Engine::Contents::Activities::Jigsaw {

class PuzzleController : public platform::Component {
public:
    bool decomposeToLeft = true, decomposeToRight = true;
    bool decomposeToTop = false, decomposeToBottom = false;
    platform::Vector2 decomposeDistance{5, 5};
    bool calculateDecomposeOffset = false;
    platform::Vector2 decomposeOffset{1, 1};
    bool randomizeRotation = false;
    float movementTime = 0.1f;
    float rotationSpeed = 10;
    float dragOffsetZ = 2;
    float dragTiltSpeed = 2;
    float mobileDragOffsetY = 0.5f;
    float allowedDistance = 0.5f;
    float allowedRotation = 10;
    float finalTransparency = 0.7f;
    bool invertedRules = true;

    // From here down is run-time state. Describe does not register it, unlike the tuning values
    // above.
    PuzzleState state = PuzzleState::None;
    platform::Rect puzzleBounds, puzzleDefaultBounds;
    // Both ids start at -1, which is no valid index into pieces, so check them before indexing.
    int topLeftPiece = -1, bottomRightPiece = -1;
    platform::Vector2 maxPieceSize;
    std::vector<PuzzlePiece> pieces;
    std::vector<int> movedPieces;
    // An id left behind in this list or in movedPieces keeps IsAssembled false. Both lists are
    // public, so code that edits them from outside can change that answer.
    std::vector<int> piecesInMovement;
    int currentPiece = -1;
    platform::Vector2 pieceCenterOffset;
    platform::Vector3 oldPointerPosition;
    std::shared_ptr<platform::Material> pieceMaterial_assembled;

    // The generator calls this once the child pieces exist, have their sprites and stand at their
    // grid positions under the already placed root.
    void Prepare();
    void CalculateBounds();
    PuzzleState ProcessPuzzle(platform::Vector3 _pointerPosition, bool _dragInput, bool _rotateInput);
    void DecomposePuzzle();
    void NonrandomPuzzle();
    // A piece still gliding home keeps this false even when movedPieces is empty. Both lists start
    // empty, so a controller that has no pieces yet also reports true.
    bool IsAssembled() const { return movedPieces.empty() && piecesInMovement.empty(); }
    bool IsPieceInPlace(int id, float _allowedDistance, float _allowedRotation) const;
    int GetPointedPieceId(platform::Vector3 _pointerPosition, bool _onlyMoved) const;
    platform::Vector2 GetPieceCenterOffset(int id) const;
    int GetPieceId(const platform::Object* piece) const;
    platform::Object* GetCurrentPiece() const;
    void MovePiece(int id, platform::Vector3 target, bool useLocalSpace, float time);
    void ReturnPiece(int id, float time);
    void ReturnPiece(int id) { ReturnPiece(id, movementTime); }
    // Passes currentPiece on unchecked, so ReturnPiece receives -1 if no piece has been taken yet.
    void ReturnCurrentPiece(float time) { ReturnPiece(currentPiece, time); }
    void ReturnAll(float time);
    void SetPiecesActive(bool active);
    void SaveProgress(const std::string& key) const;
    void LoadProgress(const std::string& key);
    bool IsAway(int id) const;
    // The picture's rectangle with every piece's rectangle where it lies or, while it glides,
    // where it is going: all the camera has to show.
    platform::Rect PlayArea() const;

    // Registers the tuning fields by name. A new tuning field needs its own entry here as well as
    // its declaration.
    static void Describe(platform::TypeBuilder<PuzzleController>& t) {
        t.Field("decomposeToLeft", &PuzzleController::decomposeToLeft)
            .Field("decomposeToRight", &PuzzleController::decomposeToRight)
            .Field("decomposeToTop", &PuzzleController::decomposeToTop)
            .Field("decomposeToBottom", &PuzzleController::decomposeToBottom)
            .Field("decomposeDistance", &PuzzleController::decomposeDistance)
            .Field("calculateDecomposeOffset", &PuzzleController::calculateDecomposeOffset)
            .Field("decomposeOffset", &PuzzleController::decomposeOffset)
            .Field("randomizeRotation", &PuzzleController::randomizeRotation)
            .Field("movementTime", &PuzzleController::movementTime)
            .Field("rotationSpeed", &PuzzleController::rotationSpeed)
            .Field("dragOffsetZ", &PuzzleController::dragOffsetZ)
            .Field("dragTiltSpeed", &PuzzleController::dragTiltSpeed)
            .Field("mobileDragOffsetY", &PuzzleController::mobileDragOffsetY)
            .Field("allowedDistance", &PuzzleController::allowedDistance)
            .Field("allowedRotation", &PuzzleController::allowedRotation)
            .Field("finalTransparency", &PuzzleController::finalTransparency)
            .Field("invertedRules", &PuzzleController::invertedRules);
    }

private:
    platform::Rect BoundsOf(int id) const;
    void MarkAway(int id, bool away);
};

} // namespace Velmoro::Engine::Contents::Activities::Jigsaw
