#pragma once
// The grow height of growing tiles: shown for the last selected tile, and a whole number typed
// into the field (applied when the edit ends) goes to every selected cell that has a tile.
// Other text is logged as bad input and changes nothing.
#include <string>

#include "editor/properties/PropertyWindowElement.h"

namespace engine {
class InputField;
}

namespace tilehop {

class GrowSizeProperty : public PropertyWindowElement {
    ENGINE_COMPONENT(GrowSizeProperty)
  public:
    static constexpr const char* kBadInput = "Bad input on GroSizeProperty";

    engine::Handle<engine::InputField> tileState;

    void OnSelectionChange(Tile* tile) override;
    // What editing the field ends with.
    void Apply(const std::string& text);
    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void Awake() override;
};

}  // namespace tilehop
