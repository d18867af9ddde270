#include "engine/input/Input.h"

namespace engine {

InputState Input::state_{};

bool Input::GetButtonDown(std::string_view button) {
    if (button == "jump") return state_.jumpDown;
    if (button == "back") return state_.backDown;
    return false;
}

bool Input::GetButton(std::string_view button) {
    if (button == "jump") return state_.jumpHeld && !state_.jumpCaptured;
    return false;
}

}  // namespace engine
