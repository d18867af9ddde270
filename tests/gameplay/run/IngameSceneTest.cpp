// The game scene as shipped: the ball rests on its start tile and hops on top of the track
// (a tile's top is its cell's world height, the ball's lowest point is its origin).
#include <gtest/gtest.h>

#include <algorithm>

#include "GameControllerTestFixture.h"
#include "engine/scene/Transform.h"
#include "gameplay/ball/BallController.h"
#include "gameplay/level/Level.h"

namespace tilehop {

namespace {

TEST_F(GameRunFixture, BallRestsOnItsStartTileAndNeverSinksBelowTheTrack) {
    StartStage(0, 1);
    ASSERT_TRUE(RunUntilInitialized());
    Level& view = *Controller().CurrentLevel();
    const LevelData& data = *view.Data();
    const Ball* ball = Controller().ballController->ball.Get();
    ASSERT_NE(ball, nullptr);
    const float startY = view.GetWorldCoordsForPosition(data.StartPosition()).position.y;
    EXPECT_NEAR(ball->transform()->Position().y, startY, 1e-4f);

    float lowestCell = startY;
    for (const TileDataPtr& t : *data.tiles) {
        if (t && t->type != TileType::Empty) {
            lowestCell = std::min(lowestCell, view.GetWorldCoordsForPosition(t->position).position.y);
        }
    }
    OraclePlayer oracle;
    float lowestBall = ball->transform()->Position().y;
    for (int frame = 0; frame < 600 && Controller().state != GameState::FinishedSuccess; ++frame) {
        ASSERT_TRUE(game->runner.Step());
        oracle.AfterFrame(game->runner.Script());
        if (const Ball* b = Controller().ballController->ball.Get())
            lowestBall = std::min(lowestBall, b->transform()->Position().y);
    }
    EXPECT_EQ(Controller().state, GameState::Playing);
    EXPECT_GE(lowestBall, lowestCell - 1e-3f);
}

}  // namespace

}  // namespace tilehop
