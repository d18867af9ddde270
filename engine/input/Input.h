#pragma once
// This frame's input, sampled once at the start of the frame (after the time advance).
// Virtual buttons: "jump" (down this frame / held), "back" (down this frame) and
// "RightClick" (the right mouse button, Mouse1: down, held, up). Axes: "MouseWheel" (this
// frame's wheel movement, > 0 up). Unknown names read as not pressed and 0.
#include <span>
#include <string_view>

#include "engine/input/InputState.h"

namespace engine {

class Input {
  public:
    static bool GetButtonDown(std::string_view button);  // "jump", "back"
    static bool GetButton(std::string_view button);      // held ("jump", "RightClick")
    static bool GetButtonUp(std::string_view button);    // went up this frame ("RightClick")
    static float GetAxis(std::string_view axis);         // "MouseWheel"
    static bool GetKeyDown(Key k) { return Test(state_.down, k); }
    static bool GetKey(Key k) { return Test(state_.held, k); }
    static bool GetKeyUp(Key k) { return Test(state_.up, k); }
    static bool AnyKeyDown() { return state_.down.any() || state_.jumpDown || state_.backDown; }
    static Vector2 PointerPosition() { return state_.pointer; }
    static bool PointerOverUi() { return state_.pointerOverUi; }
    // The interface's side: a press that landed on an interactable element is not a "jump"
    // (GetButtonDown("jump") false this frame, GetButton("jump") false while it is held).
    static void ConsumeJump() {
        state_.jumpDown = false;
        state_.jumpCaptured = true;
    }
    static void SetPointerOverUi(bool over) { state_.pointerOverUi = over; }
    static float Wheel() { return state_.wheel; }
    // This frame's key presses and releases in the order they happened.
    static std::span<const KeyStroke> KeyStrokes() {
        return {state_.keyStrokes, static_cast<size_t>(state_.keyStrokeCount)};
    }

    static const InputState& State() { return state_; }
    // Frame loop side: clear the per-frame flags; the backend then fills the state.
    static InputState& BeginFrame() {
        state_.BeginFrame();
        return state_;
    }
    static void Reset() { state_ = InputState{}; }

  private:
    static bool Test(const std::bitset<kKeySlots>& b, Key k) {
        const int i = static_cast<int>(k);
        return i > 0 && i < kKeySlots && b.test(i);
    }
    static InputState state_;
};

}  // namespace engine
