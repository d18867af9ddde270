#pragma once
// Hides its own object when created (an object shown while editing starts hidden).
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace tilehop {

class DisableOn : public engine::Component {
    ENGINE_COMPONENT(DisableOn)
  protected:
    void Awake() override { gameObject()->SetActive(false); }
};

}  // namespace tilehop
