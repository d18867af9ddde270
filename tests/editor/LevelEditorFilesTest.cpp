// The editor's level files: saves with their backups by the local time, save as, rename,
// remove, recovery from a backup, the clipboard, and the names a user may type.
#include <functional>
#include <string>
#include <vector>

#include "LevelEditorTestFixture.h"
#include "gameplay/level/SerializedLevelDataManager.h"

namespace tilehop {

namespace {

using Editor = LevelEditorController;
using Names = std::vector<std::string>;

class LevelEditorFilesTest : public LevelEditorTest {
  protected:
    // Uses EXPECT with an explicit return because gtest's ASSERT macros work only in functions
    // returning void. The caller has to check the result for null. The tile at (1, 2) is what
    // later tests look for to recognise this level.
    Editor* OpenWithLevel(const std::string& name) {
        Editor* editor = OpenEditor();
        EXPECT_NE(editor, nullptr);
        if (editor == nullptr) return nullptr;
        EXPECT_TRUE(editor->CreateLevel(name));
        editor->CreateTiles({Cell(0, 0), Cell(1, 2)}, TileData(0, 0, 0, TileType::Basic));
        return editor;
    }
};

TEST_F(LevelEditorFilesTest, EachFileOperationWritesItsBackupsByTheLocalTime) {
    Editor* editor = OpenWithLevel("lab1");
    ASSERT_NE(editor, nullptr);
    struct Case {
        const char* what;
        std::function<bool()> op;
        // How many backup files the operation must add, not the total.
        size_t newBackups;
    };
    // Moves the clock on by 5 for each case, to 5, 10, 15 and 20 seconds. Backup names end in the
    // time, so two operations in the same second could share a file and upset the counts.
    int second = 0;
    // The cases build on each other: save as moves the editor from lab1 to lab2, rename from lab2
    // to lab3, and remove then takes lab1, which is no longer open. A backup carries the open
    // level's name, so save as writes one for lab1 and remove writes one for lab3.
    const Case cases[] = {
        {"save", [&] { return editor->SaveLevel(false); }, 1},
        {"save as", [&] { return editor->SaveAsLevel("lab2"); }, 1},
        {"rename", [&] { return editor->RenameLevel("lab3"); }, 2},
        {"remove", [&] { return editor->RemoveLevel("lab1", Dir::ResourcesDirectory, Type::LevelSave); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetClock(24, 1, 5, 10, 0, second += 5);
        const size_t before = Backups().size();
        EXPECT_TRUE(c.op());
        EXPECT_EQ(Backups().size(), before + c.newBackups);
    }
    EXPECT_EQ(editor->LevelName(), "lab3");
    EXPECT_TRUE(LevelFileWritten("lab3"));
    EXPECT_FALSE(LevelFileWritten("lab2"));  // renamed
    EXPECT_FALSE(LevelFileWritten("lab1"));  // removed
    // Rename backs up under the old name, then (before removing the old file) under the new one.
    EXPECT_EQ(Backups(), (Names{"lab1_24_01_05_10_00_05", "lab1_24_01_05_10_00_10", "lab2_24_01_05_10_00_15",
                                "lab3_24_01_05_10_00_15", "lab3_24_01_05_10_00_20"}));
}

TEST_F(LevelEditorFilesTest, TwoSavesInOneSecondWriteOneBackupAndAskNothing) {
    Editor* editor = OpenWithLevel("lab1");
    ASSERT_NE(editor, nullptr);
    int asked = 0;
    // Counts how often the store asks about an existing file. The event outlives this test and the
    // lambda refers to a local variable, so the listeners are removed at the end.
    FileManager::onExistsFileNotOverrideEvent.AddListener([&](const auto&) { ++asked; });
    ASSERT_TRUE(editor->SaveLevel(true));
    ASSERT_TRUE(editor->SaveLevel(true));
    // The time in the name goes down to the second, so both saves give the same name and one file
    // remains. The hour has no leading zero.
    EXPECT_EQ(Backups(), Names{"lab1_24_01_05_9_03_07"});
    EXPECT_EQ(asked, 0);
    FileManager::onExistsFileNotOverrideEvent.RemoveAllListeners();
}

TEST_F(LevelEditorFilesTest, FailedSaveAsKeepsTheOldNameAndRecoveryThenSaveWritesTheBackupsName) {
    Editor* editor = OpenWithLevel("lab1");
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->SaveLevel(false));
    ASSERT_TRUE(editor->SaveAsLevel("taken"));
    // Save as left the editor on "taken", so a new, empty level named lab1 is opened before the
    // clash is tried.
    ASSERT_TRUE(editor->CreateLevel(std::string("lab1")));
    // A file named "taken" exists already, so save as and rename both refuse and the level keeps
    // its name.
    EXPECT_FALSE(editor->SaveAsLevel("taken"));
    EXPECT_EQ(editor->LevelName(), "lab1");
    EXPECT_FALSE(editor->RenameLevel("taken"));
    EXPECT_EQ(editor->LevelName(), "lab1");

    // The save above backed lab1 up at 9:03:07 with its two tiles.
    Run(editor, editor->LoadBackupLevel("lab1_24_01_05_9_03_07"));
    // The level takes the backup's full file name, time included, so saving it does not overwrite
    // lab1.
    EXPECT_EQ(editor->LevelName(), "lab1_24_01_05_9_03_07");
    // The lab1 that was open had no tiles, so this one can only come from the backup.
    EXPECT_TRUE(Has(editor, 1, 2));
    // Recovery starts a fresh history with the recovered state as its only snapshot.
    EXPECT_EQ(LevelEditorMemory::Instance().UndoCount(), 1u);
    SetClock(24, 1, 5, 9, 4, 0);
    ASSERT_TRUE(editor->SaveLevel(false));
    EXPECT_TRUE(LevelFileWritten("lab1_24_01_05_9_03_07"));
    // Read back from the store, so the check covers the written file and not the level still held
    // by the editor.
    auto saved =
        SerializedLevelDataManager::LoadLevelData("lab1_24_01_05_9_03_07", Dir::ResourcesDirectory, Type::LevelSave);
    ASSERT_NE(saved, nullptr);
    EXPECT_NE(saved->GetTile(Position(1, 2, 0)), nullptr);
}

TEST_F(LevelEditorFilesTest, NewLevelsWriteOnlyNamedLevelsWithTiles) {
    Editor* editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->CreateLevel(std::nullopt));
    editor->CreateTiles({Cell(0, 0)}, TileData(0, 0, 0, TileType::Basic));
    // Creating a level first saves the one it replaces, but only if that has both a name and
    // tiles.
    ASSERT_TRUE(editor->CreateLevel(std::string("empty")));  // the unnamed level: no file
    ASSERT_TRUE(editor->CreateLevel(std::string("next")));   // the empty level: no file
    EXPECT_FALSE(LevelFileWritten("empty"));
    // Not even the directory is created as long as nothing has been saved.
    EXPECT_FALSE(engine::FileSystem::IsDirectory(mirror / "LevelSaveFiles"));
    editor->CreateTiles({Cell(0, 0)}, TileData(0, 0, 0, TileType::Basic));
    // "next" has a name and a tile, so leaving it writes its file without a call to save.
    ASSERT_TRUE(editor->CreateLevel(std::nullopt));
    EXPECT_TRUE(LevelFileWritten("next"));
    EXPECT_FALSE(editor->SaveLevel(false));  // an unnamed level has no file to save to
    // The save on leaving "next" wrote no backup, unlike an explicit save.
    EXPECT_TRUE(Backups().empty());
}

TEST_F(LevelEditorFilesTest, SavedMinimumHeightIsTheActualLayersLowestOrZero) {
    Editor* editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->CreateLevel(std::string("heights")));
    editor->CreateTiles({Cell(0, 3), Cell(1, 5)}, TileData(0, 0, 0, TileType::Basic));
    ASSERT_TRUE(editor->SaveLevel(true));
    // The lower of the heights 3 and 5.
    EXPECT_EQ(editor->CurrentLevelData()->minHeight, 3);
    editor->NextLayer();
    Settle();
    // Layer 1 has no tiles, so this save puts 0 in place of the 3 stored before.
    ASSERT_TRUE(editor->SaveLevel(true));
    EXPECT_EQ(editor->CurrentLevelData()->minHeight, 0);
}

TEST_F(LevelEditorFilesTest, RemovingTakesOnlyAListedFile) {
    Editor* editor = OpenWithLevel("lab1");
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->SaveLevel(false));
    // A path leading upwards, an unknown name, an empty one and the directory's own name: none is
    // a listed level, so nothing may be removed.
    for (const char* name : {"../lab1", "nothere", "", "LevelSaveFiles"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(editor->RemoveLevel(name, Dir::ResourcesDirectory, Type::LevelSave));
    }
    EXPECT_TRUE(LevelFileWritten("lab1"));
    EXPECT_TRUE(editor->RemoveLevel("lab1", Dir::ResourcesDirectory, Type::LevelSave));
    EXPECT_FALSE(LevelFileWritten("lab1"));
    // The open level stays and saves again without a question.
    EXPECT_TRUE(editor->SaveLevel(false));
    EXPECT_TRUE(LevelFileWritten("lab1"));
}

TEST_F(LevelEditorFilesTest, TypedNamesTheStoreRefusesChangeNothing) {
    Editor* editor = OpenWithLevel("lab1");
    ASSERT_NE(editor, nullptr);
    // The length is given for the last name because a string built from the literal alone would
    // stop at the zero byte and become the valid name "a".
    const std::string names[] = {"../x", "a/b", "a.b", "lab.v2", "", "   ", std::string("a\0b", 3)};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // The counts are compared because a refused name must be turned down before the current
        // level or its history is touched.
        const size_t snapshots = LevelEditorMemory::Instance().UndoCount();
        EXPECT_FALSE(editor->CreateLevel(name));
        EXPECT_FALSE(editor->SaveAsLevel(name));
        EXPECT_FALSE(editor->RenameLevel(name));
        EXPECT_EQ(editor->LevelName(), "lab1");
        EXPECT_EQ(LevelEditorMemory::Instance().UndoCount(), snapshots);
        // The expected message is built by the same function, so the test does not depend on its
        // wording.
        EXPECT_TRUE(log.Contains(FileManager::TypedNameRefusal(name)));
    }
    EXPECT_TRUE(Backups().empty());
    EXPECT_FALSE(engine::FileSystem::IsDirectory(mirror / "LevelSaveFiles"));
}

