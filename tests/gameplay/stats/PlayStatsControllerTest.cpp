// The run statistics with a stand-in run: tries, pickups, checkpoint snapshots, the revive's
// beat count, the end of a run and progress on levels without a usable end cell.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>

#include "core/save/SaveManager.h"
#include "engine/io/Application.h"
#include "engine/io/TempDir.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "gameplay/level/StageData.h"
#include "gameplay/run/DailyChallengeData.h"
#include "gameplay/run/TutorialData.h"
#include "gameplay/stats/PlayStatsController.h"

namespace tilehop {

namespace {

// Exercises the run statistics by standing in for the game: the fake host hands out run data and
// events, and the tests raise those events by hand. Each fixture test calls Init first, then
// invokes start, pickup or end, and checks both the controller's live `playStats` and what reached
// the save manager. Saves go to a temporary folder, and replacing the world gives a fresh save
// manager, which shows what was really written. The closing tests need no world: they check the
// progress and percent arithmetic and the copying of PlayStats.
class FakeRun : public IPlayStatsHost {
  public:
    std::optional<StageData> stage;
    std::optional<DailyChallengeData> daily;
    std::optional<TutorialData> tutorial;
    Position ball{3, 1, 0};
    int32_t exit = 40;
    engine::Event<> started;
    engine::Event<const TileData&> pickup;
    engine::Event<bool> ended;
    engine::Event<Tile*> jumped;

    // An empty optional becomes a null pointer, which is how a test describes a run of another
    // kind. The optional is read at each call, so a test may change it after SetHost. The pointer
    // leads into the fake itself and is good only until that optional is reset.
    const StageData* StageRun() const override { return stage ? &*stage : nullptr; }
    const DailyChallengeData* DailyRun() const override { return daily ? &*daily : nullptr; }
    const TutorialData* TutorialRun() const override { return tutorial ? &*tutorial : nullptr; }
    Position BallCell() const override { return ball; }
    int32_t ExitCellIndex() const override { return exit; }
    engine::Event<>& OnGameStartedEvent() override { return started; }
    engine::Event<const TileData&>& OnPickupEvent() override { return pickup; }
    engine::Event<bool>& OnGameEndedEvent() override { return ended; }
    engine::Event<Tile*>* OnJumpedOnTileEvent() override { return &jumped; }
};

class PlayStatsControllerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Application::ResetPathsForTests();
        engine::Application::SetPersistentDataPath(saves.Path());
        world = std::make_unique<engine::World>();
        stats = world->CreateGameObject("Stats")->AddComponent<PlayStatsController>();
        // The same pair, 0 and 1, is what the tests pass to GetLevelProgress and IsCoinCollected;
        // change them together.
        run.stage = StageData("Level_0_1", 0, 1);
        stats->SetHost(&run);
        stats->onPlayStatsChanged.Add([this] { ++changes; });
    }
    void TearDown() override {
        // Members die in reverse order of declaration, so without this reset `run` would go before
        // the world whose controller was given its address. It also ends the world while the data
        // path still points at the temporary folder.
        world.reset();
        engine::Application::ResetPathsForTests();
    }
    // The index becomes the first coordinate of the tile's position, the other two being fixed:
    // Pickup(4, ...) is found again as Position(4, 1, 0).
    static TileData Pickup(int index, PickupType type) {
        TileData tile(index, 1, 0, TileType::Basic);
        tile.pickupData = PickupData(type);
        return tile;
    }
    // Asks for the instance on each call instead of keeping a pointer, since a test that replaces
    // the world gets another manager.
    SaveManager& Save() { return *SaveManager::Instance(); }

    testutil::TempDir saves;
    std::unique_ptr<engine::World> world;
    FakeRun run;
    // Belongs to the world, so it dangles once a test replaces the world.
    PlayStatsController* stats = nullptr;
    int changes = 0;
};

// The tries go 1, 1, 2 over three starts. If each Init attached its handlers again, the third
// start would be counted three times and give 4.
TEST_F(PlayStatsControllerTest, AFreshAttemptCountsATryAndARestartFromACheckpointDoesNot) {
    stats->Init(std::nullopt, false);
    run.started.Invoke();
    EXPECT_EQ(Save().GetLevelProgress(0, 1)->tries, 1);

    PlayStats checkpoint;
    // The position is what marks a restart from a checkpoint. Init's second argument cannot be,
    // because the last restart below also passes true and does count a try.
    checkpoint.lastCheckpointPosition = Position(10, 1, 0);
    stats->Init(checkpoint, true);
    run.started.Invoke();
    EXPECT_EQ(Save().GetLevelProgress(0, 1)->tries, 1);
    // Handlers are attached once: a restart does not count starts twice.
    stats->Init(std::nullopt, true);
    run.started.Invoke();
    EXPECT_EQ(Save().GetLevelProgress(0, 1)->tries, 2);
}

