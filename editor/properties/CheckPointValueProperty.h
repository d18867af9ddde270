#pragma once
// The checkpoint value of the last selected tile: a whole number typed into the field (applied
// when the edit ends) goes to that tile only; other text is ignored.
#include <string>

#include "editor/properties/PropertyWindowElement.h"

namespace engine {
class InputField;
}

namespace tilehop {

class CheckPointValueProperty : public PropertyWindowElement {
    ENGINE_COMPONENT(CheckPointValueProperty)
  public:
    engine::Handle<engine::InputField> tileState;

    void OnSelectionChange(Tile* tile) override;
    void Apply(const std::string& text);
    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void Awake() override;
};

}  // namespace tilehop
