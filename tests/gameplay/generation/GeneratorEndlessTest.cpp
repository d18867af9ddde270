// The segment generator: the warm-up, joining one segment (cells, heights, spline placement,
// what the last tile carries), and endless runs: growth ahead of the ball, freeing behind it,
// ball actions during a join, and restarts that leave nothing behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GeneratorTestFixture.h"
#include "gameplay/level/GameSpline.h"
#include "platform/spline/SplineComponent.h"

namespace tilehop {

namespace {

using gentest::GeneratorFixture;

class GeneratorTest : public GeneratorFixture {
  protected:
    // An endless track with its warm-up built and no ball yet.
    void BuildEndless(bool restarted = false) {
        Run(generator->BuildTrack(*levels, std::nullopt, restarted));
        ASSERT_NE(View(), nullptr);
    }

    // A ball action at that index; then the frames a join needs.
    void ActAt(int32_t index, int frames = 3) {
        ball = Position(index, 1, 0);
        generator->OnBallAction(BallAction());
        StepFrames(frames);
    }

    static int32_t MinLiveIndex(const LevelData& track) {
        int32_t min = INT32_MAX;
        for (const TileDataPtr& t : *track.tiles) {
            if (t) min = std::min(min, t->position.index);
        }
        return min;
    }

    size_t SplineObjects() { return world.FindObjectsOfType<GameSpline>(true).size(); }

