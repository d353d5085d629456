/*
 * Builds the puzzle from child objects, scatters the pieces and handles grabbing, dragging and
 * dropping them. A piece is named by its index in pieces. Two lists of such indexes hold the
 * state: movedPieces has the pieces away from home, the only ones that can be grabbed, and
 * piecesInMovement those still gliding. MovePiece updates both, and ProcessPuzzle, called once per
 * frame, advances the glides before it looks at the pointer.
 */
#include "app/players/activities/jigsaw/PuzzleController.h"

#include "app/foundation/base/RandomUtils.h"
#include "app/foundation/sounds/SFXMaster.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/storage/PreferenceStore.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>

namespace Velmoro::Engine::Contents::Activities::Jigsaw {

namespace {

// The view-axis part of a rotation about z, as a rotation quaternion holds it.
float QuaternionZ(float degrees) { return std::sin(degrees * std::numbers::pi_v<float> / 360.0f); }

// Gives 0 to 999, so a scatter starts from one of a thousand seeds.
std::uint32_t CurrentMillisecond() {
    using namespace std::chrono;
    return static_cast<std::uint32_t>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count() %
                                      1000);
}

} // namespace

// A bad index or a piece without a renderer gives an empty rectangle, so callers need no check of
// their own.
platform::Rect PuzzleController::BoundsOf(int id) const {
    if (id < 0 || id >= static_cast<int>(pieces.size()) || !pieces[id].renderer) return {};
    return pieces[id].renderer->bounds();
}

// Rebuilds the piece list from the children, which must be lying in their assembled places, since
// sizes, corners and bounds are all measured from where they are now.
void PuzzleController::Prepare() {
    platform::Transform& t = object().transform();
    const platform::Vector3 rotation = t.localEulerAngles();
    // Bounds are axis-aligned, so a rotated puzzle would make its pieces look larger than they
    // are. The rotation is put back after measuring.
    t.SetLocalEulerAngles({});
    pieces.clear();
    std::shared_ptr<platform::Material> base;
    if (object().ChildCount() > 0)
        if (auto* r = object().Child(0)->GetComponent<platform::SpriteRenderer>()) base = r->sharedMaterial();
    // A copy, so that changing the alpha does not affect other users of the first child's
    // material. All pieces receive this same copy.
    pieceMaterial_assembled = base ? base->Copy() : platform::Material::Create("Sprites/Default");
    pieceMaterial_assembled->color.a = finalTransparency;
    maxPieceSize = {};
    topLeftPiece = bottomRightPiece = -1;
    for (platform::Object* child : object().Children()) {
        pieces.emplace_back(*child, pieceMaterial_assembled);
        const int i = static_cast<int>(pieces.size()) - 1;
        const platform::Rect b = BoundsOf(i);
        maxPieceSize.x = std::max(maxPieceSize.x, b.width);
        maxPieceSize.y = std::max(maxPieceSize.y, b.height);
        // The first piece starts out as both corners, so even a puzzle with one piece has valid
        // bounds.
        if (topLeftPiece < 0) {
            topLeftPiece = bottomRightPiece = i;
            continue;
        }
        // The top left piece is the leftmost one, with ties going to the higher; the bottom right
        // is the rightmost, with ties going to the lower. Edges within 0.01 count as equal: left
        // edges at -3.000 and -3.005 are one column, and the higher piece wins.
        const platform::Rect tl = BoundsOf(topLeftPiece), br = BoundsOf(bottomRightPiece);
        if (b.xMin() < tl.xMin() - 0.01f || (std::abs(b.xMin() - tl.xMin()) <= 0.01f && b.yMax() > tl.yMax() + 0.01f))
            topLeftPiece = i;
        if (b.xMax() > br.xMax() + 0.01f || (std::abs(b.xMax() - br.xMax()) <= 0.01f && b.yMin() < br.yMin() - 0.01f))
            bottomRightPiece = i;
    }
    t.SetLocalEulerAngles(rotation);
    if (calculateDecomposeOffset) decomposeOffset = maxPieceSize * 0.5f;
    // Both lists hold indexes into the old piece list, which mean nothing after the rebuild.
    movedPieces.clear();
    piecesInMovement.clear();
    CalculateBounds();
}

