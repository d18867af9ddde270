#pragma once
#include <cstdint>
#include <optional>

#include "core/model/Position.h"
#include "core/save/GameSaveData.h"
#include "core/save/records/PositionForSave.h"
#include "core/save/records/PositionSet.h"
#include "engine/core/InsertionOrderedMap.h"

namespace tilehop {

// The progress of one level (also of today's daily track).
struct GameSaveData::LevelProgressSave {
    static constexpr bool kSaveRecord = true;

    bool finished = false;
    int32_t pointsCollected = 0;  // most points of a finishing run
    int32_t tries = 0;            // runs started
    PositionSet pickedUpCoins;    // each coin once, by tile position
    PositionForSave lastDeathPosition{-1, -1};
    // Furthest position per lane. No operation creates it; it is kept when a file holds it.
    std::optional<engine::InsertionOrderedMap<int32_t, Position>> recordsPerLane;
    bool allCoinsCollected = false;
    float percent = 0.0f;                        // best progress, 0 to 1
    int32_t recordRunNumberOfBeats = INT32_MAX;  // fewest beats of a finishing run
    bool unlockedAndNotShown = false;

    LevelProgressSave() = default;
    LevelProgressSave(bool finished_, int32_t pointsCollected_, int32_t tries_)
        : finished(finished_), pointsCollected(pointsCollected_), tries(tries_) {}

    template <class Self, class V>
    static void Visit(Self& s, V& v) {
        v("finished", s.finished);
        v("pointsCollected", s.pointsCollected);
        v("tries", s.tries);
        v("pickedUpCoins", s.pickedUpCoins);
        v("lastDeathPosition", s.lastDeathPosition);
        v("recordsPerLane", s.recordsPerLane);
        v("allCoinsCollected", s.allCoinsCollected);
        v("percent", s.percent);
        v("recordRunNumberOfBeats", s.recordRunNumberOfBeats);
        v("unlockedAndNotShown", s.unlockedAndNotShown);
    }
};

}  // namespace tilehop
