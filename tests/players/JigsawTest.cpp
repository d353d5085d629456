// The jigsaw: pieces cut from a picture (layout, masks, tiling, pictures the grid does not divide),
// the game in its shipped scene (scatter, drag, snap or stay, the level bar, the win, the timer,
// hints, the stored audio switches, pause and restart through the content's loader), the camera's
// limits, the puzzle chooser, the tutorial strip, and pictures of the scene at the phone and tablet
// sizes in both languages.
#include "PlayersTestSupport.h"

#include "tests/support/ScreenshotChecks.h"

#include "app/foundation/sounds/SFXMaster.h"
#include "app/foundation/text/LocalizationManager.h"
#include "app/players/activities/jigsaw/CameraController.h"
#include "app/players/activities/jigsaw/ChoosePuzzleFromList.h"
#include "app/players/activities/jigsaw/GameController.h"
#include "app/players/activities/jigsaw/JigsawFromSprite.h"
#include "app/players/activities/jigsaw/JigsawTypes.h"
#include "app/players/activities/jigsaw/Jigsaw_GameFinishedController.h"
#include "app/players/activities/jigsaw/PuzzleController.h"
#include "app/players/activities/jigsaw/PuzzleGenerator_Runtime.h"
#include "app/players/activities/jigsaw/SimpleDialog.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Scenes.h"
#include "platform/core/Settings.h"
#include "platform/input/Input.h"
#include "platform/render/ImageTools.h"
#include "platform/render/RenderSystem.h"
#include "platform/storage/Codecs.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/text/Localization.h"
#include "platform/ui/Label.h"
#include "tools/democontent/DemoJigsaw.h"

#include <cmath>
#include <cstring>
#include <filesystem>

using namespace platform;
using namespace playerstest;
namespace jig = Velmoro::Engine::Contents::Activities::Jigsaw;
using platform::storage::Preferences;

namespace {

// A tab 6 wide and 3 deep, pointing up: a 4-pixel base row under a 2-pixel neck and tip.
Image SmallTab() {
    Image tab = ImageTools::Filled(6, 3, Color(1, 1, 1, 0));
    // Image rows are stored from the top down while this shape is described from the bottom up, so
    // y is flipped: y = 0 goes to stored row 2. Only alpha is written; the colour stays white
    // throughout.
    auto opaque = [&](int x, int y) { tab.Pixel(x, tab.height - 1 - y)[3] = 255; };
    for (int x = 1; x <= 4; ++x) opaque(x, 0);
    for (int y = 1; y <= 2; ++y) opaque(2, y), opaque(3, y);
    return tab;
}

// A pixel counts as opaque from alpha 128 up. The whole column is counted, so the stored row order
// makes no difference here, unlike in OpaqueInRow, which has to flip its row.
int OpaqueInColumn(const Image& img, int x) {
    int n = 0;
    for (int r = 0; r < img.height; ++r) n += img.Pixel(x, r)[3] > 127;
    return n;
}
int OpaqueInRow(const Image& img, int y) { // texture row, from the bottom
    int n = 0;
    for (int x = 0; x < img.width; ++x) n += img.Pixel(x, img.height - 1 - y)[3] > 127;
    return n;
}

// Works from a tab small enough to count by hand. Counting opaque pixels at the two ends of a
// variant tells which way it points: 2 at the tip and 4 at the base.
TEST(JigsawMasks, TabVariantsPointOutwardAndBlanksAreTheirNeighboursTabsInverted) {
    const jig::TabVariants v = jig::TabVariants::From(SmallTab());
    // Turning the 6 by 3 tab on its side swaps its measures, so the side tabs are 3 wide and 6
    // high.
    ASSERT_EQ(v.leftTab.width, 3);
    ASSERT_EQ(v.leftTab.height, 6);
    // The left tab's tip (2 pixels) is its left column, its base (4 pixels) the right one.
    EXPECT_EQ(OpaqueInColumn(v.leftTab, 0), 2);
    EXPECT_EQ(OpaqueInColumn(v.leftTab, 2), 4);
    EXPECT_EQ(OpaqueInColumn(v.rightTab, 2), 2);
    EXPECT_EQ(OpaqueInColumn(v.rightTab, 0), 4);
    // Row 2 is the upper end of the top tab and row 0 the lower end of the bottom tab, so a count
    // of 2 at both places means that each tip faces away from its piece.
    EXPECT_EQ(OpaqueInRow(v.topTab, 2), 2);
    EXPECT_EQ(OpaqueInRow(v.bottomTab, 0), 2);
    // A blank is cut where the neighbour's tab comes in: the right tab of the cell on the left
    // fills exactly the left blank of this cell.
    for (size_t i = 3; i < v.leftBlank.rgba.size(); i += 4) EXPECT_EQ(v.leftBlank.rgba[i] + v.rightTab.rgba[i], 255);
    // The loop starts at byte 3 and steps by 4, so it compares alpha alone. A sum of 255 at the
    // same index means that where the upper cell's bottom tab is opaque, the lower cell's top
    // blank is clear, with no overlap and no gap.
    for (size_t i = 3; i < v.topBlank.rgba.size(); i += 4) EXPECT_EQ(v.topBlank.rgba[i] + v.bottomTab.rgba[i], 255);

    // A cell with a left tab: the mask grows by the tab's depth on the left, whose tip column
    // is opaque only at the tab's middle rows.
    jig::PixelOffset o;
    // The sides go in the order top, left, bottom, right, so this piece has a tab on the left and
    // a blank at the bottom. The 20 is the side of the piece's body in pixels, without tabs.
    const Image mask = jig::PuzzleElement::Mask(jig::kFlat, jig::kTab, jig::kBlank, jig::kFlat, 20, v, o);
    // The offset holds the room taken by tabs: x on the left, y at the top, width on the right,
    // height at the bottom. A blank cuts into the body and adds nothing, so the bottom stays 0.
    EXPECT_EQ(o, (jig::PixelOffset{3, 0, 0, 0}));
    // 3 pixels of tab and 20 of body make 23. The height stays 20, since neither the flat top nor
    // the bottom blank adds rows.
    ASSERT_EQ(mask.width, 23);
    ASSERT_EQ(mask.height, 20);
    EXPECT_EQ(OpaqueInColumn(mask, 0), 2);
    EXPECT_EQ(mask.Pixel(0, mask.height - 1 - (7 + 2))[3], 255); // (B - W) / 2 = 7 up, tip rows 2..3
    // Row 11 is just above the tip, which covers rows 9 and 10. Together with the check before it
    // this fixes the tab's height on the side, not merely its size.
    EXPECT_EQ(mask.Pixel(0, mask.height - 1 - (7 + 4))[3], 0);
    // The bottom blank takes the neighbour's tab base (four pixels) out of the bottom row.
    EXPECT_EQ(OpaqueInRow(mask, 0), 23 - 3 - 4);
}

// Runs the generator on its own, without a scene. Tests call Make for a configured generator, then
// CreatePuzzle with a fixed seed, and read the layout from Grid() and the built pieces from
// Puzzle().
class JigsawGenerator : public ::testing::Test {
protected:
    // Members are built before this body runs, so the runtime already exists when the types are
    // registered and when Make later creates objects.
    JigsawGenerator() { jig::RegisterTypes(TypeRegistry::Shared()); }
    // The picture is taken by value and moved into a texture. The returned pointer is borrowed:
    // the component belongs to the object created here. With the default of 200, pixels per unit
    // equals elementBaseSize, so a picture of 200 pixels to the cell gives pieces one world unit
    // wide.
    jig::PuzzleGenerator_Runtime* Make(int cols, int rows, Image picture, int ppu = 200) {
        Object* o = Object::Create("Game");
        auto* g = o->AddComponent<jig::PuzzleGenerator_Runtime>();
        g->image = std::make_shared<Texture>(std::move(picture));
        // The texture's name becomes part of the puzzle object's name, which the first grid test
        // checks as "Puzzle_Pic_5x4" and the like.
        g->image->name = "Pic";
        // The tab is made from a plain white block. The tests on this fixture look at sides,
        // sizes, offsets and copied pixels, and none depends on the tab's outline.
        g->subElement = std::make_shared<Texture>(ImageTools::Expanded(ImageTools::Filled(40, 25, Color::White()), 40,
                                                                       25, ImageTools::Alignment::BottomLeft));
        g->cols = cols;
        g->rows = rows;
        g->elementBaseSize = 200;
        g->pixelsPerUnit = ppu;
        return g;
    }
    Runtime rt{RuntimeOptions{true, false}};
};

// Walks the grid and compares each piece with the one to its left and the one above, so each inner
// joint is looked at once.
TEST_F(JigsawGenerator, NeighboursPairATabWithABlankAndTheGridsEdgesAreFlat) {
    for (const auto& [cols, rows] : {std::pair{2, 2}, std::pair{5, 4}}) {
        auto* g = Make(cols, rows, Image(cols * 50, rows * 40));
        ASSERT_TRUE(g->CreatePuzzle(7));
        const auto& grid = g->Grid();
        ASSERT_EQ(grid.size(), static_cast<size_t>(cols * rows));
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < cols; ++x) {
                // The grid is stored row by row with row 0 at the top of the picture: in a grid of
                // 5 columns, column 2 of row 1 is at index 1 * 5 + 2 = 7.
                const jig::PuzzleElement& e = grid[y * cols + x];
                EXPECT_EQ(e.top == jig::kFlat, y == 0);
                EXPECT_EQ(e.bottom == jig::kFlat, y == rows - 1);
                EXPECT_EQ(e.left == jig::kFlat, x == 0);
                EXPECT_EQ(e.right == jig::kFlat, x == cols - 1);
                // Column 0 has no left neighbour. Without this guard the index would point at the
                // last piece of the row above, or at -1 in row 0.
                if (x > 0) {
                    // A tab and a blank add up to 3. The sum is odd, so two equal sides facing
                    // each other, tab to tab or blank to blank, can't pass.
                    EXPECT_EQ(e.left + grid[y * cols + x - 1].right, 3);
                }
                if (y > 0) {
                    EXPECT_EQ(e.top + grid[(y - 1) * cols + x].bottom, 3);
                }
                const int flat = (e.top == 0) + (e.left == 0) + (e.bottom == 0) + (e.right == 0);
                // In a 2 by 2 grid each piece is a corner, so exactly two of its sides lie on the
                // picture's edge.
                if (cols == 2 && rows == 2) {
                    EXPECT_EQ(flat, 2);
                }
            }
        EXPECT_EQ(g->Puzzle()->object().name(), "Puzzle_Pic_" + std::to_string(cols) + "x" + std::to_string(rows));
    }
}