// Measures from the left and top edges of one corner piece to the right and bottom edges of the
// other. puzzleBounds keeps the puzzle's present rotation; puzzleDefaultBounds is taken with the
// local rotation at zero and is what the background is fitted to.
void PuzzleController::CalculateBounds() {
    if (topLeftPiece < 0) return;
    auto measure = [&] {
        const platform::Rect tl = BoundsOf(topLeftPiece), br = BoundsOf(bottomRightPiece);
        return platform::Rect(tl.xMin(), br.yMin(), br.xMax() - tl.xMin(), tl.yMax() - br.yMin());
    };
    puzzleBounds = measure();
    platform::Transform& t = object().transform();
    const platform::Vector3 rotation = t.localEulerAngles();
    t.SetLocalEulerAngles({});
    puzzleDefaultBounds = measure();
    t.SetLocalEulerAngles(rotation);
}

// The puzzle's bounds widened to take in every piece, with gliding pieces counted at their
// destination. A piece spanning x 0 to 2 with its position at 1 and its target at -9 is shifted by
// -10 and counted as -10 to -8.
platform::Rect PuzzleController::PlayArea() const {
    float x0 = puzzleBounds.xMin(), y0 = puzzleBounds.yMin(), x1 = puzzleBounds.xMax(), y1 = puzzleBounds.yMax();
    for (int id = 0; id < static_cast<int>(pieces.size()); ++id) {
        const PuzzlePiece& p = pieces[id];
        const platform::Rect b = BoundsOf(id);
        if (!p.transform || b.width <= 0 || b.height <= 0) continue;
        const platform::Transform& t = p.transform->transform();
        platform::Vector2 shift;
        if (std::find(piecesInMovement.begin(), piecesInMovement.end(), id) != piecesInMovement.end()) {
            const platform::Transform* parent = t.parent();
            // A target can be in local space, so it is converted to world space before it is
            // compared with the world position.
            const platform::Vector3 to =
                p.useLocalSpace && parent ? parent->TransformPoint(p.targetPosition) : p.targetPosition;
            shift = to.xy() - t.position().xy();
        }
        x0 = std::min(x0, b.xMin() + shift.x), x1 = std::max(x1, b.xMax() + shift.x);
        y0 = std::min(y0, b.yMin() + shift.y), y1 = std::max(y1, b.yMax() + shift.y);
    }
    return platform::Rect(x0, y0, x1 - x0, y1 - y0);
}

bool PuzzleController::IsAway(int id) const {
    return std::find(movedPieces.begin(), movedPieces.end(), id) != movedPieces.end();
}

// Keeps each index in the list at most once. A duplicate would survive the single erase, and the
// piece would still count as away after going home.
void PuzzleController::MarkAway(int id, bool away) {
    auto it = std::find(movedPieces.begin(), movedPieces.end(), id);
    if (away && it == movedPieces.end()) movedPieces.push_back(id);
    if (!away && it != movedPieces.end()) movedPieces.erase(it);
}

