/*
 * Feeds finished and failed runs, deaths and coin pickups into SaveManager and checks the stage
 * progress, unlocks, records, music and analytics events that follow. Most tests set the pack
 * sizes first, because the next stage and the end of a pack are worked out from them, and then
 * report runs through GameEnded. That call updates the stored progress and also writes record
 * flags into the PlayStats it is given. Progress entries are read through handles that show later
 * changes, so the steps of a test build on each other. Hosts() supplies what the manager asks of
 * the running game, such as the tutorial section, the coins of a level and the music of a pack.
 */
#include "tests/core/save/SaveManagerTestFixture.h"

namespace tilehop {

namespace {

using SaveManagerProgressTest = SaveManagerFixture;

// Progress is a fraction from 0 to 1. The points lie at different positions, and the save keeps
// their number, not the positions.
PlayStats RunStats(float progress, int beats, int points = 0) {
    PlayStats stats;
    stats.progress = progress;
    stats.numOfBeats = beats;
    for (int i = 0; i < points; ++i) stats.pointsCollected.push_back(Position(i, 0, 0));
    return stats;
}

// Reports a full run with the success flag set. The manager may still refuse it as a finish, as it
// does in an early tutorial section.
void Finish(SaveManager& m, int pack, int level, int beats = 100) {
    PlayStats stats = RunStats(1.0f, beats);
    m.GameEnded(pack, level, stats, true);
}

TEST_F(SaveManagerProgressTest, AStageIsUnlockedByFinishingThePreviousOne) {
    SetPackSizes({5, 3});
    SaveManager& m = Manager();
    // Despite its name, Is100Percent answers whether a stage is open: the very first stage has
    // none before it and is open without any progress.
    EXPECT_TRUE(m.Is100Percent(0, 0));
    EXPECT_FALSE(m.Is100Percent(0, 1));
    EXPECT_FALSE(m.Is100Percent(1, 0));
    m.GetLevelProgress(0, 0)->finished = true;
    EXPECT_TRUE(m.IsLevelUnlcokked(0, 1));
    EXPECT_FALSE(m.Is100Percent(1, 0));
    // Level 4 is the last of the five in pack 0. Levels 1 to 3 are still unfinished, so only the
    // stage directly before (1, 0) decides.
    m.GetLevelProgress(0, 4)->finished = true;
    EXPECT_TRUE(m.Is100Percent(1, 0));
    EXPECT_FALSE(m.Is100Percent(1, 1));

    // No previous pack, or a previous pack the registry does not know: locked.
    EXPECT_FALSE(m.Is100Percent(-1, 2));
    SaveManager::SetContentHost({});
    EXPECT_FALSE(m.Is100Percent(1, 0));
    // The stage before (0, 1) is in the same pack, so no pack size is needed to find it.
    EXPECT_TRUE(m.Is100Percent(0, 1));
}

TEST_F(SaveManagerProgressTest, AFirstFinishUnlocksTheNextStageAndIsReportedOnce) {
    SetPackSizes({2, 2});
    SaveManager& m = Manager();
    int pack = -1, level = -1;

    Finish(m, 0, 0);
    EXPECT_TRUE(m.GetLevelProgress(0, 0)->finished);
    EXPECT_TRUE(m.GetLevelProgress(0, 1)->unlockedAndNotShown);
    m.GetLastPlayedStage(pack, level);
    // A first finish also moves the last played stage on to the stage it has just unlocked.
    EXPECT_EQ(std::make_pair(pack, level), std::make_pair(0, 1));

    // The last level of a pack leads to the next pack; a second finish changes neither.
    Finish(m, 0, 1);
    m.GetLastPlayedStage(pack, level);
    EXPECT_EQ(std::make_pair(pack, level), std::make_pair(1, 0));
    EXPECT_TRUE(m.GetLevelProgress(1, 0)->unlockedAndNotShown);
    // Both marks are set to other values before the repeat, so that a second finish that touched
    // either of them would show.
    m.GetLevelProgress(1, 0)->unlockedAndNotShown = false;
    m.SetLastPlayedStage(0, 0);
    Finish(m, 0, 1);
    m.GetLastPlayedStage(pack, level);
    EXPECT_EQ(std::make_pair(pack, level), std::make_pair(0, 0));
    EXPECT_FALSE(m.GetLevelProgress(1, 0)->unlockedAndNotShown);

    // The last level of the last pack keeps the map on itself and invents no stage.
    m.SetLastPlayedStage(1, 0);
    Finish(m, 1, 1);
    m.GetLastPlayedStage(pack, level);
    EXPECT_EQ(std::make_pair(pack, level), std::make_pair(1, 1));
    EXPECT_FALSE(m.saveDatabase->InGameSave()->Progress().Contains(GameSaveData::LevelId(2, 0)));

    std::vector<nlohmann::json> finished;
    for (const auto& e : AnalysisManager::RecordedEvents()) {
        if (e.eventId == "FinishLevel") finished.push_back(e.parameters);
    }
    // The reported number is pack times 10 plus level: (1, 1) gives 11. Stage (0, 1) was finished
    // twice but appears once.
    EXPECT_EQ(finished, (std::vector<nlohmann::json>{{{"level", 0}}, {{"level", 1}}, {{"level", 11}}}));
}

TEST_F(SaveManagerProgressTest, BeatRecordsPointsAndFailedRuns) {
    SetPackSizes({3});
    SaveManager& m = Manager();
    auto progress = m.GetLevelProgress(0, 1);

    PlayStats failed = RunStats(0.5f, 40, 9);
    m.GameEnded(0, 1, failed, false);
    EXPECT_FALSE(progress->finished);
    // INT32_MAX means that no finished run has set a beat count yet. The 40 beats and 9 points of
    // the failed run are dropped, while its percent is kept.
    EXPECT_EQ(progress->recordRunNumberOfBeats, INT32_MAX);
    EXPECT_EQ(progress->pointsCollected, 0);
    EXPECT_FLOAT_EQ(progress->percent, 0.5f);
    EXPECT_TRUE(failed.wasRecord);

    struct Case {
        bool success;
        int beats, points;
        int record, storedPoints;
        bool recordTime, recordPercent;
    };
    // The rows run in order on one stage, each starting from what the last one stored. Fewer beats
    // are better and more points are better, so 120 beats and 2 points change nothing, while 90
    // and 5 replace both. In the last row 10 beats would be the best so far, but a failed run
    // cannot set a beat or point record or undo the finish.
    const Case cases[] = {
        {true, 100, 3, 100, 3, false, true},  // first finish: a beat count, but no beaten one
        {true, 120, 2, 100, 3, false, false},
        {true, 90, 5, 90, 5, true, false},
        {false, 10, 8, 90, 5, false, false},
    };
    for (const Case& c : cases) {
        // A named object is needed here because GameEnded writes wasRecord and wasRecordTime back
        // into it.
        PlayStats stats = RunStats(c.success ? 1.0f : 0.3f, c.beats, c.points);
        m.GameEnded(0, 1, stats, c.success);
        EXPECT_TRUE(progress->finished) << c.beats;
        EXPECT_EQ(progress->recordRunNumberOfBeats, c.record) << c.beats;
        EXPECT_EQ(progress->pointsCollected, c.storedPoints) << c.beats;
        EXPECT_EQ(stats.wasRecordTime, c.recordTime) << c.beats;
        EXPECT_EQ(stats.wasRecord, c.recordPercent) << c.beats;
    }
}

TEST_F(SaveManagerProgressTest, ANewBestPercentIsReportedInItsBand) {
    SetPackSizes({9, 9});
    SaveManager& m = Manager();
    struct Case {
        float progress;
        const char* band;
    };
    // A value on a border belongs to the upper band. The last band begins at 0.99, so a run can be
    // reported as 100% without being complete.
    const Case cases[] = {
        {0.1f, "0 - 20%"},   {0.2f, "21 - 40%"},  // 0.2f is a little above 0.2
        {0.4f, "41 - 60%"},  {0.6f, "61 - 80%"}, {0.8f, "81 - 99%"},
        {0.95f, "81 - 99%"}, {0.99f, "100%"},    {1.0f, "100%"},
    };
    int level = 0;
    for (const Case& c : cases) {
        // Each case has a level of its own with no earlier best, so every run is a record and must
        // leave exactly one event in the emptied list.
        AnalysisManager::ClearRecordedEvents();
        PlayStats stats = RunStats(c.progress, 10);
        m.GameEnded(1, level, stats, false);
        const auto events = AnalysisManager::RecordedEvents();
        // Stops the test on a wrong count, since the first element is read right after.
        ASSERT_EQ(events.size(), 1u) << c.progress;
        EXPECT_EQ(events[0].eventId, "LevelProgress");
        EXPECT_EQ(events[0].parameters, (nlohmann::json{{"level", 10 + level}, {"progress", c.band}})) << c.progress;
        ++level;
    }
    // Equal progress is no record.
    AnalysisManager::ClearRecordedEvents();
    PlayStats again = RunStats(0.1f, 10);
    // Level 0 still holds 0.1 from the first case, and only a higher value counts as a new best.
    m.GameEnded(1, 0, again, false);
    EXPECT_FALSE(again.wasRecord);
    EXPECT_TRUE(AnalysisManager::RecordedEvents().empty());
}

TEST_F(SaveManagerProgressTest, ATutorialRunSucceedsOnlyInItsLastSection) {
    SetPackSizes({4});
    SaveManager& m = Manager();
    Hosts().tutorial = true;
    Hosts().section = 2;
    Finish(m, 0, 0);
    // In section 2 the success flag is overruled: the run is treated as failed, so no beat count
    // is stored either.
    EXPECT_FALSE(m.GetLevelProgress(0, 0)->finished);
    EXPECT_EQ(m.GetLevelProgress(0, 0)->recordRunNumberOfBeats, INT32_MAX);
    Hosts().section = 3;
    Finish(m, 0, 0);
    EXPECT_TRUE(m.GetLevelProgress(0, 0)->finished);
}

TEST_F(SaveManagerProgressTest, CoinsAreKeptByCellAndDecideAllCoinsCollected) {
    SetPackSizes({4});
    SaveManager& m = Manager();
    m.CoinCollected(0, 2, Position(3, 1, 2));
    m.CoinCollected(0, 2, Position(3, 1, 0));  // the same coin on another layer
    // The total counts every pickup reported, while the stage keeps a set of cells: two calls for
    // cell (3, 1) give a total of 2 but one entry.
    EXPECT_EQ(m.GetTotalCollectedCoins(), 2);
    EXPECT_EQ(m.GetLevelProgress(0, 2)->pickedUpCoins.Size(), 1u);
    EXPECT_TRUE(m.IsCoinCollected(0, 2, Position(3, 1, 5)));
    EXPECT_FALSE(m.IsCoinCollected(0, 2, Position(3, 2, 0)));

    PlayStats failed = RunStats(0.2f, 5);
    m.GameEnded(0, 2, failed, false);
    EXPECT_FALSE(m.GetLevelProgress(0, 2)->allCoinsCollected);  // the level is not known: left as it is

    // The level is now known to hold two coins, of which only the one in cell (3, 1) has been
    // picked up.
    Hosts().coins = std::vector<Position>{{3, 1, 0}, {7, 2, 1}};
    m.GameEnded(0, 2, failed, false);
    EXPECT_FALSE(m.GetLevelProgress(0, 2)->allCoinsCollected);
    m.CoinCollected(0, 2, Position(7, 2, 0));
    m.GameEnded(0, 2, failed, false);
    // The coin at (7, 2, 1) is matched by the pickup at (7, 2, 0). A failed run is enough to set
    // the flag, as the check does not depend on success.
    EXPECT_TRUE(m.GetLevelProgress(0, 2)->allCoinsCollected);

    // An empty list is not the same as an unknown level: with no coins to find, all of them count
    // as collected.
    Hosts().coins = std::vector<Position>{};
    m.GameEnded(0, 3, failed, false);
    EXPECT_TRUE(m.GetLevelProgress(0, 3)->allCoinsCollected);

    // Negative pack or level numbers must not create progress entries, not even for a run reported
    // as a success.
    m.IncrementNumberOfTries(0, -1);
    m.GameEnded(-1, 0, failed, true);
    EXPECT_FALSE(m.saveDatabase->InGameSave()->Progress().Contains(GameSaveData::LevelId(0, -1)));
    EXPECT_FALSE(m.saveDatabase->InGameSave()->Progress().Contains(GameSaveData::LevelId(-1, 0)));
}

TEST_F(SaveManagerProgressTest, CompletingAPackUnlocksItsTracksOnce) {
    SetPackSizes({2});
    SaveManager& m = Manager();
    Hosts().packMusic = [](int pack) {
        return pack == 0 ? std::vector<MusicType>{MusicType::Menu001, MusicType::Forest001, MusicType::Forest002}
                         : std::vector<MusicType>{};
    };
    Finish(m, 0, 0);
    // One of the pack's two levels is still unfinished, so no track is handed out yet.
    EXPECT_TRUE(m.GetOwnedMusicList().empty());
    Finish(m, 0, 1);
    // Menu001 is in the pack's list but is not added to the owned tracks. The first track that is
    // added becomes the selected one.
    EXPECT_EQ(m.GetOwnedMusicList(), (std::vector<MusicType>{MusicType::Forest001, MusicType::Forest002}));
    EXPECT_EQ(m.GetSelectedMusic(), MusicType::Forest001);
    m.SetSelectedMusic(MusicType::Menu002);
    // Repeating the last level adds no duplicates and leaves the player's own choice of track in
    // place.
    Finish(m, 0, 1);
    EXPECT_EQ(m.GetOwnedMusicList().size(), 2u);
    EXPECT_EQ(m.GetSelectedMusic(), MusicType::Menu002);
}

TEST_F(SaveManagerProgressTest, DeathsMoveTheLaneRecordOnlyWhenOneExists) {
    SaveManager& m = Manager();
    m.BallKilled(0, 0, Position(8, 1, 2));
    auto progress = m.GetLevelProgress(0, 0);
    EXPECT_EQ(progress->lastDeathPosition, GameSaveData::PositionForSave(8, 1));
    // A death stores its position but does not create the lane records; they are only updated
    // where they already exist.
    EXPECT_FALSE(progress->recordsPerLane.has_value());

    progress->recordsPerLane.emplace();
    progress->recordsPerLane->Set(0, Position(5, 0, 0));
    progress->recordsPerLane->Set(1, Position(1, 0, 1));
    m.BallKilled(0, 0, Position(4, 2, 1));
    // 4 is short of the recorded 5, so the record stays.
    EXPECT_EQ(*progress->recordsPerLane->Find(0), Position(5, 0, 0));
    m.BallKilled(0, 0, Position(9, 2, 1));
    EXPECT_EQ(*progress->recordsPerLane->Find(0), Position(9, 2, 1));
    // The death at (9, 2, 1) went to entry 0 although its third coordinate is 1, and entry 1 keeps
    // its lower value.
    EXPECT_EQ(*progress->recordsPerLane->Find(1), Position(1, 0, 1));
    EXPECT_EQ(progress->lastDeathPosition, GameSaveData::PositionForSave(9, 2));
}

TEST_F(SaveManagerProgressTest, TutorialCounters) {
    SaveManager& m = Manager();
    m.IncrementTutorialTries(2);
    m.IncrementTutorialTries(2);
    EXPECT_EQ(m.GetTutorialProgress(2)->tries, 2);
    // The answer is the first unfinished section in the range, or one past its end when all are
    // finished: 0, then 2, then 4 for the range 0 to 3.
    EXPECT_EQ(m.GetCurrentTutorialSection(0, 3), 0);
    m.GetTutorialProgress(0)->finished = true;
    m.GetTutorialProgress(1)->finished = true;
    EXPECT_EQ(m.GetCurrentTutorialSection(0, 3), 2);
    m.GetTutorialProgress(2)->finished = true;
    m.GetTutorialProgress(3)->finished = true;
    EXPECT_EQ(m.GetCurrentTutorialSection(0, 3), 4);
    m.SetTutorialSection(3);
    // This section number is stored separately and is not derived from the finished flags, which
    // would give 4 here.
    EXPECT_EQ(m.GetTutorialSection(), 3);
    // Finishing all four sections does not complete the tutorial by itself; that has to be
    // registered.
    EXPECT_FALSE(m.IsTutorialCompleted());
    m.RegisterTutorialCompleted();
    EXPECT_TRUE(m.IsTutorialCompleted());

    EXPECT_FALSE(m.IsUnlockBlockerConditionCompleted(1, 2));
    m.SetUnlockBlockerConditionCompleted(1, 2);
    EXPECT_TRUE(m.IsUnlockBlockerConditionCompleted(1, 2));
}

TEST_F(SaveManagerProgressTest, AFinishedStageIsThereAfterReloadingTheFiles) {
    SetPackSizes({3});
    {
        SaveManager& m = Manager();
        m.IncrementNumberOfTries(0, 0);
        m.CoinCollected(0, 0, Position(4, 0, 0));
        m.CoinCollected(0, 0, Position(6, 1, 0));
        m.BallKilled(0, 0, Position(20, 0, 0));
        PlayStats stats = RunStats(1.0f, 64, 2);
        m.GameEnded(0, 0, stats, true);
        // Everything below depends on this file being written, so a failed save stops the test
        // here.
        ASSERT_TRUE(m.Save(SaveDataType::InGameSaveData));
    }
    Restart();
    SaveManager& m = Manager();
    EXPECT_TRUE(m.GetLevelProgress(0, 0)->finished);
    // Whether a stage is open is worked out again from the reloaded finish of (0, 0), which opens
    // level 1 but not level 2.
    EXPECT_TRUE(m.Is100Percent(0, 1));
    EXPECT_FALSE(m.Is100Percent(0, 2));
    EXPECT_EQ(m.GetTotalCollectedCoins(), 2);
    EXPECT_EQ(m.GetLevelProgress(0, 0)->tries, 1);
    EXPECT_EQ(m.GetLevelProgress(0, 0)->recordRunNumberOfBeats, 64);
    EXPECT_EQ(m.GetLevelProgress(0, 0)->pointsCollected, 2);
    EXPECT_TRUE(m.IsCoinCollected(0, 0, Position(6, 1, 0)));
    EXPECT_TRUE(m.GetLevelProgress(0, 1)->unlockedAndNotShown);
    int pack = -1, level = -1;
    m.GetLastPlayedStage(pack, level);
    EXPECT_EQ(std::make_pair(pack, level), std::make_pair(0, 1));
}

}  // namespace

}  // namespace tilehop
