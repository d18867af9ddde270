/*
 * Answers button and axis queries by name from the single shared state that BeginFrame clears and
 * the backend refills.
 */
#include "engine/input/Input.h"

namespace engine {

InputState Input::state_{};

bool Input::GetButtonDown(std::string_view button) {
    if (button == "jump") return state_.jumpDown;
    if (button == "back") return state_.backDown;
    if (button == "RightClick") return GetKeyDown(Key::Mouse1);
    return false;
}

bool Input::GetButton(std::string_view button) {
    // A press the interface took stays captured until BeginFrame finds it released, so a long hold
    // cannot become a jump midway.
    if (button == "jump") return state_.jumpHeld && !state_.jumpCaptured;
    if (button == "RightClick") return GetKey(Key::Mouse1);
    return false;
}

bool Input::GetButtonUp(std::string_view button) {
    if (button == "RightClick") return GetKeyUp(Key::Mouse1);
    return false;
}

float Input::GetAxis(std::string_view axis) {
    if (axis == "MouseWheel") return state_.wheel;
    return 0.0f;
}

}  // namespace engine
