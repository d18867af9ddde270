#pragma once
#include "gameplay/run/InputEventType.h"

namespace tilehop {

// Receives the game input's events, in the order the input controller registered them.
class IInputListener {
  public:
    virtual ~IInputListener() = default;
    virtual void InputOccured(InputEventType inputType) = 0;
};

}  // namespace tilehop
