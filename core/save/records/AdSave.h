#pragma once
#include <cstdint>

#include "core/model/MusicType.h"
#include "core/save/GameSaveData.h"

namespace tilehop {

// Advertising state: 07:00 of the latest day ads were initialised (a 64-bit binary
// date-time), how often they were, and the track a rewarded video unlocks.
struct GameSaveData::AdSave {
    static constexpr bool kSaveRecord = true;

    int64_t lastLaunchTime = 0;
    int32_t totalLaunchCount = 0;
    MusicType unlockMusic = MusicType::Menu001;

    template <class Self, class V>
    static void Visit(Self& s, V& v) {
        v("lastLaunchTime", s.lastLaunchTime);
        v("totalLaunchCount", s.totalLaunchCount);
        v("unlockMusic", s.unlockMusic);
    }
};

}  // namespace tilehop
