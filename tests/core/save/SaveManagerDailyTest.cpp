/*
 * Replays daily-challenge play and ad launches against a controlled local clock and checks what
 * SaveManager keeps, resets or caps. A simulated day moves the clock, runs the day check and
 * records the launch; a simulated run then reports the ball's death followed by the end of the
 * challenge. Day-based results come from comparing the current local date with dates saved
 * earlier, so the order of clock change, day check and launch record decides what a test sees.
 * Counts, scores and streaks build up inside one test, and later expectations rest on its earlier
 * runs.
 */
#include <climits>
#include "tests/core/save/SaveManagerTestFixture.h"

namespace tilehop {

namespace {

using Difficulty = DailyChallengeDifficulty;

class SaveManagerDailyTest : public SaveManagerFixture {
  protected:
    void SetUp() override {
        SaveManagerFixture::SetUp();
        localOffsetHours = 8;  // days are counted in local time
        day = DateTime(2024, 3, 10, 12, 0, 0);
        SetLocalNow(day);
        // The thresholds are written through the returned reference: three Easy completions open
        // Medium, two Medium completions open Hard.
        ConfigDatabase& config = AddConfig();
        config.dailyNumberOfCompletionNeededToUnlockNextDifficulty.noOfEasy = 3;
        config.dailyNumberOfCompletionNeededToUnlockNextDifficulty.noOfMedium = 2;
    }

    // The main menu starting on a later day: the day check, then the launch is recorded.
    void MenuStartsAfterDays(SaveManager& m, int days) {
        // Days add up over calls: each call moves on from the date of the one before, and 0 stays
        // on the same date but puts the clock back to noon.
        day = day.AddDays(days);
        SetLocalNow(day);
        // The day check must come before the launch is recorded, because it measures the days
        // since the previous launch. Recorded first, today's launch would make that distance 0 and
        // nothing would be reset.
        m.ClearOldDailyChallengeProgress();
        m.RegisterGameLaunch(DateTime::Now());
    }

    // The index is the first coordinate of the death position, and a run counts as won from 100
    // percent on.
    void DailyRun(SaveManager& m, Difficulty d, int index, int percent) {
        PlayStats stats;
        // Only this call carries the position and percent; the call that ends the challenge gets
        // just the success flag.
        m.BallKilledOnDaily(d, Position(index, 0, 0), percent);
        m.DailyChallengeEnded(stats, percent >= 100);
    }

