// The level controller: building and taking over the view, growing and moving tiles on beats,
// the tiles the ball stands on, pickups one frame late, and what it reads of its run host.
#include <gtest/gtest.h>

#include <vector>

#include "engine/pool/ObjectPool.h"
#include "gameplay/level/LevelViewTestFixture.h"
#include "gameplay/level/LevelViewTestRun.h"
#include "gameplay/level/Pickup.h"
#include "gameplay/run/LevelController.h"
#include "visuals/batching/BatchPosition.h"
#include "visuals/batching/Batchable.h"

namespace tilehop {

// The run host: the ball's cell is a field, the views are shown in `viewRun`.
class LevelControllerTestRun : public engine::Component, public ILevelRunHost {
    ENGINE_COMPONENT(LevelControllerTestRun)

  public:
    // Tests write this cell before each beat; it keeps its value until the next write, so a later
    // beat reads the old cell again.
    Position ball;
    engine::Event<const TileData&> onPickup;
    engine::Event<const TileData&> onCheckpoint;
    engine::Event<> onBallKilled;
    engine::Event<> onInitialized;
    engine::Event<bool> onGameEnded;
    // Has to be set before a level is built or taken over, because LevelViewHost() hands out
    // whatever it holds at that moment.
    LevelViewTestRun* viewRun = nullptr;

    Position BallCell() const override { return ball; }
    engine::Event<const TileData&>& OnPickupEvent() override { return onPickup; }
    engine::Event<const TileData&>& OnCheckpointEvent() override { return onCheckpoint; }
    engine::Event<>& OnBallKilledEvent() override { return onBallKilled; }
    engine::Event<>& OnInitializedEvent() override { return onInitialized; }
    engine::Event<bool>& OnGameEndedEvent() override { return onGameEnded; }
    engine::InterfaceHandle<ILevelViewHost> LevelViewHost() override { return viewRun; }

    // The listeners of each event: pickup, checkpoint, killed, initialized, ended.
    std::vector<size_t> Listeners() const {
        // The order is part of the contract with the tests: {1, 1, 1, 1, 0} means that everything
        // but the end of the game is followed.
        return {onPickup.Count(), onCheckpoint.Count(), onBallKilled.Count(), onInitialized.Count(),
                onGameEnded.Count()};
    }
};

namespace {

// Puts one run host and one level controller into the world of the base fixture. Tests build a
// level with Build(), place the ball through the host and call the controller directly, then look
// at the tiles, the listener counts or jumpedOn.
class LevelControllerTest : public LevelViewTestBase {
  protected:
    void SetUp() override {
        LevelViewTestBase::SetUp();
        run = world.CreateGameObject("Run")->AddComponent<LevelControllerTestRun>();
        run->viewRun = run->gameObject()->AddComponent<LevelViewTestRun>();
        controller = world.CreateGameObject("Level Controller")->AddComponent<LevelController>();
        controller->SetRunHost(run);
        // Recording starts before any level exists, so a report made during a build would also
        // land in jumpedOn. Tests that count the reports of one beat clear the list first.
        controller->onJumpedOnTile.Add([this](Tile* t) { jumpedOn.push_back(t); });
    }

    // Prepares the data in place and runs the build routine to its end, then returns the
    // controller's view. The routine gets at most 20 frames; one that is still running after them
    // fails the test here, not in the caller.
    Level* Build(std::shared_ptr<LevelData> data, bool isRestarted = false) {
        data->Prepare();
        engine::RoutineHandle h =
            controller->StartCoroutine(controller->BuildLevel(data, ThemeId::Laboratory, isRestarted));
        for (int i = 0; i < 20 && world.Routines().IsRunning(h); ++i) StepFrames(1);
        EXPECT_FALSE(world.Routines().IsRunning(h));
        return controller->level.Get();
    }

    // A flat track 0..n-1 at height 0, start at 0, end at n-1, with some cells replaced.
    static std::shared_ptr<LevelData> Track(int32_t n, const std::vector<TileDataPtr>& special) {
        std::vector<TileDataPtr> cells;
        for (int32_t i = 0; i < n; ++i) {
            cells.push_back(Cell(i, 0, 0, i == 0 ? TileType::Start : i == n - 1 ? TileType::End : TileType::Basic));
        }
        auto data = MakeData(cells);
        // The special cells go in after the plain ones so that they take over their positions.
        // Track(6, {Growing(3, -1)}) gives Start, Basic, Basic, VerticalGrowing, Basic, End.
        for (const auto& c : special) data->CreateTile(c);
        return data;
    }

