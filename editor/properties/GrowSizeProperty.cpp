/*
 * Shows a tile's grow height in an input field and writes typed heights back to the whole
 * selection. The display reads the tile through selectTile, while Apply uses select only to check
 * that something has been selected.
 */
#include "editor/properties/GrowSizeProperty.h"

#include "core/util/Logger.h"
#include "editor/panel/EditorNumberText.h"
#include "engine/ui/InputField.h"

namespace tilehop {

void GrowSizeProperty::Reflect(engine::FieldVisitor& v) {
    PropertyWindowElement::Reflect(v);
    v.Field("tileState", tileState);
}

void GrowSizeProperty::Awake() {
    PropertyWindowElement::Awake();
    if (engine::InputField* field = tileState.Get()) {
        field->SetTextWithoutNotify("");
        field->onEndEdit.Add([this](const std::string& text) { Apply(text); });
    }
}

void GrowSizeProperty::OnSelectionChange(Tile* tile) {
    PropertyWindowElement::OnSelectionChange(tile);
    engine::InputField* field = tileState.Get();
    if (field == nullptr) return;
    // A null tile clears selectTile but not select, so reading the tile here makes the field say
    // "null" instead of showing the earlier record's height.
    const Tile* shown = selectTile.Get();
    field->SetTextWithoutNotify(
        shown != nullptr && shown->data ? std::to_string(shown->data->growingTileData.growHeight) : "null");
}

void GrowSizeProperty::Apply(const std::string& text) {
    if (!select) return;
    const std::optional<int32_t> height = ParseEditorInt(text);
    if (!height) {
        Logger::Log(kBadInput, "ff0000");
        return;
    }
    // Cells without a tile are skipped: with three cells selected and one of them empty, typing 4
    // changes two heights.
    WriteToSelection([h = *height](TileData& record) { record.growingTileData.growHeight = h; });
}

}  // namespace tilehop