// Sends the pieces to two columns, even indexes to the left and odd ones to the right. It does
// nothing unless the puzzle is assembled.
void PuzzleController::DecomposePuzzle() {
    if (!IsAssembled()) return;
    platform::Random::Shared().InitState(CurrentMillisecond());
    // A piece's slot follows from its index, so shuffling the list is what mixes the pieces.
    RandomUtils::Shuffle(pieces);
    if (!decomposeToLeft && !decomposeToRight && !decomposeToTop && !decomposeToBottom) return;
    platform::Random& random = platform::Random::Shared();
    // Each pair of pieces shares a height, one on each side; a one-piece puzzle still has one row.
    const int rowsOfPairs = std::max(1, static_cast<int>(pieces.size()) / 2);
    for (int i = 0; i < static_cast<int>(pieces.size()); ++i) {
        float x;
        // With the left edge at -6, a largest width of 2 and an offset of 2, the left column
        // starts at -6 - 1 - 2 = -9. The random part only moves it further out.
        if (i % 2 == 0) {
            const float a = puzzleBounds.xMin() - maxPieceSize.x * 0.5f - decomposeOffset.x;
            x = random.Range(a, a - decomposeDistance.x);
        } else {
            const float b = puzzleBounds.xMax() - maxPieceSize.x * 0.25f + decomposeOffset.x;
            x = random.Range(b, b + decomposeDistance.x);
        }
        // Both pieces of a pair use the even index, so k runs 0, 0, 2, 2, 4, 4. With six pieces, a
        // top edge at 3 and a height of 2, the step is 3 / 3 + 0.2 = 1.2, and the rows lie at -1,
        // 1.4 and 3.8.
        const int k = i % 2 == 0 ? i : i - 1;
        const float y = (puzzleBounds.yMax() / rowsOfPairs + 0.2f) * k - maxPieceSize.y * 0.5f;
        MovePiece(i, {x, y, 0}, false, movementTime * 0.5f);
    }
}

void PuzzleController::NonrandomPuzzle() {
    if (IsAssembled() && !invertedRules) return;
    for (int i = 0; i < static_cast<int>(pieces.size()); ++i) MarkAway(i, true);
}

// Starts a glide and settles at once whether the piece counts as away, without waiting for it to
// arrive. A piece on its way home can therefore no longer be grabbed.
void PuzzleController::MovePiece(int id, platform::Vector3 target, bool useLocalSpace, float time) {
    if (id < 0 || id >= static_cast<int>(pieces.size())) return;
    PuzzlePiece& p = pieces[id];
    // Home is taken in the same space as the target, or the comparison would be meaningless. The
    // match must be exact; a target merely close to home counts as away.
    const platform::Vector3 home = useLocalSpace ? p.startPosition : p.HomeInWorld();
    MarkAway(id, !(target == home));
    p.StartMovement(target, useLocalSpace, time);
    // A piece that is already gliding gets its new target but no second entry, which would advance
    // it twice per frame.
    if (std::find(piecesInMovement.begin(), piecesInMovement.end(), id) == piecesInMovement.end())
        piecesInMovement.push_back(id);
}

// With the index -1 a random piece among those away is chosen. If none is away nothing happens,
// whatever index is given. The position glides, but the rotation is restored immediately.
void PuzzleController::ReturnPiece(int id, float time) {
    if (movedPieces.empty()) return;
    if (id == -1) id = movedPieces[platform::Random::Shared().Range(0, static_cast<int>(movedPieces.size()))];
    if (id < 0 || id >= static_cast<int>(pieces.size())) return;
    MovePiece(id, pieces[id].startPosition, true, time);
    if (pieces[id].transform) pieces[id].transform->transform().SetLocalEulerAngles(pieces[id].startRotation);
}

void PuzzleController::ReturnAll(float time) {
    for (int i = 0; i < static_cast<int>(pieces.size()); ++i) {
        MovePiece(i, pieces[i].startPosition, true, time);
        if (pieces[i].transform) pieces[i].transform->transform().SetLocalEulerAngles(pieces[i].startRotation);
    }
}

// The first piece stands for all: if it already has the wanted state, the others are not touched.
void PuzzleController::SetPiecesActive(bool active) {
    if (pieces.empty() || !pieces[0].transform || pieces[0].transform->activeSelf() == active) return;
    for (auto& p : pieces)
        if (p.transform) p.transform->SetActive(active);
}