TEST_F(JigsawGenerator, CountsAndPixelsPerUnitAreClampedAndOneSeedGivesOneLayout) {
    // The first case goes past both ends: 1 column rises to 2, 40 rows drop to 35, and 5 pixels
    // per unit rise to 10. The second caps 2000 pixels per unit at 1024. The third has 35 columns,
    // right on the limit, and stays as it is.
    const struct {
        int cols, rows, ppu, wantCols, wantRows, wantPpu;
    } cases[] = {{1, 40, 5, 2, 35, 10}, {2, 2, 2000, 2, 2, 1024}, {35, 3, 100, 35, 3, 100}};
    for (const auto& c : cases) {
        // At the largest count, 35 cells across 7000 pixels are 200 pixels each, the same as
        // elementBaseSize.
        auto* g = Make(c.cols, c.rows, Image(7000, 7000), c.ppu);
        ASSERT_TRUE(g->CreatePuzzle(3));
        // The clamped numbers are written back into the generator's own fields, so after
        // CreatePuzzle those fields agree with the number of pieces built. Code that lays out or
        // names the puzzle can read them.
        EXPECT_EQ(g->cols, c.wantCols);
        EXPECT_EQ(g->rows, c.wantRows);
        EXPECT_EQ(g->pixelsPerUnit, c.wantPpu);
        EXPECT_EQ(g->Puzzle()->pieces.size(), static_cast<size_t>(c.wantCols * c.wantRows));
    }
    // Builds a fresh generator for each call and lists the four sides of its 30 pieces, 120
    // numbers in all. Equal lists for one seed therefore mean that the layout doesn't hang on what
    // was generated before.
    auto layout = [&](std::uint32_t seed) {
        auto* g = Make(6, 5, Image(600, 500));
        g->CreatePuzzle(seed);
        std::vector<int> sides;
        for (const auto& e : g->Grid()) sides.insert(sides.end(), {e.top, e.left, e.bottom, e.right});
        return sides;
    };
    EXPECT_EQ(layout(123), layout(123));
    EXPECT_NE(layout(123), layout(124));
}

// Compares three views of each piece: its layout in the grid, its renderer's bounds in the world,
// and its pixels in the shared texture.
TEST_F(JigsawGenerator, PiecesTileExactlyWhenPixelsPerUnitEqualsTheElementSize) {
    // 800 by 600 over 4 by 3 gives cells of 200 by 200 pixels. That matches elementBaseSize, so
    // the size ratio is 1 and no rounding gets in the way of the exact checks.
    auto* g = Make(4, 3, democontent::JigsawPicture(800, 600, 1));
    jig::PuzzleController* puzzle = g->CreatePuzzle(11);
    ASSERT_TRUE(puzzle);
    const Vector2 r = g->ElementSizeRatio();
    EXPECT_FLOAT_EQ(r.x, 1.0f);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) {
            SCOPED_TRACE(std::to_string(x) + "x" + std::to_string(y));
            // Pieces are found by name with the column first: "piece_3x0" is the right end of the
            // top row.
            const Object* piece = puzzle->object().Find("piece_" + std::to_string(x) + "x" + std::to_string(y));
            ASSERT_TRUE(piece);
            const jig::PuzzleElement& e = g->Grid()[y * 4 + x];
            const Vector3 at = piece->transform().position();
            const Rect b = piece->GetComponent<SpriteRenderer>()->bounds();
            // The piece's position is its body's top-left corner; its body is one grid step.
            EXPECT_NEAR(b.xMin() + e.pixelOffset.x * r.x / 200, at.x, 1e-4);
            EXPECT_NEAR(b.yMax() - e.pixelOffset.y * r.y / 200, at.y, 1e-4);
            // Taking the left and right tabs off the sprite's width leaves the body. Offsets are
            // in element pixels, so they are scaled by the ratio and divided by 200 pixels per
            // unit to get world units.
            EXPECT_NEAR(b.width - (e.pixelOffset.x + e.pixelOffset.width) * r.x / 200, r.x, 1e-4);
            // The grid is centred on the puzzle's origin with a shift of 0.01 of a cell. Column 0
            // starts at 0 - 2 + 0.01 = -1.99 and column 3 at 1.01.
            EXPECT_NEAR(at.x, r.x * (x - 2 + 0.01f), 1e-4);
            // World y grows upwards while rows count downwards, hence the minus sign. Row 0 has
            // its top at 1.51 and row 2 at -0.49.
            EXPECT_NEAR(at.y, -r.y * (y - 1.5f - 0.01f), 1e-4);
            // Its picture is drawn from the puzzle's shared texture, at its own place there.
            const auto& sprite = piece->GetComponent<SpriteRenderer>()->sprite;
            EXPECT_EQ(sprite->texture(), puzzle->pieces[0].renderer->sprite->texture());
            const Rect at_ = sprite->rect();
            // Equal sizes mean that the piece was copied into the shared texture without scaling,
            // which the pixel comparison below relies on.
            ASSERT_EQ(at_.width, e.texture->width());
            ASSERT_EQ(at_.height, e.texture->height());
            const Image& shared = sprite->texture()->image();
            const Image& own = e.texture->image();
            // Samples the bottom-left corner, the top-right corner and a point inside. The
            // sprite's rectangle counts y from the bottom and the stored rows count from the top,
            // so both sides flip y before all four colour bytes are compared.
            for (const auto& [px, py] :
                 {std::pair{0, 0}, std::pair{own.width - 1, own.height - 1}, std::pair{own.width / 2, own.height / 3}})
                EXPECT_EQ(0, std::memcmp(own.Pixel(px, own.height - 1 - py),
                                         shared.Pixel(static_cast<int>(at_.x) + px,
                                                      shared.height - 1 - (static_cast<int>(at_.y) + py)),
                                         4));
        }
}

