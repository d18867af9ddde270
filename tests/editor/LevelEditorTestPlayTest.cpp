// Test play from the editor, headless, through the game's own scenes: the editor saves a named
// level into the player's folder, sends it to the game scene by name, the game builds and plays
// it, and every way out of the run brings the same record back, on which the editor reopens
// the level with its theme and a fresh undo history.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/EditorRun.h"
#include "app/HeadlessGame.h"
#include "app/RunSession.h"
#include "core/boot/PayloadKeys.h"
#include "core/boot/SceneLoader.h"
#include "core/model/LevelEditorTestData.h"
#include "core/save/FileManager.h"
#include "core/save/LevelEditorMemory.h"
#include "editor/core/LevelEditorController.h"
#include "editor/core/LevelEditorOpener.h"
#include "engine/core/Log.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/io/Application.h"
#include "engine/io/FileSystem.h"
#include "engine/io/TempDir.h"
#include "engine/scene/World.h"
#include "gameplay/ball/BallController.h"
#include "gameplay/level/Level.h"
#include "gameplay/level/LevelData.h"
#include "gameplay/level/TileData.h"
#include "gameplay/run/GameController.h"
#include "gameplay/run/autoplay/AutoPlayer.h"

namespace tilehop {

namespace {

constexpr const char* kTrack = "Test Track";
constexpr int kTrackLength = 24;
constexpr int kSpikeIndex = 8;

class LevelEditorTestPlayTest : public ::testing::Test {
  protected:
    struct Game {
        engine::World world;
        engine::HeadlessRunner runner;
        RunSession session;
        Game() : runner(world, 1.0 / 60.0), session(runner, nullptr) { HeadlessGame::RegisterGame(world); }
    };

    void SetUp() override {
        engine::Application::ResetPathsForTests();
        options.saveDir = saves.Path();
        std::ostringstream err;
        ASSERT_TRUE(HeadlessGame::ApplyFolders(options, err)) << err.str();
        game = std::make_unique<Game>();
    }
    void TearDown() override {
        game.reset();
        FileManager::SetResourcesRoot("");
        LevelEditorMemory::Instance().Clear();
        engine::Application::ResetPathsForTests();
    }

    // The editor scene (as --editor opens it, without a level) until its first level is open.
    LevelEditorController* OpenEditor() {
        EditorRun::Load(options);
        EXPECT_TRUE(WaitForEditor());
        return LevelEditorController::Instance();
    }
    bool WaitForEditor() {
        return game->runner.RunUntil(
            [] {
                const auto* opener = engine::World::Current().FindObjectOfType<LevelEditorOpener>();
                return opener != nullptr && opener->Opened() && SceneLoader::Pending() == nullptr;
            },
            1200);
    }
    // A straight track from a start tile to an end tile with one spike to jump over.
    static std::vector<TileDataPtr> TrackTiles() {
        std::vector<TileDataPtr> tiles;
        for (int i = 0; i < kTrackLength; ++i) {
            TileType type = TileType::Basic;
            if (i == 0) type = TileType::Start;
            if (i == kSpikeIndex) type = TileType::Spike;
            if (i == kTrackLength - 1) type = TileType::End;
            tiles.push_back(TileData::Make(Position(i, 0, 0), type));
        }
        return tiles;
    }
    // The track as a named level in the editor, with a theme of its own, saved (replacing the
    // file of an earlier one only when asked to).
    LevelEditorController* SavedTrack(ThemeId theme, bool overrideFile = false) {
        LevelEditorController* editor = OpenEditor();
        if (editor == nullptr) return nullptr;
        EXPECT_TRUE(editor->CreateLevel(std::string(kTrack)));
        editor->CreateTiles(TrackTiles());
        editor->SetTheme(theme);
        game->runner.RunFrames(5);
        EXPECT_TRUE(editor->SaveLevel(overrideFile));
        return editor;
    }
    static const LevelEditorTestData* PendingRecord(int scene) {
        const SceneLoader* loader = SceneLoader::Pending();
        if (loader == nullptr || loader->levelToLoad != scene || !loader->withLoadingScreen || !loader->levelData)
            return nullptr;
        return loader->levelData->Get<LevelEditorTestData>(PayloadKeys::kLevelEditorTestData);
    }
    bool WaitForRun() {
        return game->runner.RunUntil(
            [] {
                GameController* c = GameController::Instance();
                return c != nullptr && c->InitializationDone();
            },
            1200);
    }

    testutil::TempDir saves;
    GameRunOptions options;
    std::unique_ptr<Game> game;
    engine::LogCapture log;
};

TEST_F(LevelEditorTestPlayTest, SaveAndTestPlaysTheLevelAndTheReturnReopensItWithItsThemeAndOneUndoPoint) {
    LevelEditorController* editor = SavedTrack(ThemeId::Jungle);
    ASSERT_NE(editor, nullptr);
    // Written to the player's folder; the packaged levels are left alone.
    EXPECT_TRUE(engine::FileSystem::IsFile(saves.Path() + "/Resources/LevelSaveFiles/" + kTrack + ".bytes"));
    EXPECT_FALSE(engine::FileSystem::IsFile(engine::Application::DataPath() + "/LevelSaveFiles/" + kTrack + ".bytes"));

    editor->TestLevel();
    const LevelEditorTestData* sent = PendingRecord(3);
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->levelName, kTrack);
    EXPECT_EQ(sent->themeId, ThemeId::Jungle);
    EXPECT_FALSE(sent->overrideStartPosition);
    EXPECT_FALSE(sent->isGameData);
    const LevelEditorTestData record = *sent;

