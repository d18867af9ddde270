// The game controller's start of a run, exits and next level in the game scene.
#include "GameControllerTestFixture.h"
#include "core/boot/PayloadKeys.h"
#include "core/boot/SceneLoader.h"
#include "core/gui/GenericMessagePopup.h"
#include "core/gui/GuiPanelDataContainer.h"
#include "core/model/LevelEditorTestData.h"
#include "gameplay/hud/IngameGuiManager.h"
#include "gameplay/level/Level.h"
#include "gameplay/run/ITutorialProgress.h"
#include "meta/rewards/PhysicalStrength.h"
#include "visuals/environment/EnvironmentManager.h"

namespace tilehop {

namespace {

// Taps are ignored for 0.1 s after the initialisation, back included; then the first tap
// shows the ball and only the next one starts the run.
TEST_F(GameRunFixture, InputAfterInitialisationWaitsOutTheDeadTimeThenShowsThenStarts) {
    StartStage(0, 1);
    ASSERT_TRUE(RunUntilInitialized());
    GameController& c = Controller();
    ASSERT_EQ(c.state, GameState::Initialized);
    c.InputOccured(InputEventType::Jump);
    c.InputOccured(InputEventType::Back);
    EXPECT_EQ(c.state, GameState::Initialized);
    EXPECT_EQ(SceneLoader::Pending(), nullptr);

    game->runner.RunFrames(7);  // 0.117 s
    if (c.state == GameState::Initialized) c.InputOccured(InputEventType::Jump);
    EXPECT_EQ(c.state, GameState::BallAppeared);
    c.InputOccured(InputEventType::Jump);
    EXPECT_EQ(c.state, GameState::Playing);
}

// Leaving names the menu's first panel, restores a paused time scale, destroys the
// environment and ignores a second exit while the first load is on its way.
TEST_F(GameRunFixture, ReturnToMainMenuLeavesOnceForTheWorldMap) {
    StartStage(0, 1);
    ASSERT_TRUE(RunUntilInitialized());
    GameController& c = Controller();
    int exits = 0;
    c.onGameWillExit.Add([&exits] { ++exits; });
    EXPECT_TRUE(GameController::environmentManager);
    engine::Time::SetTimeScale(0.0f);  // paused

    c.ReturnToMainMenu();
    c.ReturnToMainMenu();
    c.ReturnToEditor();
    c.NextLevel();
    EXPECT_EQ(exits, 1);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(GameController::environmentManager);
    SceneLoader* loader = SceneLoader::Pending();
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->levelToLoad, 2);
    ASSERT_TRUE(loader->levelData);
    const std::string* first = loader->levelData->Get<std::string>(PayloadKeys::kFirstScreenOfMenu);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(*first, "WorldMapPanel");
}

TEST(GameControllerMenuTest, TheMenuOpensOnThePanelOfTheRunKind) {
    engine::World world;
    GameController* c = world.CreateGameObject("Game")->AddComponent<GameController>();
    EXPECT_STREQ(c->FirstScreenOfMenu(), "Main Menu Controller Panel");
    c->editorTestData = LevelEditorTestData("Level_0_1", ThemeId::Laboratory);
    EXPECT_STREQ(c->FirstScreenOfMenu(), "Main Menu Controller Panel");
    c->dailyChallengeData = DailyChallengeData();
    EXPECT_STREQ(c->FirstScreenOfMenu(), "Daily Challenge Controller Panel");
    c->tutorialData = TutorialData("Tutorial");
    EXPECT_STREQ(c->FirstScreenOfMenu(), "WorldMapPanel");
    c->tutorialData.reset();
    c->stageData = StageData("Level_0_1", 0, 1);
    EXPECT_STREQ(c->FirstScreenOfMenu(), "WorldMapPanel");
}

// The tutorial controller as the game controller reads it.
class TutorialProgressStandIn : public ITutorialProgress {
    ENGINE_COMPONENT(TutorialProgressStandIn)
  public:
    int32_t section = 0;
    bool perfect = false;
    int32_t TutorialSection() const override { return section; }
    bool IsTutorialSectionPerfectDone() const override { return perfect; }
};

TEST(GameControllerTutorialTest, TheSectionIsTheTutorialControllersWhileItLivesElseThePayloads) {
    engine::World world;
    GameController* c = world.CreateGameObject("Game")->AddComponent<GameController>();
    c->tutorialData = TutorialData("Tutorial", 2);
    EXPECT_EQ(c->TutorialSection(), 2);
    EXPECT_FALSE(c->TutorialSectionPerfectDone());

    auto* progress = world.CreateGameObject("Tutorial Controller")->AddComponent<TutorialProgressStandIn>();
    progress->section = 1;
    progress->perfect = true;
    c->tutorialProgress = progress;
    EXPECT_EQ(c->TutorialSection(), 1);
    EXPECT_TRUE(c->TutorialSectionPerfectDone());
    EXPECT_EQ(c->SaveTutorialSection(), 1);

    world.DestroyImmediate(progress->gameObject());
    EXPECT_EQ(c->TutorialSection(), 2);
    EXPECT_FALSE(c->TutorialSectionPerfectDone());
}

class NextLevelTest : public GameRunFixture {
  protected:
    // The game scene of the stage, initialised, with the stage finished and the stamina given.
    GameController& At(int pack, int level, bool finished, int32_t stamina) {
        StartStage(pack, level);
        EXPECT_TRUE(RunUntilInitialized());
        if (finished) SaveManager::Instance()->GetLevelProgress(pack, level)->finished = true;
        PhysicalStrength::Instance()->PhysicalValues = stamina;
        return Controller();
    }
    static const StageData* PendingStage() {
        SceneLoader* loader = SceneLoader::Pending();
        return loader != nullptr && loader->levelData ? loader->levelData->Get<StageData>("stageData") : nullptr;
    }
};

TEST_F(NextLevelTest, LoadsTheNextUnlockedStageWithoutStaminaBeforeLevelTwoOfPackOne) {
    GameController& c = At(0, 2, true, 5);
    c.NextLevel();
    const StageData* next = PendingStage();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->levelPackNumber, 1);
    EXPECT_EQ(next->levelNumber, 0);
    EXPECT_EQ(next->levelResource, "Level_1_0");
    EXPECT_EQ(PhysicalStrength::Instance()->PhysicalValues, 5);
}

