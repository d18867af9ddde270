#pragma once
// One frame of input as the backend delivers it. Per-frame flags (went down / went up,
// wheel) are cleared at the start of every frame; held states persist until released.
#include <bitset>

#include "engine/input/Key.h"
#include "engine/math/Vector2.h"

namespace engine {

struct InputState {
    bool jumpDown = false;  // the "jump" button went down this frame
    bool jumpHeld = false;  // the "jump" button is held
    bool backDown = false;  // the "back" button went down this frame
    Vector2 pointer{};      // pixels, origin bottom-left
    bool pointerOverUi = false;
    float wheel = 0.0f;  // this frame's wheel movement, > 0 up
    std::bitset<kKeySlots> held, down, up;

    void BeginFrame() {
        jumpDown = false;
        backDown = false;
        wheel = 0.0f;
        down.reset();
        up.reset();
    }
    void PressKey(Key k) {
        const int i = static_cast<int>(k);
        if (i <= 0 || i >= kKeySlots || held.test(i)) return;
        held.set(i);
        down.set(i);
    }
    void ReleaseKey(Key k) {
        const int i = static_cast<int>(k);
        if (i <= 0 || i >= kKeySlots || !held.test(i)) return;
        held.reset(i);
        up.set(i);
    }
};

}  // namespace engine