TEST_F(PlayStatsControllerTest, CoinsGoToTheRunAndTheSavePointsOnlyToTheRun) {
    stats->Init(std::nullopt, false);
    // Read as a baseline, so the check below holds whatever total the save begins with.
    const int32_t coinsBefore = Save().GetTotalCollectedCoins();
    run.pickup.Invoke(Pickup(4, PickupType::Coin));
    run.pickup.Invoke(Pickup(6, PickupType::Point));
    run.pickup.Invoke(Pickup(7, PickupType::Empty));
    EXPECT_EQ(stats->playStats.NumberOfCoinsCollected(), 1);
    EXPECT_EQ(stats->playStats.NumberOfPointsCollected(), 1);
    EXPECT_EQ(stats->playStats.coinsCollected.front(), Position(4, 1, 0));
    EXPECT_TRUE(Save().IsCoinCollected(0, 1, Position(4, 1, 0)));
    EXPECT_EQ(Save().GetTotalCollectedCoins(), coinsBefore + 1);
    // A lower bound only: further notifications are allowed. The count runs from SetUp, so it
    // includes those raised by Init.
    EXPECT_GE(changes, 4);
}

// The revive continues the checkpoint's record with the failed attempt's beats.
TEST_F(PlayStatsControllerTest, CheckpointSnapshotCarriesWhatTheReviveContinuesFrom) {
    stats->Init(std::nullopt, false);
    run.pickup.Invoke(Pickup(4, PickupType::Coin));
    stats->playStats.numOfBeats = 80;
    TileData checkpoint(10, 1, 0, TileType::Checkpoint);
    checkpoint.checkpointData.checkpointValue = 2;
    stats->SaveCheckpoint(checkpoint);
    ASSERT_TRUE(stats->IsCheckpointAvaible());
    // Collected after the snapshot, so it is in the live record but not in the checkpoint's. That
    // is why the revived run has 1 coin and not 2.
    run.pickup.Invoke(Pickup(12, PickupType::Coin));
    stats->playStats.numOfBeats = 120;

    // Copied before Init replaces the live record. Only the beats are overwritten: the snapshot's
    // 80 becomes the failed attempt's 120, while coins and checkpoint stay as saved.
    PlayStats revive(*stats->lastCheckpoint);
    revive.numOfBeats = stats->playStats.numOfBeats;
    stats->Init(revive, true);
    EXPECT_EQ(stats->playStats.numOfBeats, 120);
    EXPECT_EQ(stats->playStats.NumberOfCoinsCollected(), 1);
    EXPECT_EQ(stats->playStats.lastCheckpointValue, 2);
    EXPECT_EQ(*stats->playStats.lastCheckpointPosition, Position(10, 1, 0));
    EXPECT_TRUE(stats->IsCheckpointAvaible());
    // Starting without a record is the opposite case: it forgets the checkpoint and sets the beats
    // back to 0.
    stats->Init(std::nullopt, true);
    EXPECT_FALSE(stats->IsCheckpointAvaible());
    EXPECT_EQ(stats->playStats.numOfBeats, 0);
}

// A successful end overrides the measured progress, here 0.4, with 1. The finished flag is checked
// twice, in the live manager and then in one that had to read it from the folder.
TEST_F(PlayStatsControllerTest, SuccessStoresFullProgressAndSavesTheStage) {
    stats->Init(std::nullopt, false);
    stats->playStats.progress = 0.4f;
    stats->playStats.numOfBeats = 50;
    run.ended.Invoke(true);
    EXPECT_FLOAT_EQ(stats->playStats.progress, 1.0f);
    EXPECT_TRUE(Save().GetLevelProgress(0, 1)->finished);

    // The written section holds it: a new manager reads it back.
    world = std::make_unique<engine::World>();
    EXPECT_TRUE(SaveManager::Instance()->GetLevelProgress(0, 1)->finished);
}