// 1001 by 751 divides evenly neither by 2 columns nor by 3 rows, so cell borders fall between
// pixels. The test repeats the cutting arithmetic and then reads the piece's corner colours to
// learn where they came from in the picture.
TEST_F(JigsawGenerator, APictureTheGridDoesNotDivideIsCutFromItsOwnPixelsOnly) {
    // Every pixel names its place: red the column, green the row (from the bottom), blue 9.
    const int w = 1001, h = 751;
    Image picture(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = picture.Pixel(x, h - 1 - y);
            // A byte holds 0 to 255, so positions wrap: column 300 is stored as 44. The checks
            // below take their expected positions modulo 256 as well.
            p[0] = static_cast<std::uint8_t>(x % 256), p[1] = static_cast<std::uint8_t>(y % 256), p[2] = 9, p[3] = 255;
        }
    auto* g = Make(2, 3, picture);
    ASSERT_TRUE(g->CreatePuzzle(5));
    // The ratio turns element pixels into picture pixels: 1001 / (2 * 200) = 2.5025 across and 751
    // / (3 * 200), about 1.2517, down.
    const Vector2 r = g->ElementSizeRatio();
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 2; ++x) {
            SCOPED_TRACE(std::to_string(x) + "x" + std::to_string(y));
            const jig::PuzzleElement& e = g->Grid()[y * 2 + x];
            const jig::PixelOffset o = e.pixelOffset;
            const Image& piece = e.texture->image();
            // Sizes are rounded down. A piece with no tab on either side is 200 * 2.5025 = 500.5
            // wide, which gives 500 pixels.
            EXPECT_EQ(piece.width, static_cast<int>(std::floor((o.x + 200 + o.width) * r.x)));
            EXPECT_EQ(piece.height, static_cast<int>(std::floor((o.y + 200 + o.height) * r.y)));
            // A left tab moves the start of the cut to the left. Column 1 without one starts at
            // 200 * 2.5025 = 500.5, cut to 500.
            const int left = static_cast<int>((x * 200 - o.x) * r.x);
            // The cut is measured from the picture's bottom while rows count from the top, so y +
            // 1 whole rows come off the height, and then the bottom tab. For the top row without a
            // bottom tab that is 751 - 250.33, cut to 500.
            const int bottom = static_cast<int>(h - (y + 1) * 200 * r.y - o.height * r.y);
            EXPECT_GE(left, 0);
            EXPECT_GE(bottom, 0);
            // Together with the two lower bounds this keeps the whole region within the picture,
            // so rounding can't push a piece's cut past the right or top edge.
            EXPECT_LE(left + piece.width, w);
            EXPECT_LE(bottom + piece.height, h);
            // The corner pixels are the picture's own at the region's corners.
            EXPECT_EQ(piece.Pixel(0, piece.height - 1)[0], left % 256);
            EXPECT_EQ(piece.Pixel(0, piece.height - 1)[1], bottom % 256);
            // Stored row 0 is the piece's top, so this is the top-right corner, the last column
            // and row of the region. A shifted or stretched copy would show a different colour
            // here even if the first corner matched.
            EXPECT_EQ(piece.Pixel(piece.width - 1, 0)[0], (left + piece.width - 1) % 256);
            EXPECT_EQ(piece.Pixel(piece.width - 1, 0)[1], (bottom + piece.height - 1) % 256);
        }
    // The top-left piece starts at the picture's left edge and is (B + right tab) wide; its top
    // row is the picture's top row but for the one pixel that whole-number sizes may lose.
    const jig::PuzzleElement& first = g->Grid()[0];
    EXPECT_EQ(first.texture->width(), static_cast<int>(std::floor((200 + first.pixelOffset.width) * r.x)));
    EXPECT_EQ(first.texture->image().Pixel(0, 0)[0], 0);
    // The picture's top row, 750, is stored as 750 - 512 = 238. The row below it gives 237, which
    // is the lowest value accepted here.
    EXPECT_GE(first.texture->image().Pixel(0, 0)[1], (h - 2) % 256);
}

// A missing tab picture must end in a null result and a warning, so callers have to check what
// CreatePuzzle returns before using it.
TEST_F(JigsawGenerator, WithoutATabPictureTheFailureIsLoggedAndNoPuzzleComesBack) {
    auto* g = Make(2, 2, Image(100, 100));
    g->subElement.reset();
    // The capture is set up before the call, so that the warning raised inside CreatePuzzle is
    // caught.
    LogCapture log;
    EXPECT_EQ(g->CreatePuzzle(1), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "SOMETHING WENT WRONG! \nthere is no tab picture"));
}

// The puzzle is put together by hand because the generator raises a count of 1 to 2 and so can't
// make a single piece.
TEST_F(JigsawGenerator, AOnePiecePuzzleScattersToFinitePlaces) {
    Object* root = Object::Create("Puzzle_One");
    Object* piece = Object::Create("piece_0x0", root);
    piece->AddComponent<SpriteRenderer>()->sprite =
        Sprite::Create(std::make_shared<Texture>(ImageTools::Filled(100, 100, Color::White())), Rect(0, 0, 100, 100));
    auto* puzzle = root->AddComponent<jig::PuzzleController>();
    // Prepare comes first, as it readies the controller for the pieces under it; DecomposePuzzle
    // then sends them out.
    puzzle->Prepare();
    puzzle->DecomposePuzzle();
    // 120 steps of a sixtieth are two seconds, time for the scatter to move the piece before its
    // place is read.
    for (int i = 0; i < 120; ++i) rt.Step(1.0 / 60);
    const Vector3 at = piece->transform().position();
    // The check looks for NaN or infinity, which a spread worked out from a count or size of one
    // could produce.
    EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y)) << at.x << ", " << at.y;
    EXPECT_FALSE(puzzle->IsAssembled());
}

// ---- the game in its scene ----

