// The editor's document controller in its scene: start-up, the events' order, tile edits and
// their undo points, layers, and undo and redo through real edits.
#include <functional>
#include <string>
#include <vector>

#include "LevelEditorTestFixture.h"
#include "gameplay/level/Level.h"
#include "visuals/environment/EnvironmentManager.h"

namespace tilehop {

namespace {

using Editor = LevelEditorController;

// Start-up has two stages: the first step builds the views with no level history, and the later
// steps create the first level. The checks between them hold only at that point, so adding frames
// there would break them.
TEST_F(LevelEditorTest, OpeningBuildsBothViewsThenANewUnnamedLevelTakesOneSnapshot) {
    ASSERT_TRUE(engine::Templates::LoadSceneFile(world, "LevelEditor"));
    Step(1);  // the controller starts: both views are built
    Editor* editor = Editor::Instance();
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(editor->Level2D(), nullptr);
    ASSERT_NE(editor->Level3D(), nullptr);
    EXPECT_EQ(editor->Level2D()->gameObject()->Name(), "Level 2D");
    EXPECT_EQ(editor->Level3D()->gameObject()->Name(), "Level 3D");
    EXPECT_EQ(editor->Level2D()->Data(), editor->Level3D()->Data());
    EXPECT_TRUE(editor->Data().levelPrefabsInitialized);
    EXPECT_TRUE(editor->Level2D()->IsInEditor());
    EXPECT_EQ(LevelEditorMemory::Instance().UndoCount(), 0u);
    EnvironmentManager* environment = EnvironmentManager::Instance();
    ASSERT_NE(environment, nullptr);
    EXPECT_TRUE(environment->IsEditor());
    EXPECT_EQ(environment->Theme(), ThemeId::Laboratory);
    ASSERT_NE(environment->GetBackground(), nullptr);

    // The listeners are added after the views exist but before the first level does, so the record
    // begins with that level's own events.
    std::vector<std::string> order;
    editor->onLevelLoadedEvent.Add([&](Level* view) {
        order.push_back("loaded");
        EXPECT_EQ(view, editor->Level3D());
    });
    editor->onChangedLevelEditorData.Add([&](const LevelEditorData&) { order.push_back("data"); });
    Step(2);  // a frame later the first level, a new unnamed one, is created
    // The controller's own handler was added first: it takes the snapshot before later listeners run
    // (the editor's other parts may refresh the data after them, as the environment's load does).
    ASSERT_GE(order.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + 2), (std::vector<std::string>{"data", "loaded"}));
    // The newest snapshot is the current state itself. With a count of 1 there is nothing earlier
    // to return to, which is why Undo refuses below.
    EXPECT_EQ(LevelEditorMemory::Instance().UndoCount(), 1u);
    EXPECT_FALSE(editor->LevelName().has_value());
    EXPECT_FALSE(editor->ExitsUndoBackup());
    EXPECT_FALSE(editor->Undo());
    EXPECT_TRUE(Backups().empty());
    // The background is checked one frame after the level's events, not together with them.
    Step(1);
    EXPECT_EQ(environment->GetBackground(), nullptr) << "the loaded level takes the background away";
}

// Walks the history L (loaded), A, B. Each edit stores the state after it, so undoing B restores
// the snapshot of A.
TEST_F(LevelEditorTest, UndoAndRedoWalkThroughRealEdits) {
    Editor* editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    Run(editor, editor->LoadLevel("Level_0_1"));
    ASSERT_GT(editor->Level3D()->TileCount(), 0);
    // Supplies the tile type; the positions come from the cells passed with it.
    const TileData ghost(0, 0, 0, TileType::Spike);
    // Indices this far out hold no tile in the loaded level, as the "undo to L" check confirms, so
    // a tile found there can only come from the edits.
    const int32_t a = 400;
    const int32_t b = 401;
    editor->CreateTiles({Cell(a, 0)}, ghost);  // edit A
    editor->CreateTiles({Cell(b, 0)}, ghost);  // edit B
    // Inside this test the name hides the Step(n) that other tests call, so the body lets frames
    // pass with Settle().
    struct Step {
        const char* what;
        bool hasA;
        bool hasB;
    };
    // Checks the level data through Has, then A in the 2D view and B in the 3D view, so an undo
    // that restored the data without rebuilding the views would fail.
    auto expect = [&](const Step& s) {
        SCOPED_TRACE(s.what);
        EXPECT_EQ(Has(editor, a, 0), s.hasA);
        EXPECT_EQ(Has(editor, b, 0), s.hasB);
        EXPECT_EQ(editor->Level2D()->GetTile(Position(a, 0, 0)) != nullptr, s.hasA);
        EXPECT_EQ(editor->Level3D()->GetTile(Position(b, 0, 0)) != nullptr, s.hasB);
    };
    expect({"after B", true, true});
    ASSERT_TRUE(editor->Undo());
    Settle();
    expect({"undo to A", true, false});
    ASSERT_TRUE(editor->Undo());
    Settle();
    expect({"undo to L", false, false});
    // L is the oldest snapshot, and a refused Undo leaves the history as it was: the Redo below
    // still reaches A.
    EXPECT_FALSE(editor->Undo());
    ASSERT_TRUE(editor->Redo());
    Settle();
    expect({"redo to A", true, false});
    // B can still be redone at this point, which gives edit C something to discard.
    EXPECT_TRUE(editor->ExitsRedoBackup());

    editor->CreateTiles({Cell(402, 0)}, ghost);  // edit C
    // A new edit after an undo drops the states ahead of it, so B can no longer be reached.
    EXPECT_FALSE(editor->ExitsRedoBackup());
    EXPECT_FALSE(editor->Redo());

    // Undo keeps the actual layer.
    editor->NextLayer();
    Settle();
    // This tile lands on layer 1, the actual one by now.
    editor->CreateTiles({Cell(3, 0)}, ghost);
    // The restored snapshot was taken while layer 0 was the actual one, yet the editor must stay
    // on layer 1. Edit C is one step further back and survives.
    ASSERT_TRUE(editor->Undo());
    Settle();
    EXPECT_EQ(editor->ActualLayer(), 1);
    EXPECT_FALSE(Has(editor, 3, 0, 1));
    EXPECT_TRUE(Has(editor, 402, 0));

    // A snapshot under another name starts a new history.
    ASSERT_TRUE(editor->SaveAsLevel("lab_copy"));
    EXPECT_TRUE(editor->CreateUndoPoint());
    EXPECT_FALSE(editor->ExitsUndoBackup());
    // The earlier snapshots are gone and the one just taken is the first of the new history.
    EXPECT_EQ(LevelEditorMemory::Instance().UndoCount(), 1u);
}

TEST_F(LevelEditorTest, TileEditsGoToTheActualLayerAndOnlyStepsTakeUndoPoints) {
    Editor* editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->CreateLevel(std::string("lab")));
    const LevelEditorMemory& memory = LevelEditorMemory::Instance();
    const TileData ghost(7, 2, 5, TileType::Basic);  // its layer is not used

