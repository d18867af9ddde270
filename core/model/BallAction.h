#pragma once
// One move of the ball as announced to listeners: its kind and the beat on which it starts.
#include <cstdint>

#include "core/model/BallActionType.h"

namespace tilehop {

struct BallAction {
    BallActionType action = BallActionType::Step;
    int32_t beatIndex = 0;

    constexpr BallAction() = default;
    constexpr BallAction(BallActionType action_, int32_t beatIndex_) : action(action_), beatIndex(beatIndex_) {}
    constexpr bool operator==(const BallAction&) const = default;
};

}  // namespace tilehop