    // growHeight counts tile heights and is signed: 2 lifts the tile by two of them, -1 sinks it
    // by one.
    static TileDataPtr Growing(int32_t index, int32_t growHeight) {
        auto t = Cell(index, 0, 0, TileType::VerticalGrowing);
        t->growingTileData.growHeight = growHeight;
        return t;
    }

    // The cell is set before the beat because the controller asks the host for it during Beat().
    // Height and lane are fixed at 0, so a test with the ball higher up has to set run->ball
    // itself.
    void BeatAt(int beatIndex, int32_t ballIndex) {
        run->ball = Position(ballIndex, 0, 0);
        controller->Beat(beatIndex, 0.0f);
    }

    LevelControllerTestRun* run = nullptr;
    LevelController* controller = nullptr;
    // Kept in the order of the reports, repeats included, since the tests check how often a tile
    // is reported as well as which one.
    std::vector<Tile*> jumpedOn;
};

TEST_F(LevelControllerTest, BuildsTheViewFromTheLevelTemplateAndFollowsTheRunOnce) {
    Level* level = Build(Track(6, {}));
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->transform()->Parent(), controller->transform());
    EXPECT_EQ(level->TileCount(), 6);
    EXPECT_NE(level->staticTileRoot.Get(), nullptr);
    // A level built from data follows all five events, the end of the game included; a view taken
    // over from another controller leaves that last one out.
    EXPECT_EQ(run->Listeners(), (std::vector<size_t>{1, 1, 1, 1, 1}));
    EXPECT_EQ(level->GetRunHost(), run->viewRun);
    const ConfigDatabase::LevelConfig config = ConfigDatabase::Instance()->levelConfig;
    EXPECT_EQ(level->SmallHeight(), config.smallHeight);
    // The tile lies at height 0, so its column is the bare small height with no tile heights
    // added.
    EXPECT_NEAR(level->GetTile(0, 0, 0)->CylinderLocalScale().z, config.smallHeight, 1e-6f);

    // Building again (an endless restart) replaces the view and attaches nothing more.
    engine::Handle<engine::GameObject> first(level->gameObject());
    Level* second = Build(Track(3, {}), true);
    // The replaced view is checked only after a frame has passed, so its removal need not be
    // immediate.
    StepFrames(1);
    // Only the address of the first view is compared, as the object behind it may be gone by now.
    // The handle taken before the second build is what tells whether it still lives.
    EXPECT_NE(second, level);
    EXPECT_FALSE(first);
    EXPECT_EQ(run->Listeners(), (std::vector<size_t>{1, 1, 1, 1, 1}));
    EXPECT_EQ(second->GetRunHost(), run->viewRun);
}

TEST_F(LevelControllerTest, TakingOverAKeptViewShowsItInTheRunAndFollowsAllButTheEnd) {
    Level* kept = Build(Track(4, {}));
    auto* other = world.CreateGameObject("Other Run")->AddComponent<LevelControllerTestRun>();
    other->viewRun = other->gameObject()->AddComponent<LevelViewTestRun>();
    auto* next = world.CreateGameObject("Next Level Controller")->AddComponent<LevelController>();
    next->SetRunHost(other);
    // This overload takes a finished view instead of data. It is no routine: the level, its host
    // and the listeners are checked without a frame in between.
    next->BuildLevel(kept, false);
    EXPECT_EQ(next->level.Get(), kept);
    EXPECT_EQ(kept->GetRunHost(), other->viewRun);
    EXPECT_EQ(other->Listeners(), (std::vector<size_t>{1, 1, 1, 1, 0}));

    // A host that is gone reads as none: the view is shown in no run.
    world.DestroyImmediate(other->gameObject());
    // The controller is not told that its host went away. It has to notice this through its handle
    // and must clear the view's host instead of leaving the former one in place.
    next->BuildLevel(kept, true);
    EXPECT_EQ(kept->GetRunHost(), nullptr);
}

TEST_F(LevelControllerTest, AKeptViewsMergedTilesJoinTheBatchOfTheRunThatTakesItOver) {
    Level* kept = Build(Track(4, {}));
    std::vector<Batchable*> merged;
    kept->staticTileRoot->gameObject()->GetComponentsInChildren(merged, false);
    // Only the pieces that really are in a batch matter here. The check for an empty list keeps
    // the final loop from passing without having looked at anything.
    std::erase_if(merged, [](Batchable* b) { return !b->IsBatched(); });
    ASSERT_FALSE(merged.empty());
    // The scene ends, and its batches with it.
    for (BatchPosition* tree : world.FindObjectsOfType<BatchPosition>()) world.DestroyImmediate(tree->gameObject());
    // The merged tiles outlive the batch they were in, and their link to it must read as null
    // before the takeover, or the last check would prove nothing.
    ASSERT_EQ(merged[0]->Tree(), nullptr);
    auto* next = world.CreateGameObject("Next Level Controller")->AddComponent<LevelController>();
    next->SetRunHost(run);
    next->BuildLevel(kept, true);
    // Taking the view over must give each piece a batch again, without a frame being stepped.
    for (Batchable* b : merged) EXPECT_NE(b->Tree(), nullptr) << b->gameObject()->Name();
}

TEST_F(LevelControllerTest, MissingLevelTemplateIsLoggedAndTheViewStillBuilt) {
    // Has to come before Build(), which is when the template is looked up.
    controller->levelPrefab.SetPath("Prefabs/Level/Missing");
    Level* level = Build(Track(4, {}));
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->TileCount(), 4);
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "Prefabs/Level/Missing"));
}