TEST_F(LevelEditorFilesTest, CopiedCellsPasteOnTheActualLayerAndSurviveARestart) {
    Editor* first = OpenWithLevel("lab1");
    ASSERT_NE(first, nullptr);
    // The cells are created right before the copy: the copy reads the level as it is now.
    first->CreateTiles({Cell(5, 2), Cell(6, 2), Cell(6, 3)}, TileData(0, 0, 0, TileType::Spike));
    // The copy is given positions only and looks the tiles up in the level.
    ASSERT_TRUE(first->CopyToClipboard({Position(5, 2, 0), Position(6, 2, 0), Position(6, 3, 0)}));

    // Shows below that the first controller is really gone, so the paste cannot draw on anything
    // it held.
    const engine::Handle<Editor> firstHandle(first);
    // The editor scene again: nothing of the first one is left but the files.
    world.Scenes().Register(5, "LevelEditor");
    world.LoadScene("LevelEditor");
    // Carries out the load requested above, so the steps that follow already run in the new scene.
    world.ApplyPendingSceneLoad();
    Step(2);
    Editor* editor = Editor::Instance();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(firstHandle.Get(), nullptr);
    EXPECT_EQ(LevelEditorMemory::Instance().UndoCount(), 1u);  // only the new scene's first level
    ASSERT_TRUE(editor->CreateLevel(std::string("paste")));
    // Moves up twice to layer 2, the layer in the paste position below.
    editor->NextLayer();
    editor->NextLayer();
    Settle();
    const size_t before = LevelEditorMemory::Instance().UndoCount();
    // The first copied cell goes to the given position and the others keep their distance: (5, 2)
    // goes to (10, 1), so (6, 2) goes to (11, 1) and (6, 3) to (11, 2).
    ASSERT_TRUE(editor->PasteFromClipboard(Position(10, 1, 2)));
    // The whole paste is one step to undo, however many tiles it brings.
    EXPECT_EQ(LevelEditorMemory::Instance().UndoCount(), before + 1);
    for (const Position& p : {Position(10, 1, 2), Position(11, 1, 2), Position(11, 2, 2)}) {
        const TileDataPtr tile = editor->GetTileDataWithPosition(p);
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->type, TileType::Spike);
    }
    // The level was new and empty, so the three pasted tiles are all that the view of this layer
    // shows.
    EXPECT_EQ(editor->Level2D()->TileCount(), 3);
}

}  // namespace

}  // namespace tilehop
