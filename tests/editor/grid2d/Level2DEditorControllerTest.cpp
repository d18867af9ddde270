// The 2D grid editor in the editor scene: pointer to cell, the three kinds of selection and
// the move actions, the edits it hands to the document controller (create, delete, insert,
// copy, cut, paste) and the selection markers.
#include <string>
#include <vector>

#include "../LevelEditorTestFixture.h"
#include "editor/grid2d/Level2DEditorController.h"
#include "editor/grid2d/Level2DEditorGUI.h"
#include "editor/input/LevelEditorInputManager.h"
#include "editor/input/ProfileManager.h"
#include "editor/panel/LevelEditorGUI.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/input/Input.h"
#include "engine/input/TextInput.h"
#include "engine/pool/ObjectPool.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "gameplay/level/Tile.h"

namespace tilehop {

namespace {

using Action = LevelEditorActionType;
using Grid = Level2DEditorController;

// Drives the 2D grid controller inside a started editor scene and checks the selection, its anchor
// (lastSelectedTileData), the tiles that reach the document controller and the markers drawn by
// the GUI. SetUp opens the editor and looks up the grid, its GUI and the input manager. The tests
// then call the grid directly, or script the pointer and keys through the runner, which needs
// frames to deliver them. Refused cells are collected in the invalid list through an event. Move
// actions and scripted clicks need Focus2D first, because the grid follows them while its view has
// the focus.
class Grid2DTest : public LevelEditorTest {
  protected:
    void SetUp() override {
        LevelEditorTest::SetUp();
        // These states are static and outlive a test, so they are reset before the scene opens;
        // otherwise a key held by the previous test would still be down here.
        engine::Input::Reset();
        engine::TextInput::Reset();
        ProfileManager::ResetInstance();
        editor = OpenEditor();
        ASSERT_NE(editor, nullptr);
        Frames(3);  // the grid listens two frames after it starts
        grid = Grid::Instance();
        gui = world.FindObjectOfType<Level2DEditorGUI>();
        input = LevelEditorInputManager::Instance();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests use these
        // pointers without checking them again.
        ASSERT_NE(grid, nullptr);
        ASSERT_NE(gui, nullptr);
        ASSERT_NE(input, nullptr);
        // Refused cells are kept in the order they were raised, so a test can compare the whole
        // list at once.
        grid->onInvalidSelection.Add([this](const Position& p) { invalid.push_back(p); });
    }
    void TearDown() override {
        ProfileManager::ResetInstance();
        engine::TextInput::Reset();
        LevelEditorTest::TearDown();
    }
    void Frames(int n) { run.RunFrames(n); }
    // The 2D view has the input focus and the click that gave it is done.
    void Focus2D() {
        input->ChangeSelectedInputModule(SelectedModule::Editor2D);
        // The second call is needed: the grid ignores an action that comes right after the focus
        // changed from another view, and asking for the same module again ends that state.
        input->ChangeSelectedInputModule(SelectedModule::Editor2D);
    }
    // Keeps the order of the grid's own list, so comparing the result checks the order of
    // selection as well as the cells.
    std::vector<Position> Selected() const {
        std::vector<Position> out;
        for (const TileDataPtr& t : grid->SelectedTiles()) out.push_back(t->position);
        return out;
    }
    // Both ends are included and the height runs fastest: Block(2, 4, 1, 3) gives (2, 1), (2, 2),
    // (2, 3), (3, 1) and so on, nine cells. This is the order in which a rectangle adds its cells,
    // so tests can compare the lists directly.
    static std::vector<Position> Block(int i0, int i1, int h0, int h1) {
        std::vector<Position> out;
        for (int i = i0; i <= i1; ++i)
            for (int h = h0; h <= h1; ++h) out.emplace_back(i, h, 0);
        return out;
    }
    // The screen point of the middle of a cell, as the pointer would be over it.
    engine::Vector2 ScreenOfCell(int index, int height) const {
        const engine::Transform* root = grid->LevelRoot();
        const engine::Camera* cam = grid->ViewCamera();
        // Height 1 lies at local y 0, so cell (4, 3) has its middle at local (4, 2, 0). The root's
        // transform then takes it to the world, wherever the level stands.
        const engine::Vector3 world =
            root->TransformPoint(engine::Vector3(static_cast<float>(index), static_cast<float>(height - 1), 0.0f));
        const engine::Vector3 s = cam->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // Goes straight to the document controller, past the grid's selection and ghost tile. One call
    // is one edit, so a single undo takes back the cells it made.
    void MakeTiles(std::vector<Position> cells, TileType type = TileType::Basic) {
        std::vector<TileDataPtr> tiles;
        for (const Position& p : cells) tiles.push_back(TileData::Make(p, type));
        editor->CreateTiles(tiles);
    }
    // The first cell replaces the old selection and the others are toggled onto it. The list must
    // therefore hold no duplicates, as a repeated cell would drop out again. The anchor ends on
    // the last cell.
    void SelectCells(const std::vector<Position>& cells) {
        bool first = true;
        for (const Position& p : cells) {
            grid->Select(p, first);
            first = false;
        }
    }

    // The runner is bound to the world of the base fixture, which is constructed before this
    // member.
    engine::HeadlessRunner run{world, kFrame};
    LevelEditorController* editor = nullptr;
    Grid* grid = nullptr;
    Level2DEditorGUI* gui = nullptr;
    LevelEditorInputManager* input = nullptr;
    std::vector<Position> invalid;
};

TEST(Grid2DCells, PointerPointsRoundHalfToEvenWithRowsOneCellDown) {
    struct Case {
        float x, y, w, h;
        int32_t index, height;
    };
    // The row's one is added before rounding, not after: y 0.5 becomes 1.5 and rounds to 2, while
    // rounding first would give 0 + 1 = 1. In the same way y 1.5 becomes 2.5 and rounds to the
    // even 2. Points are divided by the cell size first, so x 5 in cells of 2 is 2.5 and gives
    // index 2. Values beyond the integer range stop at its ends.
    const Case cases[] = {
        {2.5f, 0.4f, 1, 1, 2, 1},  {3.5f, -0.6f, 1, 1, 4, 0},   {-2.5f, -1.6f, 1, 1, -2, -1},
        {0.49f, 0.5f, 1, 1, 0, 2}, {1.5f, 1.5f, 1, 1, 2, 2},    {5.0f, 1.0f, 2, 2, 2, 2},
        {3.0f, -1.0f, 2, 2, 2, 0}, {-0.4f, -0.51f, 1, 1, 0, 0}, {1e12f, -1e12f, 1, 1, INT32_MAX, INT32_MIN},
    };
    for (const Case& c : cases) {
        // The layer, 3 here, is passed through unchanged.
        const Position p = Grid::CellForPoint(engine::Vector3(c.x, c.y, 0), c.w, c.h, 3);
        EXPECT_EQ(p, Position(c.index, c.height, 3)) << c.x << ", " << c.y << " in cells " << c.w << " x " << c.h;
    }
}

TEST_F(Grid2DTest, StartsOnCellOneOfTheActualLayerWithAnEmptyGhostAndOneMarker) {
    EXPECT_TRUE(log.Contains("2D editor subscription"));
    EXPECT_EQ(Selected(), std::vector<Position>{Position(0, 1, 0)});
    EXPECT_EQ(grid->lastSelectedTileData(), Position(0, 1, 0));
    EXPECT_EQ(grid->GhostTileType().type, TileType::Empty);
    ASSERT_EQ(gui->CurrentlyActive().size(), 1u);
    const engine::GameObject* marker = gui->CurrentlyActive()[0].activeObject.Get();
    ASSERT_NE(marker, nullptr);
    // Markers are children of the level root, so their local position is the cell itself: (0, 1)
    // gives (0, 0, 0).
    EXPECT_EQ(marker->transform()->Parent(), grid->LevelRoot());
    EXPECT_EQ(marker->transform()->LocalPosition(), engine::Vector3(0, 0, 0));

    // The pointer over a cell of the window's 2D view selects that cell.
    Focus2D();
    // The script goes by absolute frame number, so the pointer is set for the next frame and one
    // frame is run to deliver it.
    const int64_t next = engine::Time::FrameCount() + 1;
    run.Script().PointerAtFrame(next, ScreenOfCell(4, 3));
    Frames(1);
    EXPECT_EQ(grid->GetPointerPosition(), Position(4, 3, 0));

    // A loaded level starts over on (0, 1).
    SelectCells({Position(5, 5, 0), Position(6, 5, 0)});
    editor->CreateLevel(std::nullopt);
    Frames(2);
    EXPECT_EQ(Selected(), std::vector<Position>{Position(0, 1, 0)});
}

TEST_F(Grid2DTest, NegativeCellsOnlyRaiseTheWarning) {
    grid->Select(Position(3, 2, 0), true);
    // This asks to replace the selection, yet (3, 2) stays selected: a cell is checked before the
    // old list is cleared. The next call covers a negative height on the toggling path.
    grid->Select(Position(-1, 1, 0), true);
    grid->Select(Position(2, -1, 0), false);
    EXPECT_EQ(Selected(), std::vector<Position>{Position(3, 2, 0)});
    EXPECT_EQ(grid->lastSelectedTileData(), Position(3, 2, 0));
    EXPECT_EQ(invalid, (std::vector<Position>{Position(-1, 1, 0), Position(2, -1, 0)}));
    // The main GUI shows it in red on the control panel's warning line.
    const LevelEditorGUI* panel = LevelEditorGUI::Instance();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->warningText.Get(), nullptr);
    EXPECT_EQ(panel->warningText->text,
              std::string("<color=#ff0000>") + Level2DEditorGUI::kInvalidSelectionWarning + "</color>");
}

TEST_F(Grid2DTest, FreeSelectionTogglesAndTheAnchorFollowsTheLastClick) {
    grid->Select(Position(1, 1, 0), true);
    grid->Select(Position(2, 1, 0), false);
    grid->Select(Position(3, 2, 0), false);
    EXPECT_EQ(Selected(), (std::vector<Position>{Position(1, 1, 0), Position(2, 1, 0), Position(3, 2, 0)}));
    // The second click takes (2, 1) out, but the anchor still moves there. The anchor can thus be
    // a cell that is not selected.
    grid->Select(Position(2, 1, 0), false);
    EXPECT_EQ(Selected(), (std::vector<Position>{Position(1, 1, 0), Position(3, 2, 0)}));
    EXPECT_EQ(grid->lastSelectedTileData(), Position(2, 1, 0));
    EXPECT_EQ(grid->GetSelectedTilesMinPosition(), Position(1, 1, 0));
    EXPECT_EQ(grid->GetSelectedTilesMaxPosition(), Position(3, 2, 0));
    grid->Select(Position(7, 4, 0), true);
    EXPECT_EQ(Selected(), std::vector<Position>{Position(7, 4, 0)});
    grid->ClearSelectedTileList();
    // An empty selection reports (0, 0, 0) for both corners, so these values alone do not tell it
    // from a selection of cell (0, 0).
    EXPECT_EQ(grid->GetSelectedTilesMinPosition(), Position(0, 0, 0));
    EXPECT_EQ(grid->GetSelectedTilesMaxPosition(), Position(0, 0, 0));
}

TEST_F(Grid2DTest, RectangleIsARubberBandFromTheAnchorThatKeepsEarlierCells) {
    grid->Select(Position(8, 5, 0), true);  // selected before the rectangle
    // Adds to the selection and moves the anchor to (2, 1), the fixed corner of the rectangles
    // that follow.
    grid->Select(Position(2, 1, 0), false);
    grid->QuadraticSelect(Position(4, 3, 0));
    std::vector<Position> expected{Position(8, 5, 0)};
    for (const Position& p : Block(2, 4, 1, 3)) expected.push_back(p);
    EXPECT_EQ(Selected(), expected);
    // The rectangle covers 3 x 3 = 9 cells, but the anchor was selected before it. The list holds
    // just the eight cells the rectangle added, which are the ones the next rectangle takes back.
    EXPECT_EQ(grid->QuadraticLastSelectedPositions().size(), 8u);
    EXPECT_EQ(grid->lastSelectedTileData(), Position(2, 1, 0));

    // Same anchor, smaller rectangle: the eight cells are dropped and (3, 1) is added again. The
    // anchor and (8, 5) stay, as the rectangle did not add them.
    grid->QuadraticSelect(Position(3, 1, 0));
    EXPECT_EQ(Selected(), (std::vector<Position>{Position(8, 5, 0), Position(2, 1, 0), Position(3, 1, 0)}));

    // A rectangle reaching below the grid selects its valid cells and warns for the others.
    grid->Select(Position(0, 1, 0), true);
    // Spans indices 0 to 1 and heights -1 to 1. Column 0 warns for -1, adds (0, 0) and finds (0,
    // 1) already selected; column 1 warns for -1 and adds (1, 0) and (1, 1). Height 0 is a valid
    // cell.
    grid->QuadraticSelect(Position(1, -1, 0));
    EXPECT_EQ(Selected(),
              (std::vector<Position>{Position(0, 1, 0), Position(0, 0, 0), Position(1, 0, 0), Position(1, 1, 0)}));
    EXPECT_EQ(invalid, (std::vector<Position>{Position(0, -1, 0), Position(1, -1, 0)}));
}

TEST_F(Grid2DTest, MoveActionsSelectTheNeighbourOnlyWhileThe2DViewHasTheFocus) {
    struct Case {
        Action action;
        Position target;
    };
    const Case cases[] = {
        {Action::LastSelectionMoveUp, {3, 3, 0}},
        {Action::LastSelectionMoveDown, {3, 1, 0}},
        {Action::LastSelectionMoveLeft, {2, 2, 0}},
        {Action::LastSelectionMoveRight, {4, 2, 0}},
    };
    Focus2D();
    for (const Case& c : cases) {
        grid->Select(Position(3, 2, 0), true);
        // The second cell shows that a move replaces the whole selection. The next two calls
        // toggle (3, 2) off and on again, which brings the anchor back to it.
        grid->Select(Position(9, 9, 0), false);
        grid->Select(Position(3, 2, 0), false);
        grid->Select(Position(3, 2, 0), false);  // anchor (3, 2), two cells selected
        // The action is handed over directly, so no key binding or frame takes part.
        grid->OnEditorActionActivated(c.action);
        EXPECT_EQ(Selected(), std::vector<Position>{c.target}) << ToName(c.action);
        EXPECT_EQ(grid->lastSelectedTileData(), c.target) << ToName(c.action);
    }
    // Other actions without a modifier held change nothing.
    grid->OnEditorActionActivated(Action::CopySelectedTile);
    EXPECT_EQ(Selected(), std::vector<Position>{Position(4, 2, 0)});

    // From (0, 1) the step left only warns.
    grid->Select(Position(0, 1, 0), true);
    grid->OnEditorActionActivated(Action::LastSelectionMoveLeft);
    EXPECT_EQ(Selected(), std::vector<Position>{Position(0, 1, 0)});
    EXPECT_EQ(invalid, std::vector<Position>{Position(-1, 1, 0)});

    // The action that focused the 2D view (from another view) selects nothing.
    input->ChangeSelectedInputModule(SelectedModule::Editor3D);
    // A single call here, unlike Focus2D, leaves the grid in the state just after a change of
    // focus.
    input->ChangeSelectedInputModule(SelectedModule::Editor2D);
    grid->OnEditorActionActivated(Action::LastSelectionMoveUp);
    EXPECT_EQ(grid->lastSelectedTileData(), Position(0, 1, 0));
    input->ChangeSelectedInputModule(SelectedModule::Editor2D);
    grid->OnEditorActionActivated(Action::LastSelectionMoveUp);
    EXPECT_EQ(grid->lastSelectedTileData(), Position(0, 2, 0));
}

TEST_F(Grid2DTest, ClicksWithTheModifiersHeldToggleAndDrawRectangles) {
    Focus2D();
    // Read anew at each use, because the frames run in between move the count on.
    auto frame = [] { return engine::Time::FrameCount() + 1; };
    // The frames after the click let its effect arrive before the next step is scripted.
    auto clickAt = [&](int index, int height) {
        run.Script().ClickAtFrame(frame(), ScreenOfCell(index, height));
        Frames(3);
    };
    // A key stays down until its release is scripted, so clicks made in between have the modifier
    // held.
    auto key = [&](engine::Key k, bool down) {
        if (down)
            run.Script().KeyDownAtFrame(k, frame());
        else
            run.Script().KeyUpAtFrame(k, frame());
        Frames(1);
    };
    clickAt(2, 1);
    EXPECT_EQ(Selected(), std::vector<Position>{Position(2, 1, 0)});

    // While a modifier is held every delivered action selects its way, the modifier's own
    // activation too: pressing Ctrl over (2, 1) toggles it off.
    key(engine::Key::LeftControl, true);
    EXPECT_TRUE(Selected().empty());
    // Starting from nothing, (5, 4) goes on, (7, 2) goes on and (5, 4) goes off again. That leaves
    // (7, 2) selected with the anchor on the unselected (5, 4).
    clickAt(5, 4);
    clickAt(7, 2);
    clickAt(5, 4);
    key(engine::Key::LeftControl, false);
    EXPECT_EQ(Selected(), std::vector<Position>{Position(7, 2, 0)});
    EXPECT_EQ(grid->lastSelectedTileData(), Position(5, 4, 0));

    // The pointer still rests on (5, 4), the anchor, so pressing Shift draws a rectangle of that
    // one cell. The click on (3, 2) takes it back and spans 3 to 5 by 2 to 4. That is why (5, 4)
    // comes last in the expected list and not second.
    key(engine::Key::LeftShift, true);
    clickAt(3, 2);
    key(engine::Key::LeftShift, false);
    std::vector<Position> expected{Position(7, 2, 0)};
    for (const Position& p : Block(3, 5, 2, 4)) expected.push_back(p);
    EXPECT_EQ(Selected(), expected);
    EXPECT_EQ(grid->lastSelectedTileData(), Position(5, 4, 0));
}

TEST_F(Grid2DTest, MarkersAreRedrawnOncePerFrameFromThePool) {
    const int before = gui->RedrawCount();
    grid->Select(Position(1, 1, 0), true);
    grid->Select(Position(2, 1, 0), false);
    grid->Select(Position(2, 2, 0), false);
    // The anchor is (2, 2), so this adds (2, 3), (3, 2) and (3, 3) and makes six cells in all.
    // Four changes of the selection still cost a single redraw.
    grid->QuadraticSelect(Position(3, 3, 0));
    Frames(1);
    EXPECT_EQ(gui->RedrawCount(), before + 1);
    // Fatal on purpose: the loop below steps through both lists together and would run past the
    // end of the selection if the sizes differed.
    ASSERT_EQ(gui->CurrentlyActive().size(), grid->SelectedTiles().size());
    auto it = grid->SelectedTiles().begin();
    for (const Level2DEditorGUI::ActiveSelectionObject& marker : gui->CurrentlyActive()) {
        const engine::GameObject* go = marker.activeObject.Get();
        ASSERT_NE(go, nullptr);
        EXPECT_TRUE(go->ActiveInHierarchy());
        const Position& p = (*it++)->position;
        EXPECT_EQ(go->transform()->LocalPosition(),
                  engine::Vector3(static_cast<float>(p.index), static_cast<float>(p.height - 1), 0));
    }
    Frames(2);
    EXPECT_EQ(gui->RedrawCount(), before + 1);  // nothing changed

    grid->Select(Position(6, 1, 0), true);
    Frames(1);
    ASSERT_EQ(gui->CurrentlyActive().size(), 1u);
    const engine::ObjectPool::Counters totals = engine::ObjectPool::Shared()->Totals();
    EXPECT_EQ(totals.live, 1);  // the other markers went back to the pool
    // What the pool created equals the one live marker plus the free ones, so shrinking the
    // selection destroyed nothing. With six objects made, that is 1 live and 5 free.
    EXPECT_EQ(totals.created, static_cast<int64_t>(grid->SelectedTiles().size() + totals.free));
}

TEST_F(Grid2DTest, CreateDeleteAndInsertWorkOnTheSelection) {
    SelectCells({Position(2, 1, 0), Position(3, 1, 0), Position(3, 2, 0)});
    // The ghost gives the type; its own position (0, 0, 0) plays no part in where the tiles go.
    grid->SetGhostTileType(TileData(Position(0, 0, 0), TileType::Spike));
    std::vector<Tile*> heard;
    grid->onChangeSelectionEvent.Add([&](Tile* t) { heard.push_back(t); });
    grid->CreateTileToSelectedPositions();
    for (const Position& p : Selected()) {
        ASSERT_NE(editor->GetTileDataWithPosition(p), nullptr);
        EXPECT_EQ(editor->GetTileDataWithPosition(p)->type, TileType::Spike) << p.ToString();
    }
    // After the edit the panels hear of the anchor's new tile.
    ASSERT_FALSE(heard.empty());
    // The event may be raised more than once during the edit, so the last call is the one that
    // counts.
    EXPECT_NE(heard.back(), nullptr);
    EXPECT_EQ(heard.back(), grid->GetTileWithPosition(Position(3, 2, 0)));
    // The tile is drawn on the cell the pointer picks and the marker frames.
    const engine::Transform* cell = heard.back()->transform()->Find("Cell");
    ASSERT_NE(cell, nullptr);
    // Back in the root's space the tile can be compared with the cell: (3, 2) is expected at local
    // (3, 1).
    const engine::Vector3 local = grid->LevelRoot()->InverseTransformPoint(cell->Position());
    EXPECT_EQ(Grid::CellForPoint(local, 1, 1, 0), Position(3, 2, 0));
    EXPECT_NEAR(local.x, 3.0f, 1e-4f);
    EXPECT_NEAR(local.y, 1.0f, 1e-4f);
    // One undo point for the whole selection.
    ASSERT_TRUE(editor->Undo());
    Settle();
    // The block also covers (2, 2), which was not selected and so has to be empty too.
    for (const Position& p : Block(2, 3, 1, 2)) EXPECT_FALSE(Has(editor, p.index, p.height)) << p.ToString();

    MakeTiles({Position(5, 1, 0), Position(6, 1, 0)});
    grid->Select(Position(5, 1, 0), true);
    // Opens two columns at the anchor's index 5: the tiles at 5 and 6 move to 7 and 8.
    grid->Insert(2);
    EXPECT_FALSE(Has(editor, 5, 1));
    EXPECT_TRUE(Has(editor, 7, 1));
    EXPECT_TRUE(Has(editor, 8, 1));
    grid->Select(Position(7, 1, 0), true);
    // With false the neighbour at 8 stays where it is and does not close the gap.
    grid->RemoveTileSelectedItems(false);
    EXPECT_FALSE(Has(editor, 7, 1));
    EXPECT_TRUE(Has(editor, 8, 1));
}

TEST_F(Grid2DTest, CopyCutAndPasteMoveTheBlockToTheAnchor) {
    MakeTiles({Position(5, 2, 0), Position(6, 2, 0)});
    MakeTiles({Position(6, 3, 0)}, TileType::CeilingSpike);
    SelectCells({Position(5, 2, 0), Position(6, 2, 0), Position(6, 3, 0)});
    grid->CopySelectedItems();
    grid->Select(Position(10, 1, 0), true);
    // The lowest corner of the copied selection, (5, 2), lands on the anchor (10, 1), although (6,
    // 3) was the last cell selected. The offset is +5, -1, so (6, 3) goes to (11, 2).
    grid->PasteCutawayItems();
    EXPECT_TRUE(Has(editor, 10, 1));
    EXPECT_TRUE(Has(editor, 11, 1));
    ASSERT_TRUE(Has(editor, 11, 2));
    EXPECT_EQ(editor->GetTileDataWithPosition(Position(11, 2, 0))->type, TileType::CeilingSpike);
    EXPECT_TRUE(Has(editor, 5, 2));  // a copy leaves the originals

    // Cut removes the originals; the empty corner cell of the selection keeps its place.
    SelectCells({Position(5, 1, 0), Position(6, 2, 0), Position(6, 3, 0)});
    grid->CutSelectedItems();
    EXPECT_FALSE(Has(editor, 6, 2));
    EXPECT_FALSE(Has(editor, 6, 3));
    grid->Select(Position(20, 3, 0), true);
    grid->PasteCutawayItems();
    EXPECT_FALSE(Has(editor, 20, 3));
    EXPECT_TRUE(Has(editor, 21, 4));
    EXPECT_TRUE(Has(editor, 21, 5));

    // Tiles made on the selection after it was taken are what the copy holds.
    SelectCells({Position(30, 1, 0), Position(31, 1, 0)});
    grid->SetGhostTileType(TileData(Position(0, 0, 0), TileType::Basic));
    grid->CreateTileToSelectedPositions();
    grid->CopySelectedItems();
    grid->Select(Position(40, 2, 0), true);
    // The offset is +10, +1, so (30, 1) and (31, 1) arrive at (40, 2) and (41, 2).
    grid->PasteCutawayItems();
    EXPECT_TRUE(Has(editor, 40, 2));
    EXPECT_TRUE(Has(editor, 41, 2));
}

TEST_F(Grid2DTest, PasteWithoutAClipboardChangesNothing) {
    MakeTiles({Position(1, 1, 0)});
    // Remembered before the paste, so the check holds whether or not an undo point exists already.
    const bool couldUndo = editor->ExitsUndoBackup();
    grid->Select(Position(4, 1, 0), true);
    grid->PasteCutawayItems();
    EXPECT_FALSE(Has(editor, 4, 1));
    EXPECT_EQ(editor->ExitsUndoBackup(), couldUndo);
    ASSERT_TRUE(editor->Undo());  // the paste made no undo point: the undo takes the tile away
    Settle();
    EXPECT_FALSE(Has(editor, 1, 1));
}

TEST_F(Grid2DTest, TheAnchorIsThePointTheEditorsCameraFollows) {
    grid->Select(Position(6, 3, 0), true);
    // The function is static and returns an optional, so its value is asserted before it is read.
    const std::optional<engine::Vector3> followed = Grid::AnchorWorldPoint();
    ASSERT_TRUE(followed.has_value());
    EXPECT_EQ(*followed, editor->GetWorldCoordsForPosition(Position(6, 3, 0)).position);
    grid->Select(Position(7, 3, 0), true);
    // One index further must give another point, which rules out a value kept from the first call.
    EXPECT_NE(*Grid::AnchorWorldPoint(), *followed);
}

}  // namespace

}  // namespace tilehop
