#pragma once
#include "core/model/HatId.h"
#include "core/save/GameSaveData.h"
#include "core/save/SaveIdentity.h"

namespace tilehop {

// One owned hat, also a character's worn hat.
struct GameSaveData::Hat {
    static constexpr bool kSaveRecord = true;

    HatId hatId = HatId::None;

    Hat() = default;
    explicit Hat(HatId id) : hatId(id) {}

    template <class Self, class V>
    static void Visit(Self& s, V& v) {
        v("hatId", s.hatId, SaveJson::kIdentity);
    }
};

}  // namespace tilehop
