#pragma once
// Shows the kind of the last selected cell ("Empty" for a cell without a tile).
#include "editor/properties/PropertyWindowElement.h"

namespace tilehop {

class TypeProperty : public PropertyWindowElement {
    ENGINE_COMPONENT(TypeProperty)
  public:
    engine::Handle<engine::Text> typeText;

    void OnSelectionChange(Tile* tile) override;
    void Reflect(engine::FieldVisitor& v) override;
};

}  // namespace tilehop