    // The last member is how much UndoCount must rise during the edit, not a total.
    struct Case {
        const char* what;
        std::function<void()> edit;
        size_t undoPoints;
    };
    // The cases run in this order on one level, and the checks after the loop rely on the sum of
    // them. An empty selection still costs an undo point, whereas CreateTile, layer changes and
    // the theme, spline and environment setters take none.
    const Case cases[] = {
        {"CreateTile", [&] { editor->CreateTile(ghost); }, 0},
        {"CreateTiles with no selection", [&] { editor->CreateTiles({}, ghost); }, 1},
        {"CreateTiles",
         [&] {
             // The cells name layer 3, but the tiles must end up on the actual layer, 0.
             editor->CreateTiles({Cell(1, 0, 3), Cell(2, 1, 3)}, ghost);
         },
         1},
        {"paste list", [&] { editor->CreateTiles(std::vector<TileDataPtr>{Cell(4, 0, 9)}); }, 1},
        {"DeleteTiles", [&] { editor->DeleteTiles({Cell(2, 1)}, false); }, 1},
        {"Insert", [&] { editor->Insert(0, 1); }, 1},
        {"NextLayer", [&] { editor->NextLayer(); }, 0},
        {"PreviousLayer", [&] { editor->PreviousLayer(); }, 0},
        {"SetTheme", [&] { editor->SetTheme(ThemeId::Jungle); }, 0},
        {"SetSplineToLevel", [&] { editor->SetSplineToLevel(0, "Splines/Lab"); }, 0},
        {"environment", [&] { editor->SetEnvironmentName(std::string("env")); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Read anew for each case, since the history keeps growing through the table.
        const size_t before = memory.UndoCount();
        c.edit();
        Settle();
        EXPECT_EQ(memory.UndoCount(), before + c.undoPoints);
        EXPECT_EQ(memory.RedoCount(), 0u);
    }
    // Every tile went to layer 0, the actual one; Insert moved them one index on.
    EXPECT_TRUE(Has(editor, 8, 2));
    EXPECT_TRUE(Has(editor, 2, 0));
    EXPECT_TRUE(Has(editor, 5, 0));
    // The tile at (2, 1) was deleted before Insert ran; had it survived, it would now be at index
    // 3.
    EXPECT_FALSE(Has(editor, 3, 1));
    // A tile here would mean that the layer given in the cell had been used.
    EXPECT_FALSE(Has(editor, 2, 0, 3));
    EXPECT_EQ(editor->ThemeID(), ThemeId::Jungle);
    ASSERT_NE(editor->CurrentLevelData()->splinesForLayer.Find(0), nullptr);
    EXPECT_EQ(editor->CurrentLevelData()->splinesForLayer.Find(0)->prefabName, "Splines/Lab");
    EXPECT_EQ(editor->EnvironmentName(), "env");

    // Measurements over the actual layer.
    EXPECT_EQ(editor->GetLevelLength(0), 8);
    // Length is the highest tile index on a layer, not the number of tiles: the tile created at 7
    // and moved to 8 gives layer 0 its 8, and an empty layer gives 0.
    EXPECT_EQ(editor->GetLevelLength(1), 0);
    EXPECT_EQ(editor->GetLevelMaxHeight(8), 2);
    EXPECT_EQ(editor->GetLevelMinHeight(), 0);
    EXPECT_EQ(editor->GetLevelMaxLayer(), 0);
    EXPECT_EQ(editor->GetPickUpNumber(), 0);
}

TEST_F(LevelEditorTest, LayerChangesRebuildThe2DViewAndStopAtZero) {
    Editor* editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->CreateLevel(std::string("lab")));
    editor->CreateTiles({Cell(1, 0), Cell(2, 0)}, TileData(0, 0, 0, TileType::Basic));
    std::vector<int32_t> layers;
    // Added after the level was created, so only the three layer changes below are recorded.
    editor->onChangedLayerEvent.Add([&](int32_t layer) { layers.push_back(layer); });
    // Already on layer 0: the layer stays there, but the event is still sent, which gives the
    // first 0 in the list below.
    editor->PreviousLayer();
    Settle();
    editor->NextLayer();
    Settle();
    EXPECT_EQ(editor->Level2D()->TileCount(), 0);  // the 2D view shows layer 1 only
    // The 3D view keeps the tiles of layer 0 while layer 1 is the actual one.
    EXPECT_EQ(editor->Level3D()->TileCount(), 2);
    EXPECT_EQ(editor->GetLevelMinHeight(), 0);  // no tile on the actual layer: 0, not the largest integer
    editor->PreviousLayer();
    Settle();
    EXPECT_EQ(editor->Level2D()->TileCount(), 2);
    EXPECT_EQ(layers, (std::vector<int32_t>{0, 1, 0}));

    std::vector<std::string> order;
    editor->onChangedThemeEvent.Add([&](ThemeId) { order.push_back("theme"); });
    editor->onLevelRefreshedEvent.Add([&](Level*) { order.push_back("refreshed"); });
    editor->SetTheme(ThemeId::Jungle);
    // The theme event arrives inside SetTheme itself, while the refresh waits for a later frame.
    EXPECT_EQ(order, std::vector<std::string>{"theme"});
    Settle();
    EXPECT_EQ(order, (std::vector<std::string>{"theme", "refreshed"}));
    // The refresh replaces the tiles and does not add a second set: still 2.
    EXPECT_EQ(editor->Level3D()->TileCount(), 2);
}

}  // namespace

}  // namespace tilehop
