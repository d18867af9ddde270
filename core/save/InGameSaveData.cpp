/*
 * Makes the missing parts of the in-game section on demand, so that callers can change a record
 * without testing for null. The keyed lookups first take their map through its accessor and then
 * pass it to FindOrAdd. Asking for a record is therefore also a write: the entry it adds is part
 * of the section from then on.
 */
#include "core/save/InGameSaveData.h"

namespace tilehop {

namespace {

// The map's record for the key; a missing or null entry is replaced by a new record.
template <typename Map, typename Key>
auto FindOrAdd(Map& map, const Key& key) {
    using Pointer = std::remove_reference_t<decltype(*map.Find(key))>;
    if (Pointer* found = map.Find(key); found != nullptr && *found) return *found;
    auto made = std::make_shared<typename Pointer::element_type>();
    // The map and the caller share this one record, so a later change through the returned pointer
    // changes the section.
    map.Set(key, made);
    return made;
}

}  // namespace

std::shared_ptr<InGameSaveData> InGameSaveData::CreateEmpty() { return std::make_shared<InGameSaveData>(); }

GameSaveData::PlayerSave& InGameSaveData::Player() {
    if (!player) player = std::make_shared<PlayerSave>();
    return *player;
}

InGameSaveData::ProgressMap& InGameSaveData::Progress() {
    // Only an unset map is made here; one that is present but empty is returned as it is.
    if (!progress) progress.emplace();
    return *progress;
}

GameSaveData::DailyChallengeSave& InGameSaveData::DailyChallenge() {
    if (!dailyChallenge) dailyChallenge = std::make_shared<DailyChallengeSave>();
    return *dailyChallenge;
}

InGameSaveData::DailyRecordMap& InGameSaveData::DailyChallengeRecords() {
    if (!dailyChallengeRecords) dailyChallengeRecords.emplace();
    return *dailyChallengeRecords;
}

InGameSaveData::TutorialMap& InGameSaveData::TutorialProgress() {
    if (!tutorialProgress) tutorialProgress.emplace();
    return *tutorialProgress;
}

GameSaveData::AdSave& InGameSaveData::WatchAds() {
    if (!watchAds) watchAds = std::make_shared<AdSave>();
    return *watchAds;
}

std::shared_ptr<GameSaveData::LevelProgressSave> InGameSaveData::GetProgressForLevel(int32_t levelPackNumber,
                                                                                     int32_t levelNumber) {
    // Pack and level form the key together, so level 3 of pack 1 and level 3 of pack 2 have
    // separate records.
    return FindOrAdd(Progress(), LevelId(levelPackNumber, levelNumber));
}

std::shared_ptr<GameSaveData::TutorialProgressSave> InGameSaveData::GetTutorialProgress(int32_t tutorialSection) {
    return FindOrAdd(TutorialProgress(), tutorialSection);
}

std::shared_ptr<GameSaveData::DailyChallengeRecord> InGameSaveData::GetDailyChallangeRecordForDifficulty(
    DailyChallengeDifficulty difficulty) {
    return FindOrAdd(DailyChallengeRecords(), difficulty);
}

}  // namespace tilehop
