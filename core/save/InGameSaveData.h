#pragma once
// Save section 2: the player, level progress, the daily challenge, tutorial progress, ads.
#include <memory>
#include <optional>

#include "core/model/DailyChallengeDifficulty.h"
#include "core/save/GameSaveData.h"
#include "core/save/records/AdSave.h"
#include "core/save/records/DailyChallengeRecord.h"
#include "core/save/records/DailyChallengeSave.h"
#include "core/save/records/LevelId.h"
#include "core/save/records/LevelProgressSave.h"
#include "core/save/records/PlayerSave.h"
#include "core/save/records/TutorialProgressSave.h"
#include "engine/core/InsertionOrderedMap.h"

namespace tilehop {

class InGameSaveData : public GameSaveData {
  public:
    static constexpr bool kSaveRecord = true;

    using ProgressMap = engine::InsertionOrderedMap<LevelId, std::shared_ptr<LevelProgressSave>>;
    using DailyRecordMap = engine::InsertionOrderedMap<DailyChallengeDifficulty, std::shared_ptr<DailyChallengeRecord>>;
    using TutorialMap = engine::InsertionOrderedMap<int32_t, std::shared_ptr<TutorialProgressSave>>;

    std::shared_ptr<PlayerSave> player;
    std::optional<ProgressMap> progress;
    std::shared_ptr<DailyChallengeSave> dailyChallenge;
    std::optional<DailyRecordMap> dailyChallengeRecords;
    std::optional<TutorialMap> tutorialProgress;
    std::shared_ptr<AdSave> watchAds;

    static std::shared_ptr<InGameSaveData> CreateEmpty();

    // Each member, created (new record or empty map) when it is missing.
    PlayerSave& Player();
    ProgressMap& Progress();
    DailyChallengeSave& DailyChallenge();
    DailyRecordMap& DailyChallengeRecords();
    TutorialMap& TutorialProgress();
    AdSave& WatchAds();

    // Lookup-or-add: the stored record, or a new default one that is added and returned
    // (also in place of an entry that a file left null).
    std::shared_ptr<LevelProgressSave> GetProgressForLevel(int32_t levelPackNumber, int32_t levelNumber);
    std::shared_ptr<TutorialProgressSave> GetTutorialProgress(int32_t tutorialSection);
    std::shared_ptr<DailyChallengeRecord> GetDailyChallangeRecordForDifficulty(DailyChallengeDifficulty difficulty);

    template <class Self, class V>
    static void Visit(Self& s, V& v) {
        v("player", s.player);
        v("progress", s.progress);
        v("dailyChallenge", s.dailyChallenge);
        v("dailyChallengeRecords", s.dailyChallengeRecords);
        v("tutorialProgress", s.tutorialProgress);
        v("watchAds", s.watchAds);
    }
};

}  // namespace tilehop
