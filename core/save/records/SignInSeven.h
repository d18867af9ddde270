#pragma once
#include <cstdint>

#include "core/save/GameSaveData.h"

namespace tilehop {

// The day of the seven-day sign-in to be claimed next.
struct GameSaveData::SignInSeven {
    static constexpr bool kSaveRecord = true;

    int32_t signNumber = 1;

    template <class Self, class V>
    static void Visit(Self& s, V& v) {
        v("signNumber", s.signNumber);
    }
};

}  // namespace tilehop
