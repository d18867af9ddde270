#pragma once
// Text entry requests from the interface to the platform: while a text field has keyboard
// focus it asks for text input (the window backend then starts SDL text input and places
// the input method's candidate window near `area`), and it says so, so that key bindings
// can pause while the player types (HasKeyboardFocus).
#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/scene/GameObject.h"

namespace engine {

class TextInput {
  public:
    static void Begin(GameObject* owner, Vector2 areaMin, Vector2 areaSize) {
        owner_ = owner;
        areaMin_ = areaMin;
        areaSize_ = areaSize;
    }
    static void End(const GameObject* owner) {
        if (owner_.Get() == owner) owner_.Reset();
    }
    static void SetArea(Vector2 areaMin, Vector2 areaSize) {
        areaMin_ = areaMin;
        areaSize_ = areaSize;
    }
    // A text field holds keyboard focus (a destroyed owner reads as none).
    static bool HasKeyboardFocus() { return owner_.Get() != nullptr; }
    static GameObject* Owner() { return owner_.Get(); }
    // Pixels from the bottom left.
    static Vector2 AreaMin() { return areaMin_; }
    static Vector2 AreaSize() { return areaSize_; }
    static void Reset() {
        owner_.Reset();
        areaMin_ = areaSize_ = {};
    }

  private:
    static inline Handle<GameObject> owner_;
    static inline Vector2 areaMin_{}, areaSize_{};
};

}  // namespace engine
