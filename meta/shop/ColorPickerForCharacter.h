#pragma once
// The row of colour buttons of a character (no colour choice uses it yet).
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"

namespace tilehop {

class ColorPickerForCharacter : public engine::Component {
    ENGINE_COMPONENT(ColorPickerForCharacter)

  public:
    std::vector<engine::Handle<engine::Button>> colorbuttonList;

  protected:
    void Awake() override { colorbuttonList.clear(); }
};

}  // namespace tilehop