    // Noon of the last day set through MenuStartsAfterDays. Tests that call SetLocalNow themselves
    // leave it unchanged.
    DateTime day;
};

TEST_F(SaveManagerDailyTest, ACompletionCountsOncePerDay) {
    SaveManager& m = Manager();
    MenuStartsAfterDays(m, 0);
    DailyRun(m, Difficulty::Easy, 50, 100);
    DailyRun(m, Difficulty::Easy, 60, 100);
    EXPECT_EQ(m.GetDailyChallengeCompletions(Difficulty::Easy), 1);
    SetLocalNow(DateTime(2024, 3, 10, 23, 30, 0));
    m.ClearOldDailyChallengeProgress();
    DailyRun(m, Difficulty::Easy, 70, 100);
    EXPECT_EQ(m.GetDailyChallengeCompletions(Difficulty::Easy), 1);

    // 04:00 local is still the previous day in UTC; the local day decides.
    SetLocalNow(DateTime(2024, 3, 11, 4, 0, 0));
    // Only 16 hours have passed since the launch recorded at noon, yet the calendar date has
    // changed, and that is enough to let Easy count again.
    m.ClearOldDailyChallengeProgress();
    DailyRun(m, Difficulty::Easy, 50, 100);
    EXPECT_EQ(m.GetDailyChallengeCompletions(Difficulty::Easy), 2);
    EXPECT_TRUE(log.Contains("INCREMENT DAILY Easy"));
}

TEST_F(SaveManagerDailyTest, CompletedDaysUnlockTheNextDifficulty) {
    SaveManager& m = Manager();
    for (int d = 1; d <= 2; ++d) {
        MenuStartsAfterDays(m, 1);
        DailyRun(m, Difficulty::Easy, 40, 100);
    }
    // Two completions are one short of the threshold of three.
    EXPECT_FALSE(m.IsDailyChallengeDifficultyUnlocked(Difficulty::Medium));
    MenuStartsAfterDays(m, 1);
    DailyRun(m, Difficulty::Easy, 40, 100);
    EXPECT_TRUE(m.IsDailyChallengeDifficultyUnlocked(Difficulty::Medium));
    EXPECT_TRUE(m.GetDailyChallengeUnlockedNotificationIsNeededToShow(Difficulty::Medium));
    EXPECT_TRUE(m.GetDailyChallengeIsFreshlyUnlocked(Difficulty::Medium));
    EXPECT_TRUE(log.Contains("Medium DAILY UNLOCKED!"));

    // Clearing the notification does not lock Medium again; the unlock itself is kept across days.
    m.SetDailyChallengeUnlockedNotification(Difficulty::Medium, false);
    MenuStartsAfterDays(m, 1);
    EXPECT_FALSE(m.GetDailyChallengeIsFreshlyUnlocked(Difficulty::Medium));
    EXPECT_TRUE(m.IsDailyChallengeDifficultyUnlocked(Difficulty::Medium));
    DailyRun(m, Difficulty::Easy, 40, 100);  // the fourth day announces Medium again
    // Reaching the threshold is not a one-time event: with 4 Easy completions against a threshold
    // of 3, the notification is raised again.
    EXPECT_TRUE(m.GetDailyChallengeUnlockedNotificationIsNeededToShow(Difficulty::Medium));

    for (int d = 1; d <= 2; ++d) {
        MenuStartsAfterDays(m, 1);
        DailyRun(m, Difficulty::Medium, 40, 100);
    }
    EXPECT_TRUE(m.IsDailyChallengeDifficultyUnlocked(Difficulty::Hard));
    // Completions are counted per difficulty, so the two Medium wins leave Easy at 4.
    EXPECT_EQ(m.GetDailyChallengeCompletions(Difficulty::Easy), 4);
    EXPECT_EQ(m.GetDailyChallengeCompletions(Difficulty::Medium), 2);
}

TEST_F(SaveManagerDailyTest, OnlyARunFurtherThanTodaysFurthestScores) {
    SaveManager& m = Manager();
    MenuStartsAfterDays(m, 0);
    DailyRun(m, Difficulty::Easy, 12, 40);
    // The record is a running total that grows by the gain over today's best percent: 0 to 40 adds
    // 40, the run at 30 adds nothing, and 55 adds 15.
    EXPECT_EQ(m.GetDailyChallengeRecordForDifficutly(Difficulty::Easy), 40);
    DailyRun(m, Difficulty::Easy, 10, 30);
    EXPECT_EQ(m.GetDailyChallengeRecordForDifficutly(Difficulty::Easy), 40);
    EXPECT_EQ(m.GetDailyChallengePercentage(), 40);
    DailyRun(m, Difficulty::Easy, 15, 55);
    EXPECT_EQ(m.GetDailyChallengeRecordForDifficutly(Difficulty::Easy), 55);
    EXPECT_EQ(m.GetDailyChallengeProgress()->lastDeathPosition, GameSaveData::PositionForSave(15, 0));
    EXPECT_TRUE(log.Contains("Daily Challenge score increment: 15 total: 55"));

    MenuStartsAfterDays(m, 1);
    EXPECT_EQ(m.GetDailyChallengePercentage(), 0);
    DailyRun(m, Difficulty::Easy, 10, 20);
    // The new day starts again from 0 percent, so 20 is added in full to the 55 from yesterday.
    // Index 10 counts although yesterday's furthest was 15.
    EXPECT_EQ(m.GetDailyChallengeRecordForDifficutly(Difficulty::Easy), 75);
    EXPECT_EQ(m.GetDailyChallengeRecordForDifficutly(Difficulty::Hard), 0);
}

TEST_F(SaveManagerDailyTest, WinStreakCountsDaysInARow) {
    SaveManager& m = Manager();
    MenuStartsAfterDays(m, 0);
    DailyRun(m, Difficulty::Easy, 50, 100);
    DailyRun(m, Difficulty::Easy, 60, 100);
    // The second win on the same day does not lengthen the streak.
    EXPECT_EQ(m.GetDailyChallengeWinStreak(), 1);
    MenuStartsAfterDays(m, 1);
    DailyRun(m, Difficulty::Easy, 50, 100);
    EXPECT_EQ(m.GetDailyChallengeWinStreak(), 2);
    MenuStartsAfterDays(m, 1);  // a day without a win...
    // The last win was yesterday, so the streak could still be continued today and is kept.
    EXPECT_EQ(m.GetDailyChallengeWinStreak(), 2);
    MenuStartsAfterDays(m, 1);  // ...ends the streak at the next day check
    EXPECT_EQ(m.GetDailyChallengeWinStreak(), 0);
    DailyRun(m, Difficulty::Easy, 50, 100);
    EXPECT_EQ(m.GetDailyChallengeWinStreak(), 1);
    DailyRun(m, Difficulty::Easy, 10, 30);  // a failed run leaves it
    EXPECT_EQ(m.GetDailyChallengeWinStreak(), 1);
}

TEST_F(SaveManagerDailyTest, ANewDayStartsTodaysRecordsAfresh) {
    SaveManager& m = Manager();
    MenuStartsAfterDays(m, 0);
    m.SetDailyChallengeDifficulty(Difficulty::Medium);
    m.IncrementDailyTries();
    m.IncrementDailyTries();
    m.DailyCoinCollected(Position(5, 1, 1));
    // The coin was picked up with third coordinate 1 and is found with 0: only the first two
    // coordinates identify it.
    EXPECT_TRUE(m.IsDailyCoinCollected(Position(5, 1, 0)));
    EXPECT_EQ(m.GetDailyChallengeCollectedCoinsThisDay(), 1);
    EXPECT_EQ(m.GetDailyChallengeProgress()->tries, 2);

    m.ClearOldDailyChallengeProgress();  // same day: nothing changes
    EXPECT_EQ(m.GetDailyChallengeDifficulty(), Difficulty::Medium);
    EXPECT_TRUE(log.Contains("Days Since Previous Launch: 0"));

    MenuStartsAfterDays(m, 1);
    EXPECT_EQ(m.GetDailyChallengeDifficulty(), Difficulty::Unselected);
    EXPECT_FALSE(m.IsDailyCoinCollected(Position(5, 1, 0)));
    EXPECT_EQ(m.GetDailyChallengeCollectedCoinsThisDay(), 0);
    EXPECT_EQ(m.GetDailyChallengeProgress()->tries, 0);
    // The totals over all days survive the reset: two tries and one coin stay, while today's
    // counts return to 0.
    EXPECT_EQ(m.saveDatabase->InGameSave()->DailyChallenge().totalTries, 2);
    EXPECT_EQ(m.GetTotalCollectedCoins(), 1);
    EXPECT_EQ(m.GetLastGameLaunchTime(), DateTime::Now());
}

TEST_F(SaveManagerDailyTest, DifficultiesOutsideTheThreeAreIgnored) {
    SaveManager& m = Manager();
    EXPECT_TRUE(m.IsDailyChallengeDifficultyUnlocked(Difficulty::Easy));
    EXPECT_FALSE(m.IsDailyChallengeDifficultyUnlocked(Difficulty::Unselected));
    // A difficulty without a counter answers -1, which keeps it apart from a real count of 0.
    EXPECT_EQ(m.GetDailyChallengeCompletions(Difficulty::Unselected), -1);
    m.UnlockDailyChallengeDifficulty(Difficulty::Unselected);
    // The log line is written even for a difficulty that has nothing to unlock, so it does not
    // prove that a state changed.
    EXPECT_TRUE(log.Contains("Unselected DAILY UNLOCKED!"));
    m.SetDailyChallengeUnlockedNotification(Difficulty::Easy, true);
    // Easy is open from the start and keeps no notification, so setting one has no effect.
    EXPECT_FALSE(m.GetDailyChallengeUnlockedNotificationIsNeededToShow(Difficulty::Easy));
    EXPECT_FALSE(m.IsDailyChallengeDifficultyUnlocked(Difficulty::Medium));
    // A completion of an unselected difficulty counts nothing but closes the day.
    m.IncrementDailyChallengeCompletions(Difficulty::Unselected);
    // The call just before has used up today's completion, so this one is refused and Easy stays
    // at 0.
    m.IncrementDailyChallengeCompletions(Difficulty::Easy);
    EXPECT_EQ(m.GetDailyChallengeCompletions(Difficulty::Easy), 0);
}

TEST_F(SaveManagerDailyTest, AdLaunchesStoreSevenOClockOfTheFirstLaunchDay) {
    SaveManager& m = Manager();
    const std::string before = ReadSaveFile("InGameSaveData");
    SetLocalNow(DateTime(2024, 3, 10, 5, 0, 0));
    EXPECT_TRUE(m.initWatchAd());
    const auto& ads = m.GetWatchAds();
    // The stored time is 07:00 of the launch date even when the launch is earlier, here at 05:00,
    // so it can lie ahead of the clock.
    EXPECT_EQ(ads.lastLaunchTime, DateTime(2024, 3, 10, 7, 0, 0).ToBinary());
    EXPECT_EQ(ads.totalLaunchCount, 1);
    // The test makes no Save call, so initWatchAd itself has to bring the change into the file.
    EXPECT_NE(ReadSaveFile("InGameSaveData"), before);

    SetLocalNow(DateTime(2024, 3, 10, 21, 0, 0));
    EXPECT_TRUE(m.initWatchAd());
    // A later launch on the same date raises the count but leaves the stored time alone.
    EXPECT_EQ(ads.lastLaunchTime, DateTime(2024, 3, 10, 7, 0, 0).ToBinary());
    EXPECT_EQ(ads.totalLaunchCount, 2);

    SetLocalNow(DateTime(2024, 3, 11, 6, 0, 0));
    EXPECT_TRUE(m.initWatchAd());
    // 06:00 is only 23 hours after the stored 07:00, but the date is new, so the time moves on to
    // 07:00 of that date.
    EXPECT_EQ(ads.lastLaunchTime, DateTime(2024, 3, 11, 7, 0, 0).ToBinary());
    Restart();
    EXPECT_EQ(Manager().GetWatchAds().totalLaunchCount, 3);
}

TEST_F(SaveManagerDailyTest, DailyCountersAndScoresStopAtTheirBounds) {
    SaveManager& m = Manager();
    // Every daily counter at the largest value, the stored percent at the smallest.
    auto& daily = m.saveDatabase->InGameSave()->DailyChallenge();
    daily.totalTries = INT32_MAX;
    daily.collectedCoinsOnThisDay = INT32_MAX;
    daily.winStreak = INT32_MAX;
    daily.numberOfEasyCompleted = INT32_MAX;
    daily.percent = INT32_MIN;
    m.saveDatabase->InGameSave()->GetDailyChallangeRecordForDifficulty(Difficulty::Easy)->totalScore = INT32_MAX;

    m.IncrementDailyTries();
    m.DailyCoinCollected(Position(2, 1, 0));
    EXPECT_EQ(daily.totalTries, INT32_MAX);
    EXPECT_EQ(m.GetDailyChallengeCollectedCoinsThisDay(), INT32_MAX);
    m.RegisterGameLaunch(DateTime::Now());  // today, so that the run's day check keeps today's counts
    DailyRun(m, Difficulty::Easy, 50, 100);
    EXPECT_EQ(m.GetDailyChallengeCompletions(Difficulty::Easy), INT32_MAX);
    EXPECT_EQ(m.GetDailyChallengeRecordForDifficutly(Difficulty::Easy), INT32_MAX);
    EXPECT_EQ(m.GetDailyChallengeWinStreak(), INT32_MAX);
    // The gain would be 100 minus INT32_MIN, which is 2147483748 and more than an int32 holds. It
    // is cut to INT32_MAX, and the total, already there, does not wrap round.
    EXPECT_TRUE(log.Contains("Daily Challenge score increment: 2147483647 total: 2147483647"));
}

}  // namespace

}  // namespace tilehop