// Tests the bounding rectangle, not the piece's outline. Where rectangles overlap the first in the
// list wins; with onlyMoved that is the piece that has been away the longest. Returns -1 if
// nothing is hit.
int PuzzleController::GetPointedPieceId(platform::Vector3 pointer, bool onlyMoved) const {
    if (onlyMoved) {
        for (int id : movedPieces)
            if (BoundsOf(id).Contains(pointer.xy())) return id;
        return -1;
    }
    for (int id = 0; id < static_cast<int>(pieces.size()); ++id)
        if (BoundsOf(id).Contains(pointer.xy())) return id;
    return -1;
}

// A piece's position is its pivot, which need not be its centre; this is the distance between the
// two.
platform::Vector2 PuzzleController::GetPieceCenterOffset(int id) const {
    if (id < 0 || id >= static_cast<int>(pieces.size()) || !pieces[id].transform) return {};
    return BoundsOf(id).center() - pieces[id].transform->transform().position().xy();
}

int PuzzleController::GetPieceId(const platform::Object* piece) const {
    for (int id = 0; id < static_cast<int>(pieces.size()); ++id)
        if (pieces[id].transform.Get() == piece) return id;
    return -1;
}

platform::Object* PuzzleController::GetCurrentPiece() const {
    return currentPiece >= 0 && currentPiece < static_cast<int>(pieces.size()) ? pieces[currentPiece].transform.Get()
                                                                               : nullptr;
}

bool PuzzleController::IsPieceInPlace(int id, float distance, float rotation) const {
    if (id < 0 || id >= static_cast<int>(pieces.size()) || !pieces[id].transform) return false;
    const PuzzlePiece& p = pieces[id];
    const platform::Transform& t = p.transform->transform();
    // Compares x and y only, because a held piece is lifted along z and would otherwise never be
    // near its home.
    if (platform::Vector2::Distance(t.position().xy(), p.HomeInWorld().xy()) >= distance) return false;
    // Half-angle sines avoid the jump between 0 and 360 degrees, but the result is roughly half
    // the real angle: a piece 20 degrees off gives about 9.9, and so does one at 340. A limit of
    // 10 therefore allows about 20 degrees.
    const float turned = std::abs(QuaternionZ(t.localEulerAngles().z) - QuaternionZ(p.startRotation.z)) * 57.29578f;
    return turned < rotation;
}

