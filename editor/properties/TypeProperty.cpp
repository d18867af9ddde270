#include "editor/properties/TypeProperty.h"

#include <string>

#include "engine/ui/Text.h"

namespace tilehop {

void TypeProperty::Reflect(engine::FieldVisitor& v) {
    PropertyWindowElement::Reflect(v);
    v.Field("typeText", typeText);
}

void TypeProperty::OnSelectionChange(Tile* tile) {
    PropertyWindowElement::OnSelectionChange(tile);
    // The kind of the cell now selected: an empty cell shows "Empty", not the kind of the tile
    // selected before it (whose record the element keeps).
    const Tile* shown = selectTile.Get();
    if (engine::Text* text = typeText.Get())
        text->SetText(shown != nullptr && shown->data ? std::string(ToName(shown->data->type)) : "Empty");
}

}  // namespace tilehop
