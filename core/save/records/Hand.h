#pragma once
#include "core/model/HandId.h"
#include "core/save/GameSaveData.h"
#include "core/save/SaveIdentity.h"

namespace tilehop {

// One owned hand accessory, also a character's worn one.
struct GameSaveData::Hand {
    static constexpr bool kSaveRecord = true;

    HandId handId = HandId::None;

    Hand() = default;
    explicit Hand(HandId id) : handId(id) {}

    template <class Self, class V>
    static void Visit(Self& s, V& v) {
        v("handId", s.handId, SaveJson::kIdentity);
    }
};

}  // namespace tilehop