TEST_F(PlayStatsControllerTest, TestPlaysRecordNothing) {
    // With the stage gone, all three run accessors return null. The live record still counts the
    // coin, but level 0, 1 in the save stays untouched.
    run.stage.reset();
    stats->Init(std::nullopt, false);
    run.started.Invoke();
    run.pickup.Invoke(Pickup(4, PickupType::Coin));
    run.ended.Invoke(true);
    EXPECT_EQ(stats->playStats.NumberOfCoinsCollected(), 1);
    EXPECT_EQ(Save().GetLevelProgress(0, 1)->tries, 0);
    EXPECT_FALSE(Save().IsCoinCollected(0, 1, Position(4, 1, 0)));
}

// Endless runs and test plays record no result, but the end of every run writes the in-game
// section with what the run changed in it meanwhile.
TEST_F(PlayStatsControllerTest, EveryRunSavesTheInGameSectionAtItsEnd) {
    struct Case {
        const char* name;
        bool success;
        std::optional<DailyChallengeData> daily;
    };
    const Case cases[] = {{"endless run or test play, finished", true, std::nullopt},
                          {"endless run or test play, failed", false, std::nullopt},
                          {"daily, failed", false, DailyChallengeData()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Has no stage from the start, so at most the daily data of the case is set. It must
        // outlive `recorder`, which holds its address; replacing the world at the end of the loop
        // body destroys the recorder first.
        FakeRun other;
        other.daily = c.daily;
        auto* recorder = world->CreateGameObject("Stats")->AddComponent<PlayStatsController>();
        recorder->SetHost(&other);
        recorder->Init(std::nullopt, false);
        // Rises by 7 with each case, as every new manager starts from the amount just read back. A
        // section left over from the case before therefore cannot pass for this one's.
        const int32_t coins = Save().GetTotalCollectedCoins() + 7;
        Save().SetCoinsToAmount(coins);  // changed in memory, not written
        other.ended.Invoke(c.success);

        world = std::make_unique<engine::World>();  // a new manager reads the section back
        EXPECT_EQ(SaveManager::Instance()->GetTotalCollectedCoins(), coins);
    }
}

TEST(PlayStatsProgressTest, ProgressIsTheIndexOverTheEndIndexAndNeverNaNOrInfinite) {
    struct Case {
        int32_t index;
        int32_t exit;
        float progress;
    };
    // Past the end, 20 / 10 is held at 1, and -3 / 10 is held at 0. An end index of 0 or below
    // gives 0, where plain division would give infinity for 5 / 0 and NaN for 0 / 0.
    const Case cases[] = {{5, 10, 0.5f}, {10, 10, 1.0f}, {20, 10, 1.0f}, {-3, 10, 0.0f},
                          {5, 0, 0.0f},  {0, 0, 0.0f},   {5, -1, 0.0f}};
    for (const Case& c : cases) {
        const float p = PlayStatsController::ProgressFor(c.index, c.exit);
        EXPECT_TRUE(std::isfinite(p)) << c.index << "/" << c.exit;
        EXPECT_FLOAT_EQ(p, c.progress) << c.index << "/" << c.exit;
    }
}

// 0.625 is exact in binary, so it gives a true tie at 62.5, which goes to the even 62; rounding
// halves up would give 63. 0.666 is no tie and goes from 66.6 to 67. NaN is turned into 0 before
// it can reach an integer.
TEST(PlayStatsProgressTest, DailyPercentRoundsHalvesToEven) {
    EXPECT_EQ(PlayStatsController::DailyPercent(0.625f), 62);
    EXPECT_EQ(PlayStatsController::DailyPercent(0.666f), 67);
    EXPECT_EQ(PlayStatsController::DailyPercent(1.0f), 100);
    EXPECT_EQ(PlayStatsController::DailyPercent(std::nanf("")), 0);
}

// The copy constructor is deliberately not memberwise: the two record flags start out false in the
// copy. The revive relies on such a copy to carry on an attempt.
TEST(PlayStatsTest, CopyKeepsTheAttemptAndDropsTheRecordFlags) {
    PlayStats a;
    a.progress = 0.3f;
    a.coinsCollected = {Position(1, 1, 0), Position(2, 1, 0)};
    a.numOfBeats = 9;
    a.wasRecord = true;
    a.wasRecordTime = true;
    const PlayStats b(a);
    EXPECT_EQ(b.coinsCollected, a.coinsCollected);
    EXPECT_EQ(b.numOfBeats, 9);
    EXPECT_FALSE(b.wasRecord);
    EXPECT_FALSE(b.wasRecordTime);
}

}  // namespace

}  // namespace tilehop