class JigsawScene : public PlayersTest {
protected:
    // The types are registered before any test body calls Open, because the scene loaded there is
    // built from components of these types.
    JigsawScene() { jig::RegisterTypes(TypeRegistry::Shared()); }
    // The runtime goes before the localization is cleared, so labels that still belong to the
    // scene are gone by then. The game pointer is borrowed from that scene and is dropped first.
    ~JigsawScene() override {
        game = nullptr;
        scene.reset();
        text::Localization::Shared().Clear();
    }
    // Starts the shipped scene with a picture and runs one second of it. It may be called several
    // times in one test: the earlier runtimes are dropped first and the pointers are looked up
    // again, but the count of finished games carries on.
    void Open(int width, int height, const char* language, float timer = 0, int cols = 2, int rows = 3,
              int pictureWidth = 800, int pictureHeight = 1000) {
        rt.reset();
        scene.reset();
        // The screen size is set before the runtime is created, so that the new runtime starts
        // with it.
        Settings::Set("screenWidth", width);
        Settings::Set("screenHeight", height);
        scene = std::make_unique<Runtime>(RuntimeOptions{true, true});
        ASSERT_TRUE(LocalizationManager::LoadPhraseTable());
        text::Localization::Shared().SetCurrentLanguage(language);
        SceneManager::LoadAsync("Activity_Jigsaw");
        Frames(2);
        ASSERT_EQ(SceneManager::ActiveSceneName(), "Activity_Jigsaw");
        auto* start = FindObjectOfType<jig::JigsawFromSprite>();
        game = FindObjectOfType<jig::GameController>();
        generator = FindObjectOfType<jig::PuzzleGenerator_Runtime>();
        finish = FindObjectOfType<jig::Jigsaw_GameFinishedController>();
        ASSERT_TRUE(start && game && generator && finish);
        // The listener stays on for the rest of the scene, so a second report of the same win
        // would raise the count to 2.
        finish->OnGameFinished.AddListener([this] { ++finished; });
        game->timer = timer;
        // Timer, picture and grid size have to be in place before StartActivity, which builds the
        // puzzle from them. The puzzle pointer can be read only after that call.
        start->BackgroundTexture =
            std::make_shared<Texture>(democontent::JigsawPicture(pictureWidth, pictureHeight, 77));
        generator->cols = cols;
        generator->rows = rows;
        start->StartActivity();
        puzzle = game->puzzle.Get();
        ASSERT_TRUE(puzzle);
        // One second lets the scattered pieces land. It also counts as play time, so a timed game
        // is already a second down when Open returns.
        Frames(60);
    }
    void Frames(int n, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i) scene->Step(dt);
    }
    Vector2 Screen(Vector3 world) { return Camera::main()->WorldToScreenPoint(world).xy(); }
    Object& Piece(int id) { return *puzzle->pieces[id].transform; }
    // Takes a piece by its middle and lets go where its position is `offset` from its home.
    void DropAt(int id, Vector2 offset) {
        // The bounds are read before the drag, while the piece still lies where it was scattered.
        // A piece is held by the middle of its sprite, but its position is the top-left corner of
        // its body.
        const Rect b = puzzle->pieces[id].renderer->bounds();
        const Vector2 grab = b.center();
        const Vector3 home = puzzle->pieces[id].HomeInWorld();
        // This is the way from the piece's position to the point held. Adding it to the release
        // point makes the position, not the middle, end at home plus offset.
        const Vector2 centreOffset = b.center() - Piece(id).transform().position().xy();
        // The release is lowered by mobileDragOffsetY piece heights to cancel the lift a held
        // piece gets above the pointer. With an offset of (1.02, 0) the piece ends 1.02 units to
        // the right of its home.
        const Vector2 release{home.x + offset.x + centreOffset.x,
                              home.y + offset.y + centreOffset.y - puzzle->mobileDragOffsetY * puzzle->maxPieceSize.y};
        // The drag is spread over 4 steps and the 7 frames play it to its end. A glide home takes
        // longer, so callers that check the final place run more frames.
        Input::MouseDrag(Screen(grab), Screen(release), 4);
        Frames(7);
    }

    // The runtime owns the scene. The pointers below are borrowed from it, and they go stale when
    // Open runs again or the scene is reloaded.
    std::unique_ptr<Runtime> scene;
    jig::GameController* game = nullptr;
    jig::PuzzleGenerator_Runtime* generator = nullptr;
    jig::Jigsaw_GameFinishedController* finish = nullptr;
    jig::PuzzleController* puzzle = nullptr;
    int finished = 0;
};

TEST_F(JigsawScene, ThePiecesScatterInTwoColumnsBesideAFaintOutlineOfThePicture) {
    Open(1080, 1920, "English");
    ASSERT_EQ(puzzle->pieces.size(), 6u);
    // movedPieces holds the ids of pieces that are away from home. It shrinks as pieces are
    // placed, which is why tests take its front to get one that can still be moved.
    EXPECT_EQ(puzzle->movedPieces.size(), 6u);
    EXPECT_TRUE(puzzle->piecesInMovement.empty());
    for (int i = 0; i < 6; ++i) {
        // Pieces are split by id: even ones lie to the left of the picture and odd ones to the
        // right. Their centres must be clear of the puzzle's bounds.
        const Rect b = puzzle->pieces[i].renderer->bounds();
        if (i % 2 == 0) {
            EXPECT_LT(b.center().x, puzzle->puzzleBounds.xMin()) << i;
        } else {
            EXPECT_GT(b.center().x, puzzle->puzzleBounds.xMax()) << i;
        }
    }
    // The outline: a faint gray copy of every piece, slightly smaller, behind the movable ones,
    // hidden by the win.
    EXPECT_EQ(finish->disableGO.size(), 6u);
    for (const auto& outline : finish->disableGO) {
        const auto* r = outline->GetComponent<SpriteRenderer>();
        EXPECT_EQ(r->color, (Color{0.7f, 0.7f, 0.7f, 0.2f}));
        EXPECT_EQ(r->sortingOrder, -1);
        EXPECT_FLOAT_EQ(outline->transform().localScale().x, 0.99f);
    }
    // The picture shows faintly, exactly over the puzzle's rectangle.
    const Rect bg = game->background->bounds();
    EXPECT_NEAR(bg.xMin(), puzzle->puzzleDefaultBounds.xMin(), 1e-3);
    EXPECT_NEAR(bg.yMax(), puzzle->puzzleDefaultBounds.yMax(), 1e-3);
    EXPECT_NEAR(bg.width, puzzle->puzzleDefaultBounds.width, 1e-3);
    EXPECT_FLOAT_EQ(game->background->color.a, 0.15f);
    // A time scale of 1 means that the game starts running, not paused.
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(JigsawScene, APieceDroppedCloseGlidesHomeWithItsSoundAndOneDroppedFarStays) {
    Open(1080, 1920, "English");
    AudioSystem* audio = AudioSystem::Current();
    ASSERT_TRUE(audio && game->soundPlayer);
    // The two distances sit on either side of a snap limit of about one world unit. The far case
    // comes first, so the solved count is still 0 after it and becomes 1 after the near one.
    const struct {
        float distance;
        bool home;
    } cases[] = {{1.02f, false}, {0.9f, true}}; // the pointer's pixels blur 1.0 itself
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance);
        const int id = puzzle->movedPieces.front();
        // Both sources are silenced first, so the one-shots counted below come from this drop and
        // not from an earlier round.
        audio->StopVoicesOf(*game->soundPlayer);
        audio->StopVoicesOf(*SFXMaster::Instance()->source);
        DropAt(id, {c.distance, 0});
        EXPECT_EQ(audio->OneShotsOf(*SFXMaster::Instance()->source), c.home ? 1 : 0); // "SFX/PuzzleApplied"
        EXPECT_GE(audio->OneShotsOf(*game->soundPlayer), 1); // the assemble or drop sound of the release
        // 90 frames are a second and a half, enough for the glide to finish before positions are
        // compared.
        Frames(90);
        const Vector3 home = puzzle->pieces[id].HomeInWorld();
        const Vector3 at = Piece(id).transform().position();
        EXPECT_EQ(puzzle->IsAway(id), !c.home);
        if (c.home) {
            EXPECT_NEAR(at.x, home.x, 1e-5);
            EXPECT_NEAR(at.z, home.z + 0.1f, 1e-5); // pushed back behind the pieces still away
            EXPECT_EQ(puzzle->pieces[id].renderer->sharedMaterial(), puzzle->pieceMaterial_assembled);
            EXPECT_FLOAT_EQ(puzzle->pieceMaterial_assembled->color.a, 0.7f);
            EXPECT_FALSE(Piece(id).Child(0)->activeSelf()); // its shadow
        } else {
            // The tolerance is wider than for a piece at home: that one is set on an exact place,
            // while this one stays where the pointer's whole pixels put it.
            EXPECT_NEAR(at.x, home.x + c.distance, 2e-3); // where it was let go, back on the picture's plane
            EXPECT_NEAR(at.z, 0, 1e-5);
        }
        EXPECT_EQ(game->Solved(), c.home ? 1 : 0);
    }
    // A piece that is home cannot be taken again.
    const int placed = puzzle->GetPieceId(&Piece(0)) >= 0 && !puzzle->IsAway(0) ? 0 : -1;
    // Takes piece 0 if it is home, otherwise the first piece that is. Which one was placed depends
    // on the order in movedPieces.
    int home = placed;
    for (int i = 0; i < 6 && home < 0; ++i)
        if (!puzzle->IsAway(i)) home = i;
    ASSERT_GE(home, 0);
    const Vector3 before = Piece(home).transform().position();
    // Tries to drag the placed piece far off to world (9, 9). Its position must stay exactly the
    // same and the solved count must not change.
    Input::MouseDrag(Screen(puzzle->pieces[home].renderer->bounds().center()), Screen({9, 9, 0}), 4);
    Frames(8);
    EXPECT_EQ(Piece(home).transform().position(), before);
    EXPECT_EQ(game->Solved(), 1);
}

