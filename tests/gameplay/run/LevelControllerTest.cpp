// The level controller: building and taking over the view, growing and moving tiles on beats,
// the tiles the ball stands on, pickups one frame late, and its links to the game controller.
#include <gtest/gtest.h>

#include <vector>

#include "engine/pool/ObjectPool.h"
#include "gameplay/level/LevelViewTestFixture.h"
#include "gameplay/level/Pickup.h"
#include "gameplay/run/LevelController.h"

namespace {

class LevelControllerTest : public LevelViewTestBase {
  protected:
    void SetUp() override {
        LevelViewTestBase::SetUp();
        controller = world.CreateGameObject("Level Controller")->AddComponent<LevelController>();
        controller->links.ballPosition = [this] { return ball; };
        controller->links.attachRunEvents = [this](LevelController&, bool keptView) { attached.push_back(keptView); };
        controller->onJumpedOnTile.Add([this](Tile* t) { jumpedOn.push_back(t); });
    }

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
        for (const auto& c : special) data->CreateTile(c);
        return data;
    }

    static TileDataPtr Growing(int32_t index, int32_t growHeight) {
        auto t = Cell(index, 0, 0, TileType::VerticalGrowing);
        t->growingTileData.growHeight = growHeight;
        return t;
    }

    void BeatAt(int beatIndex, int32_t ballIndex) {
        ball = Position(ballIndex, 0, 0);
        controller->Beat(beatIndex, 0.0f);
    }

    LevelController* controller = nullptr;
    Position ball;
    std::vector<bool> attached;
    std::vector<Tile*> jumpedOn;
};

TEST_F(LevelControllerTest, BuildsTheViewFromTheLevelTemplateAndLinksOnce) {
    Level* level = Build(Track(6, {}));
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->transform()->Parent(), controller->transform());
    EXPECT_EQ(level->TileCount(), 6);
    EXPECT_NE(level->staticTileRoot.Get(), nullptr);
    EXPECT_EQ(attached, std::vector<bool>{false});
    const ConfigDatabase::LevelConfig config = ConfigDatabase::Instance()->levelConfig;
    EXPECT_EQ(level->SmallHeight(), config.smallHeight);
    EXPECT_NEAR(level->GetTile(0, 0, 0)->CylinderLocalScale().z, config.smallHeight, 1e-6f);

    // Building again (an endless restart) replaces the view and attaches nothing more.
    engine::Handle<engine::GameObject> first(level->gameObject());
    Level* second = Build(Track(3, {}), true);
    StepFrames(1);
    EXPECT_NE(second, level);
    EXPECT_FALSE(first);
    EXPECT_EQ(attached.size(), 1u);
}

TEST_F(LevelControllerTest, MissingLevelTemplateIsLoggedAndTheViewStillBuilt) {
    controller->levelPrefab.SetPath("Prefabs/Level/Missing");
    Level* level = Build(Track(4, {}));
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->TileCount(), 4);
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "Prefabs/Level/Missing"));
}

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
    int beat = 1;
    for (const Step& s : steps) {
        BeatAt(beat++, s.ball);
        EXPECT_EQ(controller->HasDoneAction(at8), s.grown8) << "ball " << s.ball;
        EXPECT_EQ(controller->HasDoneAction(at10), s.grown10) << "ball " << s.ball;
    }
    StepFrames(20);
    const float h = controller->levelConfig.tileHeight;
    EXPECT_NEAR(at8->transform()->LocalPosition().y, 1 * h, 1e-4f);  // grew once only
    EXPECT_NEAR(at10->transform()->LocalPosition().y, 2 * h, 1e-4f);
    EXPECT_NEAR(at10->CylinderLocalScale().z, controller->levelConfig.smallHeight + 2 * h, 1e-4f);

    // Restart in place: the kept view is reverted and the tiles grow again.
    controller->BuildLevel(level, true);
    EXPECT_FALSE(controller->HasDoneAction(at8));
    EXPECT_NEAR(at8->transform()->LocalPosition().y, 0.0f, 1e-4f);
    BeatAt(1, 8);
    EXPECT_TRUE(controller->HasDoneAction(at8));
    EXPECT_TRUE(controller->HasDoneAction(at10));
    EXPECT_EQ(attached.size(), 1u);
}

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
        BeatAt(s.beat, 1);
        StepFrames(15);
        EXPECT_EQ(data->GetTile(5, 0, 0)->movingTileData.state, s.state) << "beat " << s.beat;
        EXPECT_NEAR(tile->transform()->Position().x, s.x, 1e-4f) << "beat " << s.beat;
    }
}

TEST_F(LevelControllerTest, TheStartTileIsJumpedOnAtInitialisation) {
    Level* level = Build(Track(5, {}));
    controller->links.ballPosition = nullptr;  // no ball yet: the level's start cell
    controller->OnGameInitialized();
    Tile* start = level->GetTile(0, 0, 0);
    ASSERT_EQ(jumpedOn.size(), 2u);  // the plain and the growing-adjusted look-up
    EXPECT_EQ(jumpedOn[0], start);
    EXPECT_EQ(jumpedOn[1], start);

    // Off the track nothing is jumped on.
    controller->links.ballPosition = [this] { return ball; };
    jumpedOn.clear();
    BeatAt(1, 40);
    EXPECT_TRUE(jumpedOn.empty());
}

TEST_F(LevelControllerTest, TheGrownTopCellStandsForTheGrowingTile) {
    auto data = Track(6, {Growing(3, 2)});
    Level* level = Build(data);
    ASSERT_EQ(data->growingTilesAdjustedPositions.count(Position(3, 2, 0)), 1u);
    jumpedOn.clear();
    ball = Position(3, 2, 0);
    controller->Beat(1, 0.0f);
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
    EXPECT_NE(tile->pickup.Get(), nullptr);
    StepFrames(1);
    EXPECT_EQ(tile->pickup.Get(), nullptr);
    EXPECT_NE(tile->PickedUpPickup(), nullptr);

    controller->OnCheckpoint(*checkpoint);
    EXPECT_TRUE(log.Contains("Checkpoint tile activated"));
}

}  // namespace