// One frame of play. Whichever piece is held stays in currentPiece between calls, so a grab, a
// drag and a drop are told apart by drag together with that index.
PuzzleState PuzzleController::ProcessPuzzle(platform::Vector3 pointer, bool drag, bool rotate) {
    state = IsAssembled() ? PuzzleState::PuzzleAssembled : PuzzleState::None;
    for (size_t i = 0; i < piecesInMovement.size();) {
        const int id = piecesInMovement[i];
        // The held piece is taken off the list before Move is tried, so a glide cannot pull it out
        // of the hand. After an erase the next entry has slid into position i, so i must not
        // advance.
        if (id == currentPiece || !pieces[id].Move()) piecesInMovement.erase(piecesInMovement.begin() + i);
        else ++i;
    }
    if (drag && currentPiece < 0) {
        const int id = GetPointedPieceId(pointer, true);
        // The search is repeated in each frame while the button is down, so a drag begun on empty
        // space picks up the first loose piece it crosses.
        if (id < 0) return state;
        currentPiece = id;
        // The hand wins over a glide still under way.
        piecesInMovement.erase(std::remove(piecesInMovement.begin(), piecesInMovement.end(), id),
                               piecesInMovement.end());
        pieceCenterOffset = GetPieceCenterOffset(id);
        oldPointerPosition = pointer;
        state = PuzzleState::DragPiece;
    }
    if (currentPiece < 0 || !pieces[currentPiece].transform) return state;
    PuzzlePiece& held = pieces[currentPiece];
    platform::Transform& t = held.transform->transform();
    if (drag) {
        // The piece's centre follows the pointer, raised by a share of the largest piece height.
        // With the pointer at (4, 1), a centre offset of (0.5, 0), a factor of 0.5 and a height of
        // 2, the position is (3.5, 2).
        t.SetPosition({pointer.x - pieceCenterOffset.x,
                       pointer.y + mobileDragOffsetY * maxPieceSize.y - pieceCenterOffset.y, -dragOffsetZ});
        platform::Vector3 euler = t.localEulerAngles();
        if (rotate && euler.z != held.startRotation.z) {
            // The speed is in tens of degrees per second, so 3 turns the piece by 30 degrees each
            // second.
            euler.z += rotationSpeed * 10 * platform::Time::deltaTime();
            t.SetLocalEulerAngles(euler);
            state = PuzzleState::RotatePiece;
        }
        if (dragTiltSpeed > 0) {
            // Held to at most 1, so that a very long frame reaches the target tilt without
            // overshooting it.
            const float factor = std::clamp(platform::Time::deltaTime(), 0.0f, 1.0f);
            euler = t.localEulerAngles();
            euler.x += ((oldPointerPosition.y - pointer.y) * dragTiltSpeed - euler.x) * factor;
            euler.y += ((oldPointerPosition.x - pointer.x) * dragTiltSpeed - euler.y) * factor;
            t.SetLocalEulerAngles(euler);
        }
        oldPointerPosition = pointer;
        return state;
    }
    if (invertedRules || IsPieceInPlace(currentPiece, allowedDistance, allowedRotation)) {
        if (SFXMaster* sfx = SFXMaster::Instance()) sfx->PuzzleAppliedSFX();
        // Under inverted rules the piece stays where it was dropped and just stops counting as
        // away; otherwise it glides the short way home.
        if (invertedRules) MarkAway(currentPiece, false);
        else ReturnPiece(currentPiece, movementTime);
        state = PuzzleState::ReturnPiece;
    } else {
        const platform::Vector3 euler = t.localEulerAngles();
        // Removes the tilt from dragging but keeps the player's turn about z. The next step takes
        // back the lift given while dragging. The piece stays away and can be grabbed again.
        t.SetLocalEulerAngles({0, 0, euler.z});
        const platform::Vector3 at = t.position();
        t.SetPosition({at.x, at.y, at.z + dragOffsetZ});
        state = PuzzleState::DropPiece;
    }
    // Must be cleared before the next call, because the loop at the top takes the held piece off
    // the movement list and would stop its glide home.
    currentPiece = -1;
    return state;
}

// Writes the index of every piece that is home, each followed by a bar: with 0, 3 and 7 home the
// text is 0|3|7|.
void PuzzleController::SaveProgress(const std::string& key) const {
    std::string text;
    for (int id = 0; id < static_cast<int>(pieces.size()); ++id)
        if (!IsAway(id)) text += std::to_string(id) + "|";
    platform::storage::Preferences::SetString(key, text);
}

void PuzzleController::LoadProgress(const std::string& key) {
    if (!platform::storage::Preferences::HasKey(key)) {
        platform::Log::Info("No saved data found for: " + key);
        return;
    }
    const std::string text = platform::storage::Preferences::GetString(key);
    size_t start = 0;
    // Each number ends at its bar, so text after the last bar is ignored.
    for (size_t bar = text.find('|'); bar != std::string::npos; start = bar + 1, bar = text.find('|', start)) {
        const std::string part = text.substr(start, bar - start);
        // Skips parts that are empty or not purely digits, which std::stoi could not read as an
        // index. ReturnPiece ignores numbers beyond the piece list.
        if (part.empty() || part.find_first_not_of("0123456789") != std::string::npos) continue;
        ReturnPiece(std::stoi(part), movementTime);
    }
}

} // namespace Velmoro::Engine::Contents::Activities::Jigsaw