TEST_F(JigsawScene, FourPiecesOfSixFillTheBarToFourSixthsAndTheLastOneWins) {
    Open(1080, 1920, "English");
    auto* bar = game->LevelIndicatior.Get();
    ASSERT_TRUE(bar);
    for (int placed = 1; placed <= 6; ++placed) {
        // An offset of (0.3, -0.2) is about 0.36 units from home, well inside the snap distance,
        // so each drop places its piece and the next round finds another at the front.
        DropAt(puzzle->movedPieces.front(), {0.3f, -0.2f});
        // The bar's fill is animated. The longer wait after the fourth piece lets it settle at 4 /
        // 6, about 0.667, before it is read.
        Frames(placed == 4 ? 70 : 10);
        if (placed == 4) {
            EXPECT_NEAR(bar->FillRectTransform->rectTransform()->anchorMax.x, 4.0f / 6, 1e-4);
            EXPECT_FALSE(game->gameFinished);
            EXPECT_EQ(finished, 0);
        }
    }
    Frames(90);
    EXPECT_TRUE(game->gameFinished);
    EXPECT_TRUE(game->IsWon());
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(game->winUI->activeSelf());
    // The win hides the pieces and their outlines, so that the picture can be seen whole as it
    // fades in.
    for (auto& p : puzzle->pieces) EXPECT_FALSE(p.transform->activeSelf());
    for (auto& o : finish->disableGO) EXPECT_FALSE(o->activeSelf());
    EXPECT_NEAR(bar->FillRectTransform->rectTransform()->anchorMax.x, 1.0f, 1e-4);
    // The picture fades in to full.
    Frames(80);
    EXPECT_FLOAT_EQ(game->background->color.a, 1.0f);
    Frames(30);
    EXPECT_EQ(finished, 1); // once
}

TEST_F(JigsawScene, ATimedGameRunsFromItsLimitAndIsLostOnlyWhenItRunsOut) {
    Open(1080, 1920, "English", 65);
    auto* label = game->timerCounterUI.Get();
    ASSERT_TRUE(label);
    EXPECT_TRUE(label->object().activeSelf());
    EXPECT_FALSE(game->gameFinished);
    EXPECT_EQ(label->text(), "1:04"); // the scene has run a second
    // A single step of one second is enough, since the timer counts the length of the step and not
    // the number of frames.
    Frames(1, 1.0);
    EXPECT_EQ(label->text(), "1:03");
    // Pause is a toggle: the first call stops the clock and the second starts it again. The
    // hundred seconds stepped in between must leave the label alone.
    game->Pause(); // paused time does not count
    Frames(10, 10.0);
    game->Pause();
    Frames(1, 1.0);
    EXPECT_EQ(label->text(), "1:02");
    // 62 seconds are left here, so 61 more leave 1 and the game goes on. The two steps after that
    // take it below zero.
    Frames(61, 1.0);
    EXPECT_FALSE(game->gameFinished);
    Frames(2, 1.0);
    EXPECT_TRUE(game->gameFinished);
    EXPECT_TRUE(game->loseUI->activeSelf());
    EXPECT_FALSE(game->winUI->activeSelf());
    Frames(2);
    EXPECT_EQ(finished, 0); // a lost game is no completion
}

TEST_F(JigsawScene, WithoutATimerTheLabelIsHiddenAndTheGameIsNeverLost) {
    Open(1080, 1920, "English");
    EXPECT_FALSE(game->timerCounterUI->object().activeSelf());
    // 300 seconds pass. With a timer of 0 there is no limit, so running out of time can't end the
    // game.
    Frames(30, 10.0);
    EXPECT_FALSE(game->gameFinished);
}