// A growing tile acts once the ball is near enough, and is then marked as done so that later beats
// leave it alone. Only a restart clears the mark.
TEST_F(LevelControllerTest, GrowingTilesGrowOncePerAttemptWhenTheBallIsNear) {
    Level* level = Build(Track(14, {Growing(8, 1), Growing(10, 2)}));
    Tile* at8 = level->GetTile(8, 0, 0);
    Tile* at10 = level->GetTile(10, 0, 0);
    ASSERT_NE(at8, nullptr);
    ASSERT_NE(at10, nullptr);

    struct Step {
        int32_t ball;
        bool grown8, grown10;
    } steps[] = {
        {5, false, false}, {7, true, false},  // at most two cells before index 8
        {9, true, true},                      // jumped over 8: the tile at 10 grows now
        {10, true, true},  {11, true, true},
    };
    // Ball 5 is three cells before 8, and ball 7 three before 10, so those tiles stay down. Ball 7
    // is one cell before 8 and ball 9 one before 10, which makes them grow. The marks must then
    // hold for the remaining beats.
    int beat = 1;
    for (const Step& s : steps) {
        BeatAt(beat++, s.ball);
        EXPECT_EQ(controller->HasDoneAction(at8), s.grown8) << "ball " << s.ball;
        EXPECT_EQ(controller->HasDoneAction(at10), s.grown10) << "ball " << s.ball;
    }
    // The mark is set on the beat itself but the movement takes time, so frames are run before the
    // heights are read.
    StepFrames(20);
    const float h = controller->levelConfig.tileHeight;
    EXPECT_NEAR(at8->transform()->LocalPosition().y, 1 * h, 1e-4f);  // grew once only
    EXPECT_NEAR(at10->transform()->LocalPosition().y, 2 * h, 1e-4f);
    // The column gets longer by as much as the tile rises, two tile heights, so its foot stays
    // where it was.
    EXPECT_NEAR(at10->CylinderLocalScale().z, controller->levelConfig.smallHeight + 2 * h, 1e-4f);

    // Restart in place: the kept view is reverted and the tiles grow again.
    controller->BuildLevel(level, true);
    // No frame is run after the restart: the marks and the positions must be back at once, as the
    // next beat depends on both.
    EXPECT_FALSE(controller->HasDoneAction(at8));
    EXPECT_NEAR(at8->transform()->LocalPosition().y, 0.0f, 1e-4f);
    // From cell 8 the two tiles are zero and two cells ahead, so a single beat grows both. Two
    // cells is the far edge of the reach and still counts.
    BeatAt(1, 8);
    EXPECT_TRUE(controller->HasDoneAction(at8));
    EXPECT_TRUE(controller->HasDoneAction(at10));
    EXPECT_EQ(run->Listeners(), (std::vector<size_t>{1, 1, 1, 1, 1}));
}

// Growing by -1 would normally shorten the column. Here the whole tile goes down by one tile
// height and the column keeps its length.
TEST_F(LevelControllerTest, ASinkingTileInAShortColumnMovesInsteadOfGrowing) {
    Level* level = Build(Track(6, {Growing(3, -1)}));
    Tile* tile = level->GetTile(3, 0, 0);
    const float cylinderBefore = tile->CylinderLocalScale().z;
    BeatAt(1, 2);
    StepFrames(20);
    EXPECT_NEAR(tile->transform()->LocalPosition().y, -controller->levelConfig.tileHeight, 1e-4f);
    EXPECT_NEAR(tile->CylinderLocalScale().z, cylinderBefore, 1e-5f);  // column height 1 <= 1
}

