#pragma once
#include <cstdint>

#include "core/save/GameSaveData.h"

namespace tilehop {

// The summed score of one daily difficulty.
struct GameSaveData::DailyChallengeRecord {
    static constexpr bool kSaveRecord = true;

    int32_t totalScore = 0;

    template <class Self, class V>
    static void Visit(Self& s, V& v) {
        v("totalScore", s.totalScore);
    }
};

}  // namespace tilehop
