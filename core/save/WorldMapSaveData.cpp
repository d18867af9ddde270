/*
 * Hands out shared unlock records by level, creating the map and the record on demand, so a change
 * made through the returned pointer reaches the stored entry.
 */
#include "core/save/WorldMapSaveData.h"

namespace tilehop {

std::shared_ptr<WorldMapSaveData> WorldMapSaveData::CreateEmpty() { return std::make_shared<WorldMapSaveData>(); }

WorldMapSaveData::UnlockMap& WorldMapSaveData::LevelUnlockExtraCondition() {
    if (!levelUnlockExtraCondition) levelUnlockExtraCondition.emplace();
    return *levelUnlockExtraCondition;
}

std::shared_ptr<LevelUnlock> WorldMapSaveData::GetProgressForLevel(int32_t levelPackNumber, int32_t levelNumber) {
    UnlockMap& map = LevelUnlockExtraCondition();
    const LevelId id(levelPackNumber, levelNumber);
    // An entry holding a null record is replaced too, so the result is never null.
    if (auto* found = map.Find(id); found != nullptr && *found) return *found;
    auto made = std::make_shared<LevelUnlock>();
    map.Set(id, made);
    return made;
}

}  // namespace tilehop
