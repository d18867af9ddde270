#pragma once
// The kinds of ball move. The ball controller produces Step, JumpForward and JumpUp; the others
// exist for the move table and for listeners, which must accept them.
#include <cstdint>

#include "engine/template/EnumNames.h"

namespace tilehop {

enum class BallActionType : int32_t {
    Step = 0,
    JumpForward = 1,
    JumpUp = 2,
    SpringNext = 3,
    SpringNow = 4,
    Appear = 5,
};

ENGINE_ENUM_NAMES(BallActionType, {"Step", 0}, {"JumpForward", 1}, {"JumpUp", 2}, {"SpringNext", 3}, {"SpringNow", 4},
                  {"Appear", 5})

}  // namespace tilehop