    static std::shared_ptr<LevelData> SegmentOf(const std::vector<TileDataPtr>& cells, const char* spline) {
        auto data = MakeData(cells);
        if (spline != nullptr) data->AddSpline(0, SplineData(std::string(spline)));
        return data;
    }
};

TEST_F(GeneratorTest, WarmupIsFiveColumnsOnTheStartSpline) {
    std::shared_ptr<LevelData> warmup = EndlessController::CreateWarmup(5);
    EXPECT_EQ(warmup->GetTile(0, 1, 0)->type, TileType::Start);
    for (int32_t i = 1; i < 5; ++i) EXPECT_EQ(warmup->GetTile(i, 1, 0)->type, TileType::Basic) << i;
    for (int32_t i = 0; i < 5; ++i) EXPECT_TRUE(warmup->IsEmptyAt(Position(i, 0, 0))) << i;
    EXPECT_EQ(warmup->tiles->Count(), 5u);
    EXPECT_EQ(warmup->tiles->GetRightMost(), Position(4, 1, 0));
    ASSERT_NE(warmup->splinesForLayer.Find(0), nullptr);
    EXPECT_EQ(warmup->splinesForLayer.Find(0)->prefabName, std::optional<std::string>("Curve_endless_start"));

    EXPECT_EQ(generator->GenerateFirst(true)->tiles->Count(), 5u);
    EXPECT_EQ(generator->RightMost(), Position(4, 1, 0));
}

TEST_F(GeneratorTest, JoinedSegmentContinuesTheTrackOnItsOwnSpline) {
    BuildEndless();
    Level* level = View();
    ASSERT_EQ(level->SegmentCount(), 1);  // the warm-up
    ASSERT_NE(level->Spline(), nullptr);

    // Left-most cell (0, 2, 0), joined to a track whose right-most tile is (4, 1, 0).
    auto segment = SegmentOf({Cell(0, 2, 0, TileType::Basic), Cell(1, 2, 0, TileType::Basic),
                              Cell(2, 3, 0, TileType::Basic), Cell(2, 2, 0, TileType::Spike)},
                             "Straight");
    segment->tiles->Trim();
    const int32_t shiftY = Track()->CalculateShiftOnY(*segment);
    EXPECT_EQ(shiftY, -1);
    Run(generator->BuildSegment(generator->RightMost().index, shiftY, segment, true));

    const LevelData* track = Track();
    EXPECT_EQ(track->GetTile(5, 1, 0)->type, TileType::Basic);
    EXPECT_EQ(track->GetTile(6, 1, 0)->type, TileType::Basic);
    EXPECT_EQ(track->GetTile(7, 2, 0)->type, TileType::Basic);
    EXPECT_EQ(track->GetTile(7, 1, 0)->type, TileType::Spike);
    EXPECT_EQ(track->GetTile(8, 1, 0)->type, TileType::End) << "after the lowest tile of the last column";
    EXPECT_EQ(generator->RightMost(), Position(8, 1, 0));
    EXPECT_FALSE(generator->BuildInProgress());

    Level::RuntimeSegmentPtr joined = level->GetLastSegment();
    ASSERT_NE(joined, nullptr);
    EXPECT_EQ(level->SegmentCount(), 2);
    EXPECT_EQ(joined->start, Position(5, 1, 0));
    EXPECT_EQ(joined->end, Position(7, 1, 0));
    GameSpline* spline = joined->spline.Get();
    ASSERT_NE(spline, nullptr);
    EXPECT_EQ(spline->transform()->Parent(), level->transform()) << "the spline ends with the view";

    // The warm-up spline ends at x 5 heading +x; the track's end (4, 1, 0) lies at (4, 1, 0):
    // the new spline begins one tile width on, at (5, 1, 0).
    const platform::Spline& curve = spline->TrackSpline()->GetSpline();
    EXPECT_NEAR(curve.GetPosition(0).x, 5.0f, 1e-4f);
    EXPECT_NEAR(curve.GetPosition(0).y, 1.0f, 1e-4f);
    EXPECT_NEAR(curve.GetPosition(0).z, 0.0f, 1e-4f);
    const engine::Vector3 first = level->GetWorldCoordsForPosition(5, 1, 0).position;
    EXPECT_NEAR(first.x, 5.0f, 1e-3f);
    EXPECT_NEAR(level->GetWorldCoordsForPosition(7, 2, 0).position.x, 7.0f, 1e-3f);

    // The track's last tile carries the spline and the segment.
    Tile* last = level->GetTile(generator->RightMost());
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->segment, joined);
    ASSERT_EQ(last->stuffToDestroy.size(), 1u);
    EXPECT_EQ(last->stuffToDestroy[0].Get(), spline->gameObject());
    EXPECT_TRUE(last->data->type == TileType::End);
}

TEST_F(GeneratorTest, SegmentWithoutSplineIsJoinedAlongAStraightLine) {
    BuildEndless();
    for (const char* spline : {static_cast<const char*>(nullptr), "NoSuchSpline"}) {
        SCOPED_TRACE(spline != nullptr ? spline : "none");
        const int32_t start = generator->RightMost().index + 1;
        auto segment = SegmentOf({Cell(0, 1, 0, TileType::Basic), Cell(1, 1, 0, TileType::Basic)}, spline);
        segment->tiles->Trim();
        Run(generator->BuildSegment(generator->RightMost().index, 0, segment, false));
        EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "joined along a straight line"));
        ASSERT_NE(View()->GetLastSegment()->spline.Get(), nullptr);
        EXPECT_EQ(generator->RightMost().index, start + 1);
        const float x0 = View()->GetWorldCoordsForPosition(start, 1, 0).position.x;
        const float x1 = View()->GetWorldCoordsForPosition(start + 1, 1, 0).position.x;
        EXPECT_NEAR(x1 - x0, 1.0f, 1e-3f);
        EXPECT_NEAR(x0, static_cast<float>(start), 1e-3f);
        log.Clear();
    }
}

