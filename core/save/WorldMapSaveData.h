#pragma once
// Save section 3: the extra unlock conditions of the world map's levels.
#include <memory>
#include <optional>

#include "core/save/GameSaveData.h"
#include "core/save/records/LevelId.h"
#include "core/save/records/LevelUnlock.h"
#include "engine/core/InsertionOrderedMap.h"

namespace tilehop {

class WorldMapSaveData : public GameSaveData {
  public:
    static constexpr bool kSaveRecord = true;

    using UnlockMap = engine::InsertionOrderedMap<LevelId, std::shared_ptr<LevelUnlock>>;

    std::optional<UnlockMap> levelUnlockExtraCondition;

    static std::shared_ptr<WorldMapSaveData> CreateEmpty();

    UnlockMap& LevelUnlockExtraCondition();

    // Lookup-or-add of the level's record (a new one has its flag false).
    std::shared_ptr<LevelUnlock> GetProgressForLevel(int32_t levelPackNumber, int32_t levelNumber);

    template <class Self, class V>
    static void Visit(Self& s, V& v) {
        v("levelUnlockExtraCondition", s.levelUnlockExtraCondition);
    }
};

}  // namespace tilehop
