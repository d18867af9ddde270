#pragma once
// SDL scancodes (physical key positions) and mouse buttons to engine keys.
#include "engine/input/Key.h"

namespace engine {

class SdlKeyMap {
  public:
    // Key::None for a scancode the engine has no key for.
    static Key FromScancode(int scancode);
    // SDL button numbers 1-7 (left, middle, right, X1, X2, ...) to Mouse0-Mouse6 with
    // Mouse0 left, Mouse1 right, Mouse2 middle, Mouse3/Mouse4 the X1/X2 buttons.
    static Key FromMouseButton(int button);
};

}  // namespace engine