TEST(JigsawTimerLabel, ShowsWholeMinutesAndTheSecondsLeftRoundedUp) {
    // The seconds are rounded up before they are split into minutes: 59.6 becomes 60 and shows as
    // "1:00", not "0:60". As 0.2 still shows "0:01", the label reaches "0:00" only when no time is
    // left, and negative time shows the same.
    const std::pair<float, const char*> cases[] = {{65, "1:05"},   {59.6f, "1:00"}, {119.5f, "2:00"}, {0.2f, "0:01"},
                                                   {600, "10:00"}, {0, "0:00"},     {-3, "0:00"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(jig::GameController::FormatTime(seconds), text) << seconds;
}

TEST_F(JigsawScene, HintsStartFromTheLimitAndEachGlidesOnePieceHome) {
    Open(1080, 1920, "English");
    ASSERT_EQ(game->hintLimit, 3);
    auto* label = game->hintCounterUI.Get();
    EXPECT_TRUE(label->object().activeSelf());
    EXPECT_EQ(label->text(), "3");
    // The fourth request comes when no hints are left. It must move no piece and must not take the
    // label below 0, hence the min with 3.
    for (int used = 1; used <= 4; ++used) {
        game->ShowHint();
        Frames(90);
        const int hinted = std::min(used, 3);
        EXPECT_EQ(puzzle->movedPieces.size(), static_cast<size_t>(6 - hinted)) << used;
        EXPECT_EQ(label->text(), std::to_string(3 - hinted));
    }
    game->hintLimit = -1; // unlimited: the count stays negative
}

TEST_F(JigsawScene, TheCameraIsSwitchedOffExactlyWhileAPieceIsHeld) {
    Open(1080, 1920, "English");
    auto* camera = FindObjectOfType<jig::CameraController>();
    ASSERT_TRUE(camera);
    EXPECT_TRUE(camera->enabled());
    const Vector2 grab = Screen(puzzle->pieces[puzzle->movedPieces.front()].renderer->bounds().center());
    // Only the press is queued, with no release, so the piece stays in hand while the checks run.
    Input::Queue(InputEvent(InputEvent::Kind::MouseDown, 0, grab));
    Frames(2);
    ASSERT_TRUE(puzzle->GetCurrentPiece());
    EXPECT_FALSE(camera->enabled());
    // The view is noted while the piece is held and compared after the release, since a camera
    // left on would take the same finger for a pan.
    const Vector3 view = Camera::main()->transform().position();
    Input::Queue(InputEvent(InputEvent::Kind::MouseUp, 0, grab));
    Frames(2);
    EXPECT_FALSE(puzzle->GetCurrentPiece());
    EXPECT_TRUE(camera->enabled());
    EXPECT_EQ(Camera::main()->transform().position(), view);
}

TEST_F(JigsawScene, TheStartingViewHoldsThePictureAndEveryScatteredPieceClearOfTheBars) {
    struct Case {
        int width, height, cols, rows, pictureWidth, pictureHeight;
    };
    // The cases cover a plain grid, a picture that the grid doesn't divide, and the largest grid,
    // 35 by 35, whose 1225 pieces need the most room.
    for (const Case c : {Case{1080, 1920, 2, 3, 800, 1000}, Case{1536, 2048, 2, 3, 801, 1001},
                         Case{1080, 1920, 35, 35, 2048, 2048}, Case{1536, 2048, 35, 35, 2048, 2048}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + ", " + std::to_string(c.cols) + "x" +
                     std::to_string(c.rows));
        Open(c.width, c.height, "English", 0, c.cols, c.rows, c.pictureWidth, c.pictureHeight);
        auto* camera = FindObjectOfType<jig::CameraController>();
        ASSERT_TRUE(camera);
        EXPECT_TRUE(puzzle->piecesInMovement.empty()); // every piece has landed
        // On screen, between the top bar and the level bar.
        const float top = static_cast<float>(c.height) * (1 - camera->fitTopMargin);
        // Screen y grows upwards here, so the level bar takes the lowest part of the height and
        // the top bar the highest.
        const float bottom = static_cast<float>(c.height) * camera->fitBottomMargin;
        // The view isn't turned, so the lower-left and upper-right corners are enough to show that
        // the whole rectangle is in view.
        auto inView = [&](Rect world) {
            const Vector2 a = Screen({world.xMin(), world.yMin(), 0}), b = Screen({world.xMax(), world.yMax(), 0});
            return a.x >= 0 && b.x <= static_cast<float>(c.width) && a.y >= bottom && b.y <= top;
        };
        EXPECT_TRUE(inView(puzzle->puzzleBounds));
        for (size_t i = 0; i < puzzle->pieces.size(); ++i)
            ASSERT_TRUE(inView(puzzle->pieces[i].renderer->bounds())) << "piece " << i;
        // The limits keep to that view: no further out, and the centre stays over the area.
        EXPECT_FLOAT_EQ(camera->InitialZoom(), Camera::main()->orthographicSize);
        // Zoom limits are differences from the starting size. An x of 0 forbids zooming out past
        // the start, and y may be 0 or negative, for zooming in.
        EXPECT_EQ(camera->zoomLimits.x, 0.0f);
        EXPECT_LE(camera->zoomLimits.y, 0.0f);
        const Rect area = puzzle->PlayArea();
        EXPECT_FLOAT_EQ(camera->panLimits.x, area.width / 2 + camera->fitPadding);
        EXPECT_FLOAT_EQ(camera->panLimits.y, area.height / 2 + camera->fitPadding);
    }
}

TEST(JigsawCameraFit, TheStartingViewFitsTheAreaTightlyBetweenTheBarsWithLimitsAroundIt) {
    struct Case {
        Rect area;
        float aspect, top, bottom, padding, closest;
    };
    // In the first case the width decides: (17.5 + 0.8) / 2 / 0.5625 gives a size of about 16.27.
    // In the second the tall area decides: 30.8 / (2 * 0.745) is about 20.67. The third has no
    // bars or padding and a closest size larger than the start. The fourth has very unequal bars.
    for (const Case c :
         {Case{Rect(-8.5f, -6, 17.5f, 11.5f), 1080.0f / 1920, 0.125f, 0.13f, 0.4f, 6},
          Case{Rect(-2, -1, 8, 30), 0.75f, 0.125f, 0.13f, 0.4f, 1.2f}, Case{Rect(10, 10, 4, 4), 1, 0, 0, 0, 50},
          Case{Rect(0, 0, 40, 1), 0.5f, 0.3f, 0.1f, 1, 0.5f}}) {
        SCOPED_TRACE(std::to_string(c.area.width) + "x" + std::to_string(c.area.height));
        const jig::CameraController::View v =
            jig::CameraController::FitView(c.area, c.aspect, c.top, c.bottom, c.padding, c.closest);
        // What the view shows across and within the band between the bars.
        const float left = v.centre.x - v.size * c.aspect, right = v.centre.x + v.size * c.aspect;
        // The view is 2 * size high, and each bar takes its share of that. What remains between
        // low and high is the band the area has to fit into.
        const float low = v.centre.y - v.size + 2 * v.size * c.bottom, high = v.centre.y + v.size - 2 * v.size * c.top;
        const float w = c.area.width + 2 * c.padding, h = c.area.height + 2 * c.padding;
        EXPECT_LE(left, c.area.xMin() - c.padding + 1e-4f);
        EXPECT_GE(right, c.area.xMax() + c.padding - 1e-4f);
        EXPECT_LE(low, c.area.yMin() - c.padding + 1e-4f);
        EXPECT_GE(high, c.area.yMax() + c.padding - 1e-4f);
        // Tight: one of the two sides touches, and the area is centred in the band.
        EXPECT_NEAR(std::min(right - left - w, high - low - h), 0.0f, 1e-3f);
        EXPECT_NEAR((left + right) / 2, c.area.center().x, 1e-4f);
        // The area is centred between the bars, not on the screen, so unequal bars shift the
        // camera. In the last case, with size 42, the centre lies 42 * (0.3 - 0.1) = 8.4 above the
        // area's middle.
        EXPECT_NEAR((low + high) / 2, c.area.center().y, 1e-3f);
        // Zoom: never out past the whole, in to the closest size asked (never past the start).
        EXPECT_EQ(v.zoomLimits.x, 0.0f);
        // In the first case the inward limit is 6 - 16.27 = -10.27. In the third the start, 2, is
        // already closer than the 50 asked for, so the limit is 0.
        EXPECT_NEAR(v.size + v.zoomLimits.y, std::min(v.size, c.closest), 1e-5f * v.size);
        EXPECT_FLOAT_EQ(v.panLimits.x, w / 2);
        EXPECT_FLOAT_EQ(v.panLimits.y, h / 2);
    }
}

TEST_F(JigsawScene, ProgressIsStoredAsThePlacedPiecesAndLoadedBackHome) {
    Open(1080, 1920, "English");
    const std::string key = puzzle->object().name();
    puzzle->SaveProgress(key);
    // The default "x" tells the two cases apart: an empty result means that an empty list was
    // stored, not that the key is missing.
    EXPECT_EQ(Preferences::GetString(key, "x"), "");
    // Both ids are read before the first ReturnPiece, because returning a piece changes
    // movedPieces and would shift the later index.
    const int a = puzzle->movedPieces[0], b = puzzle->movedPieces[3];
    puzzle->ReturnPiece(a);
    puzzle->ReturnPiece(b);
    Frames(90);
    puzzle->SaveProgress(key);
    const std::string text = Preferences::GetString(key);
    // Ids are stored in ascending order, whatever order they were placed in, each followed by a
    // bar. Pieces 4 and 1 would give "1|4|".
    EXPECT_EQ(text, std::to_string(std::min(a, b)) + "|" + std::to_string(std::max(a, b)) + "|");
    LogCapture log;
    puzzle->LoadProgress("Nothing_here");
    EXPECT_TRUE(log.Contains(LogLevel::Info, "No saved data found for: Nothing_here"));
    EXPECT_EQ(puzzle->movedPieces.size(), 4u);
    // The list holds the two pieces already home, one that is still away, a word and an index
    // beyond the six pieces. Just the one still away has to move.
    Preferences::SetString(key, text + std::to_string(puzzle->movedPieces[0]) + "|junk|99|");
    const int c = puzzle->movedPieces[0];
    puzzle->LoadProgress(key);
    Frames(90);
    EXPECT_FALSE(puzzle->IsAway(c));
    EXPECT_EQ(puzzle->movedPieces.size(), 3u); // the junk and the index past the end change nothing
}

TEST_F(JigsawScene, TheStoredAudioSwitchesStartTheGameAndTheTogglesStoreThem) {
    // The switch is stored before the scene opens, as the game reads it when it starts. Sound has
    // nothing stored and so starts switched on.
    Preferences::SetInt("MusicPlayer", 0);
    Open(1080, 1920, "English");
    EXPECT_FALSE(game->musicPlayer->enabled());
    EXPECT_FALSE(game->musicToggleUI->isOn());
    EXPECT_TRUE(game->soundPlayer->enabled());
    EXPECT_TRUE(game->soundToggleUI->isOn());
    // Flipping the toggle must do two things at once: switch the player and store the choice. The
    // default of -1 shows that a 0 was really written.
    game->soundToggleUI->SetIsOn(false);
    EXPECT_FALSE(game->soundPlayer->enabled());
    EXPECT_EQ(Preferences::GetInt("SoundPlayer", -1), 0);
    game->musicToggleUI->SetIsOn(true);
    EXPECT_TRUE(game->musicPlayer->enabled());
    EXPECT_TRUE(game->musicPlayer->isPlaying());
    EXPECT_EQ(Preferences::GetInt("MusicPlayer", -1), 1);
}

TEST_F(JigsawScene, PauseFreezesPlayAndTheBackKeyResumesIt) {
    Open(1080, 1920, "English");
    game->Pause();
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(game->pauseUI->activeSelf());
    const int id = puzzle->movedPieces.front();
    const Vector3 before = Piece(id).transform().position();
    // This drop would place the piece in a running game. Frames still step while paused, so it
    // shows that the input is ignored, not just that nothing ran.
    DropAt(id, {0, 0});
    EXPECT_EQ(Piece(id).transform().position(), before);
    Input::PressKey(KeyCode::Escape);
    Frames(3);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(game->pauseUI->activeSelf());
}

TEST_F(JigsawScene, RestartOpensTheContentAgainWithItsPictureAndAWholePuzzle) {
    ContentPtr content = MakeContent(95, Kind::Activity, "jigsaw");
    std::vector<std::uint8_t> png;
    std::string error;
    ASSERT_TRUE(storage::ImageCodec::EncodePng(democontent::JigsawPicture(600, 450, 3), png, error)) << error;
    // The manifest ties the picture and the data to entries of the archive. Its 3 rows and 2
    // columns give the six pieces expected after the restart.
    StoreArchive(*content, {{"manifest.json", R"({"Background": {"type": "texture", "entry": "bg.png"},
                                                  "Data": {"type": "json", "entry": "Data.json"}})"},
                            {"bg.png", std::string(png.begin(), png.end())},
                            {"Data.json", R"({"Rows": 3, "Columns": 2})"}});
    Open(1080, 1920, "English");
    // The content is set after Open, which started the first game from its own picture. Restart
    // then loads this content through the loader scene.
    Velmoro::Engine::LandingPageMaster::content = content;
    // One piece is placed first, so that the restart has progress to forget.
    DropAt(puzzle->movedPieces.front(), {0, 0});
    Frames(30);
    game->Pause();
    // Restart is called while the game is paused, so it must also bring the time scale back to 1;
    // otherwise the reopened game would stand still.
    game->Restart();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    // The name is copied now because the puzzle object goes away with the old scene, while its
    // stored progress is checked under this name later.
    const std::string name = puzzle->object().name();
    std::vector<std::string> loads;
    const int listener =
        SceneManager::SceneLoaded().AddListener([&](const std::string& name) { loads.push_back(name); });
    bool reopened = false;
    // Loading doesn't finish in a fixed number of frames, so the loop polls for up to 600 rounds
    // and rests a millisecond in each to give it real time. It ends once both scenes have loaded
    // in order and the new puzzle has its pieces and picture.
    for (int i = 0; i < 600 && !reopened; ++i) {
        Frames(1);
        auto* again = FindObjectOfType<jig::GameController>();
        reopened = loads == std::vector<std::string>{"ContentLoader", "Activity_Jigsaw"} && again && again->puzzle &&
                   again->puzzle->pieces.size() == 6 && FindObjectOfType<jig::JigsawFromSprite>()->BackgroundTexture;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(reopened);
    // The fixture's own pointers still refer to the old scene, so the new controller is looked up
    // instead of using game or puzzle.
    auto* again = FindObjectOfType<jig::GameController>();
    Frames(60);
    EXPECT_EQ(again->puzzle->movedPieces.size(), 6u);
    EXPECT_EQ(again->Solved(), 0);
    // The old progress is now an empty list, and the hint count is back at its full 3.
    EXPECT_EQ(Preferences::GetString(name, "x"), "");
    EXPECT_EQ(Preferences::GetInt(name + "_hints"), 3);
    // The listener holds a reference to the local list, so it has to be removed before the test
    // returns.
    SceneManager::SceneLoaded().RemoveListener(listener);
}

// ---- camera, chooser, tutorial ----

class JigsawCamera : public ::testing::Test {
protected:
    JigsawCamera() {
        Object* o = Object::Create("Main Camera");
        o->tag = "MainCamera";
        camera = o->AddComponent<Camera>();
        // The size is set before the first step, in which the controller starts and takes the
        // current size as the base for its zoom limits.
        camera->SetOrthographicSize(5);
        controller = o->AddComponent<jig::CameraController>();
        rt.Step(1.0 / 60);
    }
    // Both distances are from the centre to one finger, so the fingers are twice as far apart.
    // They move in opposite directions along a horizontal line, which leaves the middle of the
    // pinch where it is.
    void Pinch(float from, float to) {
        const Vector2 c{540, 960};
        Input::Queue(InputEvent(InputEvent::Kind::TouchDown, 0, {c.x - from, c.y}));
        Input::Queue(InputEvent(InputEvent::Kind::TouchDown, 1, {c.x + from, c.y}));
        for (int i = 1; i <= 4; ++i) {
            const float d = from + (to - from) * i / 4;
            // The last argument spreads the moves over successive frames, so the controller sees
            // the distance change in four steps. The release follows after them, and eight steps
            // play it all.
            Input::Queue(InputEvent(InputEvent::Kind::TouchMove, 0, {c.x - d, c.y}), 1 + i);
            Input::Queue(InputEvent(InputEvent::Kind::TouchMove, 1, {c.x + d, c.y}), 1 + i);
        }
        Input::Queue(InputEvent(InputEvent::Kind::TouchUp, 0, {c.x - to, c.y}), 6);
        Input::Queue(InputEvent(InputEvent::Kind::TouchUp, 1, {c.x + to, c.y}), 6);
        for (int i = 0; i < 8; ++i) rt.Step(1.0 / 60);
        rt.Step(0.5); // the end of a pinch lifts a finger: it must not pair with the next as a double tap
    }
    Runtime rt{RuntimeOptions{true, true}};
    Camera* camera = nullptr;
    jig::CameraController* controller = nullptr;
};

TEST_F(JigsawCamera, APinchZoomsWithinTheLimitsAroundTheStartingSize) {
    Pinch(400, 40); // closer: zooms out
    // From a start of 5 the default limits reach 3 either way. The pinch asks for more and is held
    // at 8, and the second one at 2.
    EXPECT_FLOAT_EQ(camera->orthographicSize, 8.0f);
    Pinch(40, 500); // apart: zooms in
    EXPECT_FLOAT_EQ(camera->orthographicSize, 2.0f);
}

TEST_F(JigsawCamera, ASmallStartingViewKeepsAPositiveSize) {
    camera->SetOrthographicSize(2);
    // Start is called again so that the limits are worked out from the new size of 2. Going 3 in
    // from there would give -1, so the size stops at 0.2 instead.
    controller->Start(); // a camera that starts at size 2
    Pinch(40, 500);
    EXPECT_GT(camera->orthographicSize, 0.0f);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 0.2f);
}

TEST_F(JigsawCamera, TwoQuickTapsToggleTheZoomAndCentreOnTheTapWithinThePanLimits) {
    controller->panLimits = {3, 3};
    // Two short frames play the tap, and the last step sets the time that passes before the next
    // one. That wait decides whether two taps count as a pair.
    auto tap = [&](Vector2 at, double wait) {
        Input::Tap(at);
        rt.Step(1.0 / 60);
        rt.Step(1.0 / 60);
        rt.Step(wait);
    };
    const Vector2 corner{1070, 1910}; // the view's top-right corner: about (2.8, 5) in the world
    tap(corner, 0.05);
    tap(corner, 0.05);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 2.0f);
    const Vector3 at = camera->transform().position();
    // At size 5 on a 1080 by 1920 screen half the view is 2.81 wide. The tap is 530 of 540 pixels
    // right of the middle, which gives about 2.76, inside the pan limit of 3.
    EXPECT_NEAR(at.x, 2.77f, 0.05f);
    EXPECT_FLOAT_EQ(at.y, 3.0f); // clamped to the pan limit
    tap(corner, 0.05);           // a third tap is a new first tap
    EXPECT_FLOAT_EQ(camera->orthographicSize, 2.0f);
    // This pairs with the third tap although it is elsewhere on the screen, and so toggles the
    // zoom back to the starting size.
    tap({540, 960}, 0.05);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 5.0f);
    tap({540, 960}, 0.5); // too slow for a double tap
    tap({540, 960}, 0.05);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 5.0f);
}

