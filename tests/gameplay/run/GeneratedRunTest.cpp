// Daily and endless runs through the game scene: the day's track is the same for the same day
// and difficulty and another for another day, carries the configured coins and one End tile,
// comes from the stored document on its day; the oracle finishes daily tracks and the idle
// player dies at the first obstacle; an endless run keeps a fixed window of cells around the
// ball for minutes, and its restarts leave nothing behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <string>

#include "GameControllerTestFixture.h"
#include "core/save/FileManager.h"
#include "engine/core/Log.h"
#include "engine/scene/Transform.h"
#include "gameplay/ball/BallController.h"
#include "gameplay/generation/DailyChallengeSaveData.h"
#include "gameplay/generation/DailyTrack.h"
#include "gameplay/generation/EndlessController.h"
#include "gameplay/level/Level.h"
#include "gameplay/run/EndlessData.h"
#include "gameplay/run/LevelController.h"

namespace tilehop {

namespace {

class GeneratedRunTest : public GameRunFixture {
  protected:
    void TearDown() override {
        GameRunFixture::TearDown();
        FileManager::SetResourcesRoot("");
    }

    static std::shared_ptr<engine::AnyTable> DailyPayload(DailyChallengeDifficulty difficulty,
                                                          GameRunOptions::Date date) {
        GameRunOptions options;
        options.kind = GameRunOptions::RunKind::Daily;
        options.difficulty = difficulty;
        options.date = date;
        std::string error;
        auto payload = RunSession::PayloadFor(options, error);
        EXPECT_TRUE(payload) << error;
        return payload;
    }
    void StartDaily(DailyChallengeDifficulty difficulty, GameRunOptions::Date date) {
        NewWorld();
        game->session.Load(DailyPayload(difficulty, date));
    }
    // The text of the day's track as the game builds it, in a fresh world.
    std::string DailyText(DailyChallengeDifficulty difficulty, GameRunOptions::Date date) {
        StartDaily(difficulty, date);
        EXPECT_TRUE(RunUntilInitialized());
        const LevelData* track = Controller().CurrentLevelData();
        return track != nullptr ? DailyTrack::Describe(*track) : std::string();
    }
    void StartEndless(const std::string& segment) {
        NewWorld();
        auto payload = std::make_shared<engine::AnyTable>();
        payload->Set(GameController::EndlessData_, EndlessData(segment));
        game->session.Load(payload);
    }
    static EndlessController& Generator() {
        EndlessController* g = EndlessController::Instance();
        EXPECT_NE(g, nullptr);
        return *g;
    }
    // Non-empty cells of the level data by tile type.
    static std::map<TileType, int> TypeCounts(const LevelData& data) {
        std::map<TileType, int> counts;
        for (const TileDataPtr& t : *data.tiles) {
            if (t && t->type != TileType::Empty) ++counts[t->type];
        }
        return counts;
    }
    static int32_t LowestLiveIndex(const LevelData& data) {
        int32_t lowest = INT32_MAX;
        for (const TileDataPtr& t : *data.tiles) {
            if (t) lowest = std::min(lowest, t->position.index);
        }
        return lowest;
    }
    static Position BallCellNow() {
        const Ball* ball = Controller().ballController->ball.Get();
        return ball != nullptr ? ball->GetPosition() : Position();
    }