TEST_F(NextLevelTest, AStageThatIsNotUnlockedLoadsNothingAndCostsNothing) {
    GameController& c = At(1, 1, false, 5);
    c.NextLevel();
    EXPECT_EQ(SceneLoader::Pending(), nullptr);
    EXPECT_EQ(PhysicalStrength::Instance()->PhysicalValues, 5);
}

TEST_F(NextLevelTest, WithoutStaminaNothingHappens) {
    GameController& c = At(0, 1, true, 0);
    c.NextLevel();
    EXPECT_EQ(SceneLoader::Pending(), nullptr);
}

// After the last stage there is no next one: the out-of-levels message opens, no stamina is
// taken, and closing the message returns to the menu.
TEST_F(NextLevelTest, AfterTheLastStageTheMessageOpensAndNoStaminaIsTaken) {
    GameController& c = At(1, 2, true, 5);
    c.NextLevel();
    EXPECT_EQ(PendingStage(), nullptr);
    EXPECT_EQ(PhysicalStrength::Instance()->PhysicalValues, 5);
    tilehop::IngameGuiManager* gui = tilehop::IngameGuiManager::Ingame();
    ASSERT_NE(gui, nullptr);
    EXPECT_EQ(gui->ShownScreen(), "GenericPopup");
    game->runner.RunSeconds(1.5);  // the popup has opened
    auto* data = gui->GetLoadedPopupWithId("GenericPopup");
    ASSERT_NE(data, nullptr);
    auto* popup = dynamic_cast<tilehop::GenericMessagePopup*>(data->panel.Get());
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->okayButton.Get(), nullptr);
    popup->okayButton->Press();
    ASSERT_NE(SceneLoader::Pending(), nullptr);
    EXPECT_EQ(SceneLoader::Pending()->levelToLoad, 2);
}

// From pack 1 level 2 on the next level costs one point, once, even when pressed twice.
TEST_F(NextLevelTest, PackOneFromLevelTwoTakesOnePointOnce) {
    GameController& c = At(1, 2, true, 5);
    PrefabDatabase::Instance()->levelPacks[1].levelResources.push_back("Level_1_0");
    c.NextLevel();
    c.NextLevel();
    const StageData* next = PendingStage();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->levelNumber, 3);
    EXPECT_EQ(PhysicalStrength::Instance()->PhysicalValues, 4);
    EXPECT_EQ(SaveManager::Instance()->GetSignIn("PhysicalValues").value_or(""), "4");
}

// A test play restarts on its own level, in the same level object.
TEST_F(GameRunFixture, RestartOfATestPlayKeepsTheTestLevel) {
    NewWorld();
    GameRunOptions options;
    options.kind = GameRunOptions::RunKind::TestLevel;
    options.levelName = "Level_1_0";
    std::string error;
    game->session.Load(RunSession::PayloadFor(options, error));
    IdlePlayer idle;
    ASSERT_EQ(Play(idle).state, GameState::FinishedFailed);
    Level* level = Controller().CurrentLevel();
    const Position end = Controller().CurrentLevelData()->EndPosition();

    Controller().RestartGame(false);
    ASSERT_TRUE(RunUntilInitialized());
    ASSERT_TRUE(Controller().IsEditorTest());
    EXPECT_EQ(Controller().editorTestData->levelName, "Level_1_0");
    EXPECT_EQ(Controller().CurrentLevel(), level);
    EXPECT_EQ(Controller().CurrentLevelData()->EndPosition(), end);
    OraclePlayer oracle;
    EXPECT_EQ(Play(oracle).state, GameState::FinishedSuccess);
}

// A scene loaded without payload plays the default level.
TEST_F(GameRunFixture, WithoutPayloadTheDefaultLevelIsPlayed) {
    NewWorld();
    game->runner.StartScene(3);
    ASSERT_TRUE(RunUntilInitialized());
    EXPECT_FALSE(Controller().IsNormalStage());
    OraclePlayer oracle;
    EXPECT_EQ(Play(oracle).state, GameState::FinishedSuccess);
}

}  // namespace

}  // namespace tilehop