TEST_F(LevelControllerTest, MovingTilesShowOnTheOtherSideWhileTheirStateIsRight) {
    auto moving = Cell(5, 0, 0, TileType::HorizontalMoving);
    moving->movingTileData = MovingTileData(MovingTileState::Left, MovingTileState::Left);
    // Cell 6 is left empty because the moving tile is shown there while its state is Right.
    auto data = Track(10, {moving, Cell(6, 0, 0, TileType::Empty)});
    Level* level = Build(data);
    Tile* tile = level->GetTile(5, 0, 0);
    ASSERT_NE(tile, nullptr);
    const float w = controller->levelConfig.tileWidth;

    struct Step {
        int beat;
        MovingTileState state;
        float x;
    } steps[] = {
        {0, MovingTileState::Right, 6 * w},                                     // leaves its cell on beats 0 mod 4
        {1, MovingTileState::Right, 6 * w}, {2, MovingTileState::Left, 5 * w},  // and returns on 2 mod 4
        {4, MovingTileState::Right, 6 * w}, {6, MovingTileState::Left, 5 * w},
    };
    for (const Step& s : steps) {
        // The ball waits on cell 1, away from the moving tile, so only the beat index drives the
        // changes.
        BeatAt(s.beat, 1);
        StepFrames(15);
        // The data still files the tile under cell 5 while it is shown at 6; the state changes,
        // not the cell.
        EXPECT_EQ(data->GetTile(5, 0, 0)->movingTileData.state, s.state) << "beat " << s.beat;
        EXPECT_NEAR(tile->transform()->Position().x, s.x, 1e-4f) << "beat " << s.beat;
    }
}

TEST_F(LevelControllerTest, TheStartTileIsJumpedOnAtInitialisation) {
    Level* level = Build(Track(5, {}));
    // Without a host there is no ball cell to ask for, so the level's start position has to stand
    // in for it.
    controller->SetRunHost({});  // no run host: the level's start cell
    controller->OnGameInitialized();
    Tile* start = level->GetTile(0, 0, 0);
    ASSERT_EQ(jumpedOn.size(), 2u);  // the plain and the growing-adjusted look-up
    EXPECT_EQ(jumpedOn[0], start);
    EXPECT_EQ(jumpedOn[1], start);

    // Off the track nothing is jumped on.
    controller->SetRunHost(run);
    jumpedOn.clear();
    // The track covers cells 0 to 4, so cell 40 has no tile and the beat must pass without a
    // report.
    BeatAt(1, 40);
    EXPECT_TRUE(jumpedOn.empty());
}

TEST_F(LevelControllerTest, TheGrownTopCellStandsForTheGrowingTile) {
    auto data = Track(6, {Growing(3, 2)});
    Level* level = Build(data);
    // The tile lies at height 0 and grows by 2, so its top ends up at height 2. The data has to
    // list that cell although no tile was created there.
    ASSERT_EQ(data->growingTilesAdjustedPositions.count(Position(3, 2, 0)), 1u);
    jumpedOn.clear();
    run->ball = Position(3, 2, 0);
    controller->Beat(1, 0.0f);
    // One report, not two as on the start tile: the plain look-up finds nothing at height 2, and
    // only the adjusted one leads back to the tile at height 0.
    ASSERT_EQ(jumpedOn.size(), 1u);
    EXPECT_EQ(jumpedOn[0], level->GetTile(3, 0, 0));
}

TEST_F(LevelControllerTest, PickupsLeaveOneFrameLaterAndCheckpointsLightAtOnce) {
    auto coin = Cell(2, 0, 0, TileType::Basic);
    coin->pickupData = PickupData(PickupType::Point);
    auto checkpoint = Cell(3, 0, 0, TileType::Checkpoint);
    Level* level = Build(Track(6, {coin, checkpoint}));
    Tile* tile = level->GetTile(2, 0, 0);
    ASSERT_NE(tile->pickup.Get(), nullptr);
    controller->OnPickUp(*coin);
    // Still in place within the same frame; the tile gives it up only when the next frame runs.
    EXPECT_NE(tile->pickup.Get(), nullptr);
    StepFrames(1);
    EXPECT_EQ(tile->pickup.Get(), nullptr);
    // The pickup is not lost when it leaves the tile's pickup field: the tile still gives access
    // to it through PickedUpPickup().
    EXPECT_NE(tile->PickedUpPickup(), nullptr);

    controller->OnCheckpoint(*checkpoint);
    // No frame is stepped after the call, so the log line shows that the checkpoint acts
    // immediately.
    EXPECT_TRUE(log.Contains("Checkpoint tile activated"));
}

}  // namespace

}  // namespace tilehop