TEST_F(GeneratorTest, AppendAndFreeThresholds) {
    BuildEndless();
    // The ball at index 0, right-most index 4: 4 < 10 starts an append.
    ball = Position(0, 1, 0);
    generator->OnBallAction(BallAction());
    EXPECT_TRUE(generator->BuildInProgress());
    EXPECT_EQ(generator->lastPlayerPos, Position(0, 1, 0));

    // Ball actions during the join change nothing, not even the last position.
    ball = Position(3, 1, 0);
    generator->OnBallAction(BallAction());
    EXPECT_EQ(generator->lastPlayerPos, Position(0, 1, 0));
    StepFrames(3);
    ASSERT_FALSE(generator->BuildInProgress());

    // Keep joining until the track reaches index 20 or more.
    while (generator->RightMost().index < 20) ActAt(0);
    const int32_t right = generator->RightMost().index;
    const int32_t segments = View()->SegmentCount();

    // Ball exactly distanceToSpawn before rightMost: no append. Cells more than 3 behind go.
    const int32_t at = right - 10;
    ActAt(at);
    EXPECT_EQ(View()->SegmentCount(), segments);
    EXPECT_EQ(generator->lastPlayerPos, Position(at, 1, 0));
    EXPECT_EQ(MinLiveIndex(*Track()), at - 3) << "a distance of 3 is not more than 3";
    for (const auto& [cell, handle] : View()->Tiles()) EXPECT_GE(cell.index, at - 3);

    // One index on: an append.
    ActAt(at + 1);
    EXPECT_EQ(View()->SegmentCount(), segments + 1);
}

TEST_F(GeneratorTest, EndlessRunKeepsAFixedWindowAroundTheBall) {
    BuildEndless();
    StepFrames(4);  // the warm-up's two early ball actions (no ball yet: nothing)
    EXPECT_EQ(View()->SegmentCount(), 1);

    std::vector<int32_t> liveTiles;
    std::vector<size_t> splines;
    for (int32_t i = 0; i < 400; ++i) {
        ActAt(i);
        ASSERT_FALSE(generator->BuildInProgress()) << i;
        const LevelData& track = *Track();
        ASSERT_GE(MinLiveIndex(track), i - 3) << "a cell more than 3 behind the ball at " << i;
        if (i >= 20) {
            ASSERT_GE(generator->RightMost().index - i, 10) << "at " << i;
        }
        liveTiles.push_back(View()->TileCount());
        splines.push_back(SplineObjects());
    }
    EXPECT_GT(View()->SegmentCount(), 10);
    EXPECT_EQ(generator->lastPlayerPos, Position(399, 1, 0));
    // The live tiles stay within the same band the whole run: the window around the ball
    // moves, it does not grow.
    const int32_t early = *std::max_element(liveTiles.begin() + 20, liveTiles.begin() + 200);
    const int32_t late = *std::max_element(liveTiles.begin() + 200, liveTiles.end());
    EXPECT_LE(late, early + early / 2) << early << " then " << late;
    // Passed segments give their splines back: the warm-up's and at most a few live ones.
    EXPECT_LE(*std::max_element(splines.begin() + 200, splines.end()), 5u);
}

TEST_F(GeneratorTest, EndlessRestartLeavesNothingBehind) {
    // Every append is the same segment, so every attempt builds the same track.
    database->test = {SegmentDatabase::SegmentPath("endless_easy_1")};
    BuildEndless();
    std::vector<size_t> objects;
    for (int attempt = 0; attempt < 4; ++attempt) {
        for (int32_t i = 0; i < 40; ++i) ActAt(i);
        // Restart in the middle of a join: the new attempt must still grow.
        ball = Position(generator->RightMost().index - 1, 1, 0);
        generator->OnBallAction(BallAction());
        ASSERT_TRUE(generator->BuildInProgress());
        ball.reset();
        BuildEndless(true);
        StepFrames(4);
        EXPECT_FALSE(generator->BuildInProgress());
        EXPECT_EQ(generator->RightMost(), Position(4, 1, 0));
        EXPECT_EQ(View()->SegmentCount(), 1);
        ActAt(0);
        EXPECT_GT(generator->RightMost().index, 4) << "the track grows after the restart";
        objects.push_back(world.ObjectCount());
    }
    EXPECT_EQ(levels->transform()->ChildCount(), 1) << "one view";
    for (size_t i = 1; i < objects.size(); ++i) EXPECT_EQ(objects[i], objects[0]) << "attempt " << i;
}

}  // namespace

}  // namespace tilehop