TEST_F(JigsawCamera, PanningNeverGoesBeyondItsLimitsAndStopsWhileSwitchedOff) {
    Input::Drag({900, 900}, {100, 100}, 20);
    for (int i = 0; i < 24; ++i) rt.Step(1.0 / 60);
    Input::Drag({900, 900}, {100, 100}, 20);
    for (int i = 0; i < 24; ++i) rt.Step(1.0 / 60);
    Vector3 at = camera->transform().position();
    EXPECT_GT(at.x, 0.5f); // the view follows the finger the other way
    EXPECT_LE(at.x, 10.0f);
    // Ten long drags ask for far more than the default limit of 10, so the view must stop exactly
    // at that limit on both axes.
    for (int k = 0; k < 10; ++k) {
        Input::Drag({1000, 1800}, {0, 0}, 10);
        for (int i = 0; i < 14; ++i) rt.Step(1.0 / 60);
    }
    at = camera->transform().position();
    EXPECT_FLOAT_EQ(at.x, 10.0f);
    EXPECT_FLOAT_EQ(at.y, 10.0f);
    controller->SetEnabled(false);
    // This drag goes the opposite way and would bring the view back from its limit, so an
    // unchanged position can't be put down to clamping.
    Input::Drag({0, 0}, {1000, 1800}, 10);
    for (int i = 0; i < 14; ++i) rt.Step(1.0 / 60);
    EXPECT_EQ(camera->transform().position(), at);
}

