// A test play's run left any way goes back to the editor with the record marked as game data.
#include <functional>

#include "GameControllerTestFixture.h"
#include "core/boot/PayloadKeys.h"
#include "core/boot/SceneLoader.h"
#include "core/model/LevelEditorTestData.h"
#include "gameplay/run/GameInputController.h"
#include "meta/results/ResultsPanel.h"

namespace tilehop {

namespace {

// Starts a test play whose record carries a start position of its own, so that a test can
// recognise the same settings in what an exit hands back.
class EditorTestExitTest : public GameRunFixture {
  protected:
    void StartTestPlay() {
        // Each call begins in a new world, because the case before it has already left its run.
        NewWorld();
        GameRunOptions options;
        options.kind = GameRunOptions::RunKind::TestLevel;
        options.levelName = "Level_0_1";
        std::string error;
        auto payload = RunSession::PayloadFor(options, error);
        ASSERT_TRUE(payload) << error;
        LevelEditorTestData* record = payload->Get<LevelEditorTestData>(GameController::LevelEditorTestData_);
        ASSERT_NE(record, nullptr);
        // The record is changed before the payload is loaded, so the run starts with these values.
        record->overrideStartPosition = true;
        record->startPosition = Position(10, 0, 0);
        game->session.Load(payload);
        ASSERT_TRUE(RunUntilInitialized());
    }
};

TEST_F(EditorTestExitTest, EveryExitOfATestPlayLoadsTheEditorWithTheRecordMarked) {
    struct Case {
        const char* what;
        std::function<void(GameController&)> leave;
    };
    const Case cases[] = {
        {"back to the menu (pause, fail screen)", [](GameController& c) { c.ReturnToMainMenu(); }},
        {"back to the editor", [](GameController& c) { c.ReturnToEditor(); }},
        {"the back button",
         [this](GameController& c) {
             // Ten frames of 1/60 s are about 0.17 s, more than the 0.1 s during which input is
             // ignored; sooner, Back would do nothing.
             game->runner.RunFrames(10);  // past the dead time after the initialisation
             c.InputOccured(InputEventType::Back);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartTestPlay();
        c.leave(Controller());
        const SceneLoader* loader = SceneLoader::Pending();
        ASSERT_NE(loader, nullptr);
        // The editor's scene, also for ReturnToMainMenu, which loads scene 2 when a normal stage
        // is left.
        EXPECT_EQ(loader->levelToLoad, 5);
        EXPECT_TRUE(loader->withLoadingScreen);
        ASSERT_TRUE(loader->levelData);
        const auto* back = loader->levelData->Get<LevelEditorTestData>(PayloadKeys::kLevelEditorTestData);
        ASSERT_NE(back, nullptr);
        // StartTestPlay does not set this flag itself, unlike the start position checked below.
        EXPECT_TRUE(back->isGameData);
        EXPECT_EQ(back->levelName, "Level_0_1");
        EXPECT_TRUE(back->overrideStartPosition);
        EXPECT_EQ(back->startPosition, Position(10, 0, 0));
        // A normal stage's exit names the menu's first panel here; a return to the editor must
        // leave the entry out.
        EXPECT_EQ(loader->levelData->Get<std::string>(PayloadKeys::kFirstScreenOfMenu), nullptr);
    }
}

}  // namespace

}  // namespace tilehop
