/*
 * Keeps the daily challenge's counters, unlock flags and track progress as plain fields whose
 * defaults describe a player who has not played it yet. Visit passes each field with its key to a
 * visitor, and Self is a template parameter so that one list serves const and mutable records
 * alike. Code that needs the track record should go through Progress(), because the pointer itself
 * can be null.
 */
#pragma once
#include <cstdint>
#include <memory>

#include "core/model/DailyChallengeDifficulty.h"
#include "core/save/GameSaveData.h"
#include "core/save/records/LevelProgressSave.h"

namespace tilehop {

// The daily challenge's state. Times are 64-bit binary date-times (platform::DateTime).
struct GameSaveData::DailyChallengeSave {
    static constexpr bool kSaveRecord = true;

    int64_t lastLaunchTime = 0;
    std::shared_ptr<LevelProgressSave> progress = std::make_shared<LevelProgressSave>();
    int32_t totalTries = 0;
    // A whole number, unlike the 0 to 1 float in LevelProgressSave: 45 here matches 0.45 there.
    int32_t percent = 0;  // 0 to 100, today's furthest run
    int32_t winStreak = 0;
    int64_t lastWinTime = 0;
    DailyChallengeDifficulty difficulty = DailyChallengeDifficulty::Unselected;
    int32_t numberOfEasyCompleted = 0;
    int32_t numberOfMediumCompleted = 0;
    int32_t numberOfHardCompleted = 0;
    bool isMediumDifficultyUnlocked = false;
    bool needToShowMediumUnlockedNotification = false;
    bool isHardDifficultyUnlocked = false;
    bool needToShowHardUnlockedNotification = false;
    bool isMediumDifficultyFreshlyUnlocked = false;
    bool isHardDifficultyFreshlyUnlocked = false;
    // True by default, so a new record starts out as a new day.
    bool itsANewDay = true;
    int32_t collectedCoinsOnThisDay = 0;

    // Today's track progress; a record whose file held null gets a new one.
    LevelProgressSave& Progress() {
        // The replacement is stored in the member, so later calls return the same record and
        // changes to it are kept.
        if (!progress) progress = std::make_shared<LevelProgressSave>();
        return *progress;
    }

    // The strings are the keys of the saved fields; renaming one would cut the field off from
    // values saved under the old key.
    template <class Self, class V>
    static void Visit(Self& s, V& v) {
        v("lastLaunchTime", s.lastLaunchTime);
        v("progress", s.progress);
        v("totalTries", s.totalTries);
        v("percent", s.percent);
        v("winStreak", s.winStreak);
        v("lastWinTime", s.lastWinTime);
        v("difficulty", s.difficulty);
        v("numberOfEasyCompleted", s.numberOfEasyCompleted);
        v("numberOfMediumCompleted", s.numberOfMediumCompleted);
        v("numberOfHardCompleted", s.numberOfHardCompleted);
        v("isMediumDifficultyUnlocked", s.isMediumDifficultyUnlocked);
        v("needToShowMediumUnlockedNotification", s.needToShowMediumUnlockedNotification);
        v("isHardDifficultyUnlocked", s.isHardDifficultyUnlocked);
        v("needToShowHardUnlockedNotification", s.needToShowHardUnlockedNotification);
        v("isMediumDifficultyFreshlyUnlocked", s.isMediumDifficultyFreshlyUnlocked);
        v("isHardDifficultyFreshlyUnlocked", s.isHardDifficultyFreshlyUnlocked);
        v("itsANewDay", s.itsANewDay);
        v("collectedCoinsOnThisDay", s.collectedCoinsOnThisDay);
    }
};

}  // namespace tilehop
