// The save manager's daily-challenge rules and the ad launch counter.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "core/config/ConfigDatabase.h"
#include "core/model/PlayStats.h"
#include "core/save/SaveManager.h"
#include "core/util/DailyDayClock.h"
#include "core/util/Logger.h"
#include "engine/math/Saturating.h"

namespace tilehop {

namespace {

using PositionForSave = GameSaveData::PositionForSave;

const engine::Color kYellow{1.0f, 0.92f, 0.016f, 1.0f};
const engine::Color kMagenta{1.0f, 0.0f, 1.0f, 1.0f};

// Falls back to the number when the value has no name, so a log line still identifies it: an
// unnamed value 7 is logged as "7".
std::string DifficultyName(DailyChallengeDifficulty difficulty) {
    const auto name = ToName(difficulty);
    return name.empty() ? std::to_string(static_cast<int32_t>(difficulty)) : std::string(name);
}

// The completion thresholds of the configuration in use; its defaults when there is none.
ConfigDatabase::DailyNumberOfCompletionNeededToUnlockNextDifficulty UnlockThresholds() {
    if (ConfigDatabase* config = ConfigDatabase::Instance()) {
        return config->dailyNumberOfCompletionNeededToUnlockNextDifficulty;
    }
    Logger::LogWarning("SaveManager: no configuration; the default daily unlock thresholds apply");
    return {};
}

}  // namespace

std::shared_ptr<SaveManager::LevelProgressSave> SaveManager::GetDailyChallengeProgress() {
    auto& daily = InGame().DailyChallenge();
    // Called for its effect on the daily record, the returned reference being dropped, before the
    // shared pointer itself is handed out.
    daily.Progress();
    return daily.progress;
}

DailyChallengeDifficulty SaveManager::GetDailyChallengeDifficulty() { return InGame().DailyChallenge().difficulty; }

void SaveManager::SetDailyChallengeDifficulty(DailyChallengeDifficulty difficulty) {
    InGame().DailyChallenge().difficulty = difficulty;
}

int32_t SaveManager::GetDailyChallengeRecordForDifficutly(DailyChallengeDifficulty difficulty) {
    return InGame().GetDailyChallangeRecordForDifficulty(difficulty)->totalScore;
}

// Returns -1 for a value that is none of the three playable difficulties, which keeps it distinct
// from a real count of 0.
int32_t SaveManager::GetDailyChallengeCompletions(DailyChallengeDifficulty difficulty) {
    const auto& daily = InGame().DailyChallenge();
    switch (difficulty) {
        case DailyChallengeDifficulty::Easy: return daily.numberOfEasyCompleted;
        case DailyChallengeDifficulty::Medium: return daily.numberOfMediumCompleted;
        case DailyChallengeDifficulty::Hard: return daily.numberOfHardCompleted;
        default: return -1;
    }
}

int32_t SaveManager::GetDailyChallengePercentage() { return InGame().DailyChallenge().percent; }

int32_t SaveManager::GetDailyChallengeWinStreak() { return InGame().DailyChallenge().winStreak; }

bool SaveManager::IsDailyChallengeDifficultyUnlocked(DailyChallengeDifficulty diff) {
    const auto& daily = InGame().DailyChallenge();
    switch (diff) {
        case DailyChallengeDifficulty::Easy: return true;
        case DailyChallengeDifficulty::Medium: return daily.isMediumDifficultyUnlocked;
        case DailyChallengeDifficulty::Hard: return daily.isHardDifficultyUnlocked;
        default: return false;
    }
}

// Sets three separate flags: the lasting unlock, the pending notification, and the fresh mark that
// ClearDailyChallengeProgress removes. For other difficulties no flag changes, though the log line
// is still written.
void SaveManager::UnlockDailyChallengeDifficulty(DailyChallengeDifficulty diff) {
    auto& daily = InGame().DailyChallenge();
    if (diff == DailyChallengeDifficulty::Medium) {
        daily.isMediumDifficultyUnlocked = true;
        daily.needToShowMediumUnlockedNotification = true;
        daily.isMediumDifficultyFreshlyUnlocked = true;
    } else if (diff == DailyChallengeDifficulty::Hard) {
        daily.isHardDifficultyUnlocked = true;
        daily.needToShowHardUnlockedNotification = true;
        daily.isHardDifficultyFreshlyUnlocked = true;
    }
    Logger::Log(DifficultyName(diff) + " DAILY UNLOCKED!", kMagenta);
}

// Changes only the notification flag; the unlock and the fresh mark stay as they are.
void SaveManager::SetDailyChallengeUnlockedNotification(DailyChallengeDifficulty diff, bool needToShow) {
    auto& daily = InGame().DailyChallenge();
    if (diff == DailyChallengeDifficulty::Medium) daily.needToShowMediumUnlockedNotification = needToShow;
    if (diff == DailyChallengeDifficulty::Hard) daily.needToShowHardUnlockedNotification = needToShow;
}

bool SaveManager::GetDailyChallengeUnlockedNotificationIsNeededToShow(DailyChallengeDifficulty diff) {
    const auto& daily = InGame().DailyChallenge();
    if (diff == DailyChallengeDifficulty::Medium) return daily.needToShowMediumUnlockedNotification;
    if (diff == DailyChallengeDifficulty::Hard) return daily.needToShowHardUnlockedNotification;
    return false;
}

bool SaveManager::GetDailyChallengeIsFreshlyUnlocked(DailyChallengeDifficulty diff) {
    const auto& daily = InGame().DailyChallenge();
    if (diff == DailyChallengeDifficulty::Medium) return daily.isMediumDifficultyFreshlyUnlocked;
    if (diff == DailyChallengeDifficulty::Hard) return daily.isHardDifficultyFreshlyUnlocked;
    return false;
}

// Counts the attempt twice: in today's record, which is replaced when the day is cleared, and in
// totalTries, which runs on across days.
void SaveManager::IncrementDailyTries() {
    auto& daily = InGame().DailyChallenge();
    LevelProgressSave& today = daily.Progress();
    today.tries = engine::SaturatingAdd(today.tries, 1);
    daily.totalTries = engine::SaturatingAdd(daily.totalTries, 1);
}

// Counts at most one completion per day across all difficulties: finishing Easy and then Hard on
// the same day counts only Easy. ClearDailyChallengeProgress opens the next day by setting
// itsANewDay again.
void SaveManager::IncrementDailyChallengeCompletions(DailyChallengeDifficulty difficulty) {
    auto& daily = InGame().DailyChallenge();
    if (!daily.itsANewDay) return;  // a completion was already counted today
    Logger::Log("INCREMENT DAILY " + DifficultyName(difficulty), kYellow);
    if (difficulty == DailyChallengeDifficulty::Easy) {
        daily.numberOfEasyCompleted = engine::SaturatingAdd(daily.numberOfEasyCompleted, 1);
        // The test is >= rather than ==, so a count already past the threshold still unlocks: with
        // 5 completions and a threshold of 3, Medium is unlocked.
        if (daily.numberOfEasyCompleted >= UnlockThresholds().noOfEasy) {
            UnlockDailyChallengeDifficulty(DailyChallengeDifficulty::Medium);
        }
    } else if (difficulty == DailyChallengeDifficulty::Medium) {
        daily.numberOfMediumCompleted = engine::SaturatingAdd(daily.numberOfMediumCompleted, 1);
        if (daily.numberOfMediumCompleted >= UnlockThresholds().noOfMedium) {
            UnlockDailyChallengeDifficulty(DailyChallengeDifficulty::Hard);
        }
    } else if (difficulty == DailyChallengeDifficulty::Hard) {
        daily.numberOfHardCompleted = engine::SaturatingAdd(daily.numberOfHardCompleted, 1);
    }
    daily.itsANewDay = false;
}

// Adds to the difficulty's total score the change in percentage since the last accepted run. With
// 30 stored and a run ending at 45, the increment is 15 and a total of 100 becomes 115. A run that
// ends no further than today's furthest index leaves everything unchanged, so reaching the same
// spot again scores nothing.
void SaveManager::BallKilledOnDaily(DailyChallengeDifficulty difficulty, const Position& position, int32_t percent) {
    auto& daily = InGame().DailyChallenge();
    LevelProgressSave& today = daily.Progress();
    // Only a run that got further than today's furthest counts.
    if (position.index <= today.lastDeathPosition.index) return;

    // Both percentages may come from a file: the distance is taken without overflow.
    const int64_t distance = std::llabs(static_cast<int64_t>(percent) - daily.percent);
    // The widest distance between two int32 values is 4294967295, which does not fit the result,
    // so it is capped at 2147483647 before the cast.
    const int32_t increment = static_cast<int32_t>(std::min<int64_t>(distance, INT32_MAX));
    auto record = InGame().GetDailyChallangeRecordForDifficulty(difficulty);
    record->totalScore = engine::SaturatingAdd(record->totalScore, increment);
    // Overwritten only after the distance has been taken from the old value; the other order would
    // make every increment 0.
    daily.percent = percent;

    // Moves today's mark forward, which is what the early return above compares against on the
    // next run.
    today.lastDeathPosition = PositionForSave(position);
    UpdateLaneRecord(today, position);

    if (percent >= 100) IncrementDailyChallengeCompletions(difficulty);

    Logger::Log("Daily Challenge score increment: " + std::to_string(increment) +
                    " total: " + std::to_string(record->totalScore),
                kYellow);
}

// A success extends the streak only when the last recorded win lies on an earlier day, so several
// wins in one day add 1. The win is stored before the old progress is cleared, because clearing
// judges the streak by lastWinTime.
void SaveManager::DailyChallengeEnded(PlayStats& /*playStats*/, bool success) {
    auto& daily = InGame().DailyChallenge();
    if (success && DailyDayClock::DaysSincePreviousTime(daily.lastWinTime) > 0) {
        daily.lastWinTime = platform::DateTime::Now().ToBinary();
        daily.winStreak = engine::SaturatingAdd(daily.winStreak, 1);
    }
    ClearOldDailyChallengeProgress();
}

// Compares with the launch time stored by RegisterGameLaunch and does not update it. The check
// therefore has to run before a new launch is registered; afterwards the difference would be 0
// days and yesterday's progress would stay.
void SaveManager::ClearOldDailyChallengeProgress() {
    const int days = DailyDayClock::DaysSincePreviousTime(InGame().DailyChallenge().lastLaunchTime);
    Logger::Log("Days Since Previous Launch: " + std::to_string(days));
    if (days > 0) ClearDailyChallengeProgress();
}

// Starts a fresh day. The progress record is replaced rather than emptied, so a pointer obtained
// earlier from GetDailyChallengeProgress still refers to the old one. Completion counts, unlocks,
// total tries and difficulty records are left alone. The streak survives a last win of yesterday
// (1 day) and drops to 0 when the last win was two days ago.
void SaveManager::ClearDailyChallengeProgress() {
    auto& daily = InGame().DailyChallenge();
    daily.progress = std::make_shared<LevelProgressSave>();
    daily.percent = 0;
    daily.difficulty = DailyChallengeDifficulty::Unselected;
    daily.itsANewDay = true;
    daily.collectedCoinsOnThisDay = 0;
    daily.isMediumDifficultyFreshlyUnlocked = false;
    daily.isHardDifficultyFreshlyUnlocked = false;
    // A whole day without a win in between ends the streak.
    if (DailyDayClock::DaysSincePreviousTime(daily.lastWinTime) > 1) daily.winStreak = 0;
}

void SaveManager::RegisterGameLaunch(const platform::DateTime& time) {
    InGame().DailyChallenge().lastLaunchTime = time.ToBinary();
}

platform::DateTime SaveManager::GetLastGameLaunchTime() {
    return platform::DateTime::FromBinary(InGame().DailyChallenge().lastLaunchTime);
}

// Pays one coin into the general balance and also counts it for today. The position is not tested
// here, so a caller that must not pay twice for one coin asks IsDailyCoinCollected first.
void SaveManager::DailyCoinCollected(const Position& position) {
    auto& daily = InGame().DailyChallenge();
    daily.Progress().pickedUpCoins.Add(PositionForSave(position));
    auto& player = InGame().Player();
    player.coins = engine::SaturatingAdd(player.coins, 1);
    daily.collectedCoinsOnThisDay = engine::SaturatingAdd(daily.collectedCoinsOnThisDay, 1);
    onCurrencyChanged.Invoke();
}

bool SaveManager::IsDailyCoinCollected(const Position& position) {
    return InGame().DailyChallenge().Progress().pickedUpCoins.Contains(PositionForSave(position));
}

int32_t SaveManager::GetDailyChallengeCollectedCoinsThisDay() {
    return InGame().DailyChallenge().collectedCoinsOnThisDay;
}

// Works on the ad record's own lastLaunchTime, which is separate from the daily challenge's field
// of the same name. The launch is counted on every call, whether or not the time moves.
bool SaveManager::initWatchAd() {
    using platform::DateTime;
    auto& ads = InGame().WatchAds();
    const DateTime today = DateTime::Today();
    const DateTime sevenToday(today.Year(), today.Month(), today.Day(), 7, 0, 0, platform::DateTimeKind::Unspecified);
    // The stored time only moves forward. With yesterday 07:00 stored, a launch today sets today
    // 07:00, even at 05:00; a second launch today finds the times equal and keeps it.
    if (sevenToday > DateTime::FromBinary(ads.lastLaunchTime)) ads.lastLaunchTime = sevenToday.ToBinary();
    ads.totalLaunchCount = engine::SaturatingAdd(ads.totalLaunchCount, 1);
    // The result is that of the write; on failure the new time and count remain in memory.
    return Save(SaveDataType::InGameSaveData, false);
}

}  // namespace tilehop