    engine::LogCapture log;
};

constexpr GameRunOptions::Date kDay{2021, 6, 15};

TEST_F(GeneratedRunTest, SameDayAndDifficultyGiveTheSameTrackWithItsCoinsAndOneEnd) {
    struct Case {
        DailyChallengeDifficulty difficulty;
        int32_t tiles;
        int32_t coins;
    };
    const Case cases[] = {{DailyChallengeDifficulty::Easy, 120, 12},
                          {DailyChallengeDifficulty::Medium, 160, 16},
                          {DailyChallengeDifficulty::Hard, 200, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(ToName(c.difficulty));
        const std::string first = DailyText(c.difficulty, kDay);
        ASSERT_FALSE(first.empty());
        const LevelData& track = *Controller().CurrentLevelData();
        EXPECT_EQ(DailyTrack::CountCoins(track), c.coins);
        EXPECT_EQ(DailyTrack::CountTiles(track, TileType::End), 1);
        EXPECT_GE(track.EndPosition().index, c.tiles);
        EXPECT_EQ(Controller().state, GameState::Initialized);

        EXPECT_EQ(DailyText(c.difficulty, kDay), first) << "the same day again";
        EXPECT_NE(DailyText(c.difficulty, GameRunOptions::Date{2021, 6, 16}), first) << "the next day";
    }
}

TEST_F(GeneratedRunTest, StoredDocumentIsPlayedOnItsDayAndTheSeedOtherwise) {
    const GameRunOptions::Date stored{2020, 1, 1};
    const std::string fromDocument = DailyText(DailyChallengeDifficulty::Easy, stored);
    const LevelData& track = *Controller().CurrentLevelData();

    // The track is the warm-up (Start and four Basic tiles), every cell of the document's
    // segments in their order, and the End tile.
    auto payload = DailyPayload(DailyChallengeDifficulty::Easy, stored);
    const std::shared_ptr<DailyChallengeSaveData> document =
        DailyTrack::LoadDocument(*payload->Get<DailyChallengeData>(GameController::DailyChallengeData_));
    ASSERT_NE(document, nullptr);
    std::map<TileType, int> expected{{TileType::Start, 1}, {TileType::Basic, 4}, {TileType::End, 1}};
    for (const auto& segment : document->segments) {
        for (const auto& [type, n] : TypeCounts(*segment)) expected[type] += n;
    }
    EXPECT_EQ(TypeCounts(track), expected);
    EXPECT_EQ(Controller().CurrentLevel()->SegmentCount(), static_cast<int32_t>(document->segments.size()) + 1);
    EXPECT_EQ(DailyTrack::CountCoins(track), 12);

    // The same day with an unreadable document is drawn from the seed instead.
    testutil::TempDir mirror;
    FileManager::SetResourcesRoot(mirror.Path());
    ASSERT_TRUE(FileManager::Save("daily_easy_737424", "{ not a document",
                                  FileManager::DirectoryType::ResourcesDirectory, FileManager::FileType::DailyLevelSave,
                                  true));
    log.Clear();
    const std::string fromSeed = DailyText(DailyChallengeDifficulty::Easy, stored);
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "not JSON"));
    EXPECT_FALSE(fromSeed.empty());
    EXPECT_NE(fromSeed, fromDocument);
    EXPECT_EQ(DailyTrack::CountCoins(*Controller().CurrentLevelData()), 12);
}

TEST_F(GeneratedRunTest, OracleFinishesEasyDaysAndTheIdlePlayerDiesAtTheFirstObstacle) {
    const GameRunOptions::Date days[] = {{2020, 1, 1}, {2021, 6, 15}, {2022, 2, 28}, {2024, 11, 5}};
    for (const GameRunOptions::Date& day : days) {
        SCOPED_TRACE(testing::Message() << day.year << "-" << day.month << "-" << day.day);
        StartDaily(DailyChallengeDifficulty::Easy, day);
        ASSERT_TRUE(RunUntilInitialized());
        const int32_t end = Controller().CurrentLevelData()->EndPosition().index;
        OraclePlayer oracle;
        const RunResult finished = Play(oracle);
        EXPECT_EQ(finished.state, GameState::FinishedSuccess);
        EXPECT_FLOAT_EQ(finished.progress, 1.0f);
        EXPECT_GT(finished.beats, end / 2);
        EXPECT_LE(finished.beats, end);
        EXPECT_EQ(finished.coins, 12);

        StartDaily(DailyChallengeDifficulty::Easy, day);
        ASSERT_TRUE(RunUntilInitialized());
        const Obstacle1 first = FirstObstacle(*Controller().CurrentLevelData());
        ASSERT_GT(first.index, 4) << "the warm-up has no obstacle";
        IdlePlayer idle;
        const RunResult died = Play(idle);
        EXPECT_EQ(died.state, GameState::FinishedFailed);
        const float expected = (static_cast<float>(first.index) - (first.stair ? 0.5f : 0.0f)) * BeatLength();
        EXPECT_NEAR(died.endClockTime, expected, 1.0 / 60.0 + 1e-4);
    }
}

// Two minutes of game time: behind the ball at most distanceToDespawn indices of cells stay,
// ahead of it at least distanceToSpawn indices remain once a join has ended, and neither the
// cells nor the scene's objects grow.
TEST_F(GeneratedRunTest, EndlessRunKeepsAFixedWindowAroundTheBallForTwoMinutes) {
    for (const std::string segment : {"endless_medium_2", ""}) {
        SCOPED_TRACE("segment \"" + segment + "\"");
        StartEndless(segment);
        ASSERT_TRUE(RunUntilInitialized());
        EndlessController& generator = Generator();
        LevelData& track = *Controller().CurrentLevelData();

        int handled = 0;
        int behind = 0;
        Controller().ballController->onBallAction.Add([&](BallAction) {
            // The generator listens first; an action it turned away (a join was running) left
            // lastPlayerPos behind the ball.
            const Position ball = BallCellNow();
            if (generator.lastPlayerPos != ball) return;
            ++handled;
            if (LowestLiveIndex(track) < ball.index - generator.distanceToDespawn) ++behind;
        });
        int joins = 0;
        int shortAhead = 0;
        bool building = generator.BuildInProgress();
        size_t cellsAtOneMinute = 0;
        size_t objectsAtOneMinute = 0;
        size_t maxCellsLater = 0;
        size_t maxObjectsLater = 0;
        OraclePlayer oracle;
        const double start = engine::Time::TimeAsDouble();
        while (engine::Time::TimeAsDouble() - start < 120.0 && Controller().state != GameState::FinishedFailed) {
            ASSERT_TRUE(game->runner.Step());
            oracle.AfterFrame(game->runner.Script());
            const bool nowBuilding = generator.BuildInProgress();
            if (building && !nowBuilding) {
                ++joins;
                if (generator.RightMost().index - BallCellNow().index < generator.distanceToSpawn) ++shortAhead;
            }
            building = nowBuilding;
            const double t = engine::Time::TimeAsDouble() - start;
            if (objectsAtOneMinute == 0 && t >= 60.0) {
                cellsAtOneMinute = track.tiles->Count();
                objectsAtOneMinute = game->world.ObjectCount();
            } else if (objectsAtOneMinute != 0) {
                maxCellsLater = std::max(maxCellsLater, track.tiles->Count());
                maxObjectsLater = std::max(maxObjectsLater, game->world.ObjectCount());
            }
        }
        ASSERT_EQ(Controller().state, GameState::Playing) << "the oracle survives";
        EXPECT_GT(BallCellNow().index, 300);
        EXPECT_GT(handled, 300);
        EXPECT_EQ(behind, 0);
        EXPECT_GT(joins, 8);
        EXPECT_EQ(shortAhead, 0);
        // Flat: the second minute holds about what the first held (a segment more at most).
        EXPECT_LE(maxCellsLater, cellsAtOneMinute + 60);
        EXPECT_LE(maxObjectsLater, objectsAtOneMinute + 120);
    }
}

TEST_F(GeneratedRunTest, EndlessRestartBuildsTheTrackAgainAndLeavesNoExtraObjects) {
    StartEndless("endless_easy_1");
    ASSERT_TRUE(RunUntilInitialized());
    std::vector<size_t> objects;
    for (int attempt = 0; attempt < 4; ++attempt) {
        SCOPED_TRACE(attempt);
        OraclePlayer oracle;
        Play(oracle, 8.0);
        ASSERT_EQ(Controller().state, GameState::Playing);
        ASSERT_GT(BallCellNow().index, 15);
        // Restarted while the run plays: the new attempt must get none of the old attempt's beats.
        Controller().RestartGame(false);
        ASSERT_TRUE(RunUntilInitialized());
        EXPECT_EQ(Controller().state, GameState::BallAppeared) << "a restart shows the ball at once";
        EXPECT_EQ(BallCellNow(), Position(0, 1, 0));
        EXPECT_EQ(Controller().levelController->transform()->ChildCount(), 1) << "one view";
        // Let the warm-up's two early actions join the first segment.
        ASSERT_TRUE(RunUntil([] {
            return EndlessController::Instance()->RightMost().index > 4 &&
                   !EndlessController::Instance()->BuildInProgress();
        }));
        objects.push_back(game->world.ObjectCount());
    }
    for (size_t i = 1; i < objects.size(); ++i) EXPECT_EQ(objects[i], objects[0]) << "attempt " << i;
}

}  // namespace

}  // namespace tilehop
