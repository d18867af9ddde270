// The save manager's adventure-level and tutorial rules.
#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/model/PlayStats.h"
#include "core/save/SaveManager.h"
#include "engine/math/Saturating.h"

namespace tilehop {

namespace {

using PositionForSave = GameSaveData::PositionForSave;

// The band of a stage's best progress that is reported with a new record.
const char* ProgressBand(float percent) {
    // The limits are double literals, so a float is compared at double precision: 0.2f widens to
    // slightly more than 0.2 and falls in "21 - 40%", and 0.99f already gives "100%".
    const double p = static_cast<double>(percent);
    if (p <= 0.2) return "0 - 20%";
    if (p <= 0.4) return "21 - 40%";
    if (p <= 0.6) return "41 - 60%";
    if (p <= 0.8) return "61 - 80%";
    if (p <= 0.99) return "81 - 99%";
    return "100%";
}

}  // namespace

// ---- content

int SaveManager::LevelPackSize(int32_t pack) {
    // A negative pack, a missing host and a negative host answer each become 0. NextStage and
    // Is100Percent rely on this to probe pack + 1 or pack - 1 without checking the range first.
    const ISaveContentHost* host = ContentHost();
    if (pack < 0 || host == nullptr) return 0;
    return std::max(0, host->SaveLevelPackSize(pack));
}

// With 3 levels in pack 0, stage (0, 1) leads to (0, 2), and (0, 2) leads to (1, 0) if pack 1 has
// a level. Otherwise there is no next stage.
std::optional<std::pair<int32_t, int32_t>> SaveManager::NextStage(int32_t pack, int32_t level) {
    if (level + 1 < LevelPackSize(pack)) return std::make_pair(pack, level + 1);
    if (LevelPackSize(pack + 1) > 0) return std::make_pair(pack + 1, 0);
    return std::nullopt;
}

// ---- level progress

std::shared_ptr<SaveManager::LevelProgressSave> SaveManager::GetLevelProgress(int32_t levelPack, int32_t levelNumber) {
    return InGame().GetProgressForLevel(levelPack, levelNumber);
}

bool SaveManager::IsLevelUnlcokked(int32_t levelPack, int32_t levelNumber) {
    return Is100Percent(levelPack, levelNumber);
}

// A stage is open once the stage before it is finished; its own progress is not looked at. For (1,
// 0) with 3 levels in pack 0, the record read is that of (0, 2). The very first stage has no
// predecessor and is open from the start.
bool SaveManager::Is100Percent(int32_t levelPack, int32_t levelNumber) {
    if (levelPack == 0 && levelNumber == 0) return true;
    if (levelPack < 0) return false;
    int32_t previousPack = levelPack;
    int32_t previousLevel = levelNumber - 1;
    if (levelNumber <= 0) {
        previousPack = levelPack - 1;
        const int size = LevelPackSize(previousPack);
        if (size <= 0) return false;  // no previous pack, or none known
        previousLevel = size - 1;
    }
    return GetLevelProgress(previousPack, previousLevel)->finished;
}

void SaveManager::GetLastPlayedStage(int32_t& pack, int32_t& level) {
    const auto& player = InGame().Player();
    pack = player.lastPlayedPack;
    level = player.lastPlayedLevel;
}

void SaveManager::SetLastPlayedStage(int32_t pack, int32_t level) {
    auto& player = InGame().Player();
    player.lastPlayedPack = pack;
    player.lastPlayedLevel = level;
}

void SaveManager::IncrementNumberOfTries(int32_t levelPackNumber, int32_t levelNumber) {
    if (levelPackNumber < 0 || levelNumber < 0) return;
    auto progress = GetLevelProgress(levelPackNumber, levelNumber);
    progress->tries = engine::SaturatingAdd(progress->tries, 1);
}

void SaveManager::CoinCollected(int32_t levelPackNumber, int32_t levelNumber, const Position& position) {
    if (levelPackNumber < 0 || levelNumber < 0) return;
    // The cell is stored without its layer, so every lookup in this set has to convert its
    // Position the same way, as IsCoinCollected and GameEnded do.
    GetLevelProgress(levelPackNumber, levelNumber)->pickedUpCoins.Add(PositionForSave(position));
    auto& player = InGame().Player();
    player.coins = engine::SaturatingAdd(player.coins, 1);
}

bool SaveManager::IsCoinCollected(int32_t levelPackNumber, int32_t levelNumber, const Position& position) {
    return GetLevelProgress(levelPackNumber, levelNumber)->pickedUpCoins.Contains(PositionForSave(position));
}

void SaveManager::BallKilled(int32_t levelPackNumber, int32_t levelNumber, const Position& position) {
    auto progress = GetLevelProgress(levelPackNumber, levelNumber);
    progress->lastDeathPosition = PositionForSave(position);
    UpdateLaneRecord(*progress, position);
}

// Lane 0 alone is tracked, and its entry moves only to a larger index. Without the map or without
// that entry, nothing is recorded.
void SaveManager::UpdateLaneRecord(LevelProgressSave& progress, const Position& position) {
    if (!progress.recordsPerLane) return;
    Position* lane = progress.recordsPerLane->Find(0);
    if (lane != nullptr && lane->index < position.index) *lane = position;
}

void SaveManager::GameEnded(int32_t levelPackNumber, int32_t levelNumber, PlayStats& playStats, bool success) {
    if (levelPackNumber < 0 || levelNumber < 0) return;

    bool succeeded = success;
    const ISaveRunHost* run = RunHost();
    if (succeeded && run != nullptr && run->SaveIsTutorialRun()) {
        // A tutorial run that ends in any section but 3 is handled as a failed run from here on.
        succeeded = run->SaveTutorialSection() == 3;
    }

    const auto progress = GetLevelProgress(levelPackNumber, levelNumber);
    // Read before the block below changes the flag, since both the record-time notice and the
    // first-finish steps depend on the state before this run.
    const bool wasFinished = progress->finished;
    // Pack 2, level 4 is reported as 24.
    const int32_t stageNumber = levelPackNumber * 10 + levelNumber;

    // The stored record starts at INT32_MAX, so a first finishing run normally sets it. That run
    // is not announced as a record time, because there was no earlier finish to beat.
    if (succeeded && playStats.numOfBeats < progress->recordRunNumberOfBeats) {
        progress->recordRunNumberOfBeats = playStats.numOfBeats;
        if (wasFinished) playStats.wasRecordTime = true;
    }

    // Entered until the stage has been finished once. A later failed run therefore cannot clear
    // the flag, and replaying a finished stage does not move the map's stage or send "FinishLevel"
    // again.
    if (!wasFinished) {
        progress->finished = succeeded;
        if (succeeded) {
            // The world map centres on the next stage; after the very last stage it stays
            // on the stage just finished.
            if (const auto next = NextStage(levelPackNumber, levelNumber)) {
                GetLevelProgress(next->first, next->second)->unlockedAndNotShown = true;
                SetLastPlayedStage(next->first, next->second);
            } else {
                SetLastPlayedStage(levelPackNumber, levelNumber);
            }
            onAnalyticsEvent.Invoke("FinishLevel", {{"level", stageNumber}});
        }
    }

    // Done for failed runs too, as coins picked up earlier stay in the set. An unknown coin list
    // leaves the flag alone, while a known but empty list sets it, since nothing remains.
    if (const std::optional<std::vector<Position>> coins =
            run != nullptr ? run->SaveLevelCoinPositions() : std::nullopt) {
        int32_t remaining = 0;
        for (const Position& coin : *coins) {
            if (!progress->pickedUpCoins.Contains(PositionForSave(coin))) ++remaining;
        }
        progress->allCoinsCollected = remaining <= 0;
    }

    if (succeeded) {
        progress->pointsCollected = std::max(progress->pointsCollected, playStats.NumberOfPointsCollected());
        const int size = LevelPackSize(levelPackNumber);
        const ISaveContentHost* content = ContentHost();
        // Levels count from 0, so in a pack of 3 this is level 2. The branch runs on every success
        // there, not just the first, and tracks already owned are skipped.
        if (size > 0 && levelNumber == size - 1 && content != nullptr) {
            bool first = true;
            for (MusicType track : content->SavePackCompletionMusic(levelPackNumber)) {
                if (HasMusic(track)) continue;
                AddOwnedMusic(track);
                // Only the first newly added track is selected: if the pack gives A, B and C and A
                // is owned, B is selected and C is just added.
                if (first) SetSelectedMusic(track);
                first = false;
            }
        }
    }

    // Failed runs count here as well. Progress must be strictly greater, so equalling the best is
    // no record; going from 0.3 to 0.45 stores 0.45 and reports "41 - 60%".
    if (playStats.progress > progress->percent) {
        progress->percent = playStats.progress;
        playStats.wasRecord = true;
        onAnalyticsEvent.Invoke("LevelProgress",
                                {{"level", stageNumber}, {"progress", ProgressBand(progress->percent)}});
    }
}

bool SaveManager::IsUnlockBlockerConditionCompleted(int32_t packNumber, int32_t levelNumber) {
    // The lookup adds a record when the level has none, so even this query can extend the world
    // map's save data.
    return WorldMap().GetProgressForLevel(packNumber, levelNumber)->isUnlockedExtraConditionMet;
}

void SaveManager::SetUnlockBlockerConditionCompleted(int32_t packNumber, int32_t levelNumber) {
    WorldMap().GetProgressForLevel(packNumber, levelNumber)->isUnlockedExtraConditionMet = true;
}

// ---- tutorial

std::shared_ptr<SaveManager::TutorialProgressSave> SaveManager::GetTutorialProgress(int32_t tutorialSection) {
    return InGame().GetTutorialProgress(tutorialSection);
}

void SaveManager::IncrementTutorialTries(int32_t tutorialSeciton) {
    auto progress = GetTutorialProgress(tutorialSeciton);
    progress->tries = engine::SaturatingAdd(progress->tries, 1);
}

void SaveManager::SetTutorialSection(int32_t section) { InGame().Player().tutorialSection = section; }

int32_t SaveManager::GetTutorialSection() { return InGame().Player().tutorialSection; }

bool SaveManager::IsTutorialCompleted() { return InGame().Player().tutorialCompleted; }

void SaveManager::RegisterTutorialCompleted() { InGame().Player().tutorialCompleted = true; }

// Finds the first unfinished section in the inclusive range. For 0 to 2 with only section 0
// finished the result is 1; with all finished it is 3, one past the end, which callers must
// expect.
int32_t SaveManager::GetCurrentTutorialSection(int32_t firstSection, int32_t lastSection) {
    for (int32_t section = firstSection; section <= lastSection; ++section) {
        if (!GetTutorialProgress(section)->finished) return section;
    }
    return lastSection + 1;
}

}  // namespace tilehop