TEST(JigsawChooser, AnIndexOutsideTheListIsLoggedAndTheGameControllerGoesOnWithoutACopy) {
    jig::RegisterTypes(TypeRegistry::Shared());
    Runtime rt{RuntimeOptions{true, false}};
    Object* holder = Object::Create("Game");
    // The holder stays inactive while it is being set up, so its components start only once the
    // list and position are filled in.
    holder->SetActive(false);
    auto* game = holder->AddComponent<jig::GameController>();
    Object* ready = Object::Create("Ready");
    ready->AddComponent<jig::PuzzleController>();
    ready->SetActive(false);
    auto* chooser = holder->AddComponent<jig::ChoosePuzzleFromList>();
    chooser->puzzles.push_back({Handle<Object>(ready), {}});
    chooser->puzzlePosition = {1, 2, 0};
    // The bad index goes first, while the game has no puzzle yet. In the other order the copy from
    // index 0 would still be there when its absence is checked.
    for (const int index : {3, 0}) {
        LogCapture log;
        chooser->activePuzzle = index;
        // The chooser switches itself off once it has run, so it has to be switched on again for
        // each round.
        chooser->SetEnabled(true);
        holder->SetActive(true);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "There's no GameController assigned to ChoosePuzzle component"));
        EXPECT_EQ(
            log.Contains(LogLevel::Warning, "Saved puzzle number ifs out of Puzzles list in ChoosePuzzle component"),
            index == 3);
        EXPECT_TRUE(game->enabled());
        EXPECT_FALSE(chooser->enabled());
        if (index == 0) {
            ASSERT_TRUE(game->puzzle);
            // The game gets a copy placed at puzzlePosition. The listed puzzle serves as a
            // template and must not be handed over itself.
            EXPECT_NE(&game->puzzle->object(), ready);
            EXPECT_EQ(game->puzzle->object().transform().position(), (Vector3{1, 2, 0}));
        } else {
            EXPECT_FALSE(game->puzzle);
        }
        holder->SetActive(false);
        // The reference is emptied after each round, so that the second one also starts without a
        // controller and logs the same warning.
        chooser->gameController = {};
    }
}

TEST(JigsawTutorial, LineBreaksGoAtMultiplesOfTheLimitAndBreakMarksBecomeBreaks) {
    // With a limit of 4 a line is three characters and its break, and the last line keeps the
    // rest. In these cases the breaks number length / limit rounded down, less one: 16 letters
    // give three and 10 give one. Limits of 0 and 1 add none, but break marks are still replaced.
    // The Arabic case shows that letters are counted, not bytes.
    const struct {
        const char* text;
        int limit;
        const char* want;
    } cases[] = {{"abcdefghij", 4, "abc\ndefghij"}, {"abcdefghijklmnop", 4, "abc\ndef\nghi\njklmnop"},
                 {"abcdefgh", 4, "abc\ndefgh"},     {"ab<br>cd", 0, "ab\ncd"},
                 {"abcdef", 1, "abcdef"},           {"أبجدهوزحطي", 4, "أبج\nدهوزحطي"}};
    for (const auto& c : cases) EXPECT_EQ(jig::SimpleDialog::BreakLines(c.text, c.limit), c.want) << c.text;
}

TEST(JigsawTutorial, MessagesPageOnTapsOrDelaysAndTheLastHidesTheStrip) {
    jig::RegisterTypes(TypeRegistry::Shared());
    Runtime rt{RuntimeOptions{true, true}};
    Object* window = Object::Create("Window", nullptr, true);
    auto* text = Object::Create("Text", window, true)->AddComponent<ui::Label>();
    Object* panel = Object::Create("Panel", nullptr, true);
    Object* o = Object::Create("Tutorial");
    auto* dialog = o->AddComponent<jig::SimpleDialog>();
    dialog->messageWindow = Handle<Object>(window);
    dialog->messageText = Handle<ui::Label>(text);
    dialog->backgroundPanel = Handle<Object>(panel);
    dialog->lineLengthLimit = 3; // lines of four
    dialog->usePause = true;
    dialog->messages = {{"take a piece", 0, 0, false}, {"drop it", 0, 0, true}, {"done", 0, 0, false}};
    // The dialog opens its first message in this step, so the window, texts and options are filled
    // in before it.
    rt.Step(1.0 / 60);
    EXPECT_EQ(dialog->currentMessage, 0);
    // The 12 characters with lines of four give 12 / 4 - 1 = 2 breaks. Spaces are counted like
    // letters, so a break can fall inside a word or before a space.
    EXPECT_EQ(text->text(), "tak\ne a\n piece");
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    // With a delay of 0 the message waits for a tap. Taps have to work although the time scale is
    // 0 during the tutorial.
    Input::MouseClick({10, 10});
    rt.Step(1.0 / 60);
    rt.Step(1.0 / 60);
    EXPECT_EQ(text->text(), "drop it");
    dialog->GoToMessage(2);
    EXPECT_EQ(text->text(), "done");
    Input::MouseClick({10, 10});
    rt.Step(1.0 / 60);
    rt.Step(1.0 / 60);
    EXPECT_FALSE(window->activeSelf());
    EXPECT_FALSE(panel->activeSelf());
    // Hiding the strip must also end the pause it began; otherwise the game behind it would stay
    // frozen.
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);

    // Without a pause, a message with a delay moves on by itself.
    dialog->usePause = false;
    // The first message has a delay of 2 seconds. It is still there after 1.0 and has given way
    // after 2.1.
    dialog->messages = {{"one", 2, 0, false}, {"two", 0, 0, false}};
    dialog->GoToMessage(0);
    EXPECT_EQ(text->text(), "one");
    rt.Step(1.0);
    EXPECT_EQ(text->text(), "one");
    rt.Step(1.1);
    EXPECT_EQ(text->text(), "two");
    dialog->SkipDialog();
    EXPECT_FALSE(window->activeSelf());
}

TEST_F(JigsawScene, PicturesOfTheGameAtThePhoneAndTabletSizeInBothLanguages) {
    std::filesystem::create_directories("screenshots");
    platform::testing::ForEachDeviceAndLanguage(
        [&](const auto& device, const std::string& language, const std::string& name) {
            // The scene is opened afresh for each device and language, so a game won in one round
            // doesn't carry over to the next.
            Open(device.width, device.height, language.c_str());
            // One piece is placed, about 0.22 units from home and so within the snap distance, so
            // that the picture shows placed and scattered pieces together.
            DropAt(puzzle->movedPieces.front(), {0.2f, 0.1f});
            Frames(60);
            const std::string file = "screenshots/Activity_Jigsaw-" + name + ".png";
            ASSERT_TRUE(scene->GetSystem<RenderSystem>()->SaveScreenshot(file));
            auto* title = Object::FindByPath("/UI/TopBar/Title")->GetComponent<ui::Label>();
            platform::testing::CheckCaption(*title, language == "Arabic");
            EXPECT_GE(platform::testing::CheckTargets(140), 3);
            // The win card over the whole picture.
            while (!puzzle->movedPieces.empty()) {
                // The drop is exactly at home, so each pass takes one id out of movedPieces. The
                // loop depends on that to come to an end.
                DropAt(puzzle->movedPieces.front(), {0, 0});
                Frames(10);
            }
            // Two and a half seconds let the last piece land, the win card appear and the picture
            // fade in before the screenshot.
            Frames(150);
            ASSERT_TRUE(game->winUI->activeSelf());
            platform::testing::CheckCaption(*game->winUI->Find("Card/Title")->GetComponent<ui::Label>(),
                                            language == "Arabic");
            ASSERT_TRUE(
                scene->GetSystem<RenderSystem>()->SaveScreenshot("screenshots/Activity_Jigsaw-won-" + name + ".png"));
        });
}

} // namespace
