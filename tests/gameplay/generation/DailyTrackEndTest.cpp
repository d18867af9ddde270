// Where a daily track ends in the world: on every day of a year and for each difficulty, the
// End cell (added after the last segment, outside every joined segment) continues the track
// one tile on from the cell before it, whatever the length of the last segment's spline.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "GeneratorTestFixture.h"
#include "core/config/ConfigDatabase.h"
#include "engine/math/Vector3.h"
#include "gameplay/level/ITilePrefabProvider.h"
#include "gameplay/level/LevelViewTestRun.h"
#include "gameplay/run/DailyChallengeData.h"

namespace tilehop {

namespace {

using gentest::GeneratorFixture;

class DailyTrackEndTest : public GeneratorFixture {
  protected:
    void SetUp() override {
        GeneratorFixture::SetUp();
        // The view places the cells after the last segment as a daily run's.
        dailyRun = world.CreateGameObject("Daily Run")->AddComponent<LevelViewTestRun>();
        dailyRun->daily = true;
    }

    // The day's payload as the game makes it: the configured length and coins.
    DailyChallengeData Day(const platform::DateTime& date, DailyChallengeDifficulty difficulty) {
        return DailyTrack::MakeData(difficulty, date, database, ConfigDatabase::Instance());
    }

    static float Flat(const engine::Vector3& a, const engine::Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

    // The day's track as the game joins it, without tile objects (placement needs none): the
    // warm-up view on its spline, then the generated segments with their splines.
    Level* BuildPlacementOnly(const DailyChallengeData& data) {
        if (levels != nullptr) world.Destroy(levels->gameObject());
        if (generator != nullptr) world.Destroy(generator->gameObject());
        MakeScene();
        generator->Initialize(levels, false, false);
        std::shared_ptr<LevelData> warmup = generator->GenerateFirst(true);
        warmup->Prepare();
        Level* view = MakeLevel();
        if (view == nullptr) return nullptr;
        view->SetRunHost(dailyRun);
        view->Initialize(ThemeId::Laboratory, std::make_shared<NoTiles>(), 1.0f, 1.0f, 0.2f, false);
        view->SetLevelData(warmup);
        view->transform()->SetParent(levels->transform(), true);  // ends with the scene's controller
        RunBuild(view);
        levels->level = view;
        EndlessController::RegisterWarmupSegment(*view, *warmup);
        Run(generator->BuildDaily(data));
        return view;
    }

    LevelViewTestRun* dailyRun = nullptr;

    struct NoTiles : ITilePrefabProvider {
        engine::GameObject* GetTilePrefab(TileType) override { return nullptr; }
        engine::GameObject* GetPickupPrefab(PickupType) override { return nullptr; }
    };
};

// The cells of a joined segment follow its spline, the End cell after the last one continues
// from its last cell. The shipped "S_Curve" runs far beyond its segments: from its far end,
// the End cell of about a third of the days lay 16-26 units off the track.
TEST_F(DailyTrackEndTest, EndCellIsOneTileOnFromTheCellBeforeItOnEveryDayOfAYear) {
    const platform::DateTime first(2024, 1, 1);
    int checked = 0;
    for (int day = 0; day < 366; ++day) {
        const platform::DateTime date = first.AddDays(day);
        for (DailyChallengeDifficulty difficulty :
             {DailyChallengeDifficulty::Easy, DailyChallengeDifficulty::Medium, DailyChallengeDifficulty::Hard}) {
            const DailyChallengeData data = Day(date, difficulty);
            Level* view = BuildPlacementOnly(data);
            ASSERT_NE(view, nullptr);
            const Position end = generator->RightMost();
            const TileDataPtr endTile = Track()->GetTile(end);
            ASSERT_TRUE(endTile && endTile->type == TileType::End) << data.GetDailyName();
            ASSERT_GE(end.index, data.numberOfTiles) << data.GetDailyName();
            const Position before(end.index - 1, end.height, end.layer);
            const Level::WorldCoords e = view->GetWorldCoordsForPosition(end);
            const Level::WorldCoords b = view->GetWorldCoordsForPosition(before);
            ASSERT_NEAR(Flat(e.position, b.position), 1.0f, 0.05f)
                << data.GetDailyName() << ": the cell before the End at (" << b.position.x << ", " << b.position.z
                << "), the End at (" << e.position.x << ", " << e.position.z << ")";
            // ... and goes on in the track's direction.
            const Level::WorldCoords a = view->GetWorldCoordsForPosition(Position(before.index - 1, end.height, 0));
            const engine::Vector3 last(b.position.x - a.position.x, 0.0f, b.position.z - a.position.z);
            const engine::Vector3 next(e.position.x - b.position.x, 0.0f, e.position.z - b.position.z);
            ASSERT_GT(engine::Vector3::Dot(last.Normalized(), next.Normalized()), 0.95f) << data.GetDailyName();
            ++checked;
        }
    }
    EXPECT_EQ(checked, 3 * 366);
}

}  // namespace

}  // namespace tilehop
