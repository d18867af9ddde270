#pragma once
// What the game input hands to its listeners.
#include <cstdint>

namespace tilehop {

enum class InputEventType : int32_t {
    Jump = 0,      // a tap
    HoldDown = 1,  // the tap button is now held
    HoldUp = 2,    // the tap button was released
    Back = 3,      // the back button
};

}  // namespace tilehop