    // The game scene builds the saved level by name and the oracle plays it to its end.
    ASSERT_TRUE(WaitForRun());
    GameController* run = GameController::Instance();
    ASSERT_TRUE(run->editorTestData);
    EXPECT_EQ(run->editorTestData->levelName, kTrack);
    ASSERT_NE(run->CurrentLevelData(), nullptr);
    EXPECT_EQ(run->CurrentLevelData()->themeId, ThemeId::Jungle);
    EXPECT_EQ(run->CurrentLevelData()->EndPosition(), Position(kTrackLength - 1, 0, 0));
    OraclePlayer oracle;
    const RunResult result = game->session.RunUntilEnd(oracle, 60.0);
    EXPECT_TRUE(result.Finished()) << result.ResultLine();

    run->ReturnToMainMenu();
    const LevelEditorTestData* back = PendingRecord(5);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->isGameData);
    EXPECT_EQ(back->levelName, record.levelName);
    EXPECT_EQ(back->themeId, record.themeId);
    EXPECT_EQ(back->startPosition, record.startPosition);

    ASSERT_TRUE(WaitForEditor());
    LevelEditorController* reopened = LevelEditorController::Instance();
    ASSERT_NE(reopened, nullptr);
    game->runner.RunFrames(10);
    EXPECT_EQ(reopened->LevelName(), kTrack);
    EXPECT_EQ(reopened->ThemeID(), ThemeId::Jungle);
    ASSERT_NE(reopened->Level3D(), nullptr);
    EXPECT_EQ(reopened->Level3D()->TileCount(), static_cast<int32_t>(TrackTiles().size()));
    EXPECT_EQ(LevelEditorMemory::Instance().UndoCount(), 1u);
}

// The three ways to start a test: the record names the level and its theme; a test from a cell
// starts the ball there at the level's height for it; endless is carried along.
TEST_F(LevelEditorTestPlayTest, ATestFromACellStartsTheBallThereAtTheLevelsHeight) {
    struct Case {
        const char* what;
        bool fromCell;
        bool endless;
    };
    for (const Case& c : {Case{"from the start", false, false}, Case{"from a cell", true, false},
                          Case{"from a cell as endless", true, true}}) {
        SCOPED_TRACE(c.what);
        game = std::make_unique<Game>();
        LevelEditorController* editor = SavedTrack(ThemeId::Computer, true);
        ASSERT_NE(editor, nullptr);
        // A cell in the air above the track: the game drops it onto the track's height.
        const Position cell(12, 5, 0);
        if (c.fromCell) {
            editor->TestLevelToSelectedPosition(cell, c.endless);
        } else {
            editor->TestLevel();
        }
        const LevelEditorTestData* sent = PendingRecord(3);
        ASSERT_NE(sent, nullptr);
        EXPECT_EQ(sent->overrideStartPosition, c.fromCell);
        EXPECT_EQ(sent->endless, c.endless);
        if (c.fromCell) {
            EXPECT_EQ(sent->startPosition, cell);
        }
        EXPECT_EQ(sent->themeId, ThemeId::Computer);

        ASSERT_TRUE(WaitForRun());
        const auto* ball = engine::World::Current().FindObjectOfType<BallController>();
        ASSERT_NE(ball, nullptr);
        EXPECT_EQ(ball->InitialStartPosition(), c.fromCell ? Position(12, 0, 0) : Position(0, 0, 0));
        // Leaving goes back to the editor also when the run never started.
        GameController::Instance()->ReturnToMainMenu();
        ASSERT_NE(PendingRecord(5), nullptr);
        ASSERT_TRUE(WaitForEditor());
    }
}

TEST_F(LevelEditorTestPlayTest, AnUnnamedLevelIsNotTested) {
    LevelEditorController* editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_FALSE(editor->LevelName().has_value());
    editor->CreateTiles(TrackTiles());
    editor->TestLevel();
    editor->TestLevelToSelectedPosition(Position(3, 0, 0), false);
    EXPECT_EQ(SceneLoader::Pending(), nullptr);
    EXPECT_TRUE(log.Contains("cannot be tested"));
}

// The editor's command line opens a level with the theme stored in it.
TEST_F(LevelEditorTestPlayTest, TheEditorsCommandLineOpensALevelWithItsOwnTheme) {
    SavedTrack(ThemeId::Office);
    game = std::make_unique<Game>();
    LevelEditorMemory::Instance().Clear();
    options.levelName = kTrack;
    LevelEditorController* editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->LevelName(), kTrack);
    EXPECT_EQ(editor->ThemeID(), ThemeId::Office);
    EXPECT_EQ(editor->Level3D()->TileCount(), static_cast<int32_t>(TrackTiles().size()));
    EXPECT_EQ(LevelEditorMemory::Instance().UndoCount(), 1u);
}

}  // namespace

}  // namespace tilehop
