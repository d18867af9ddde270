/*
 * Ties one input field to the checkpoint value of the record held in select. A selection change
 * fills the field from that record, and the end of an edit sends the text through Apply into it.
 */
#include "editor/properties/CheckPointValueProperty.h"

#include "editor/panel/EditorNumberText.h"
#include "engine/ui/InputField.h"

namespace tilehop {

void CheckPointValueProperty::Reflect(engine::FieldVisitor& v) {
    PropertyWindowElement::Reflect(v);
    v.Field("tileState", tileState);
}

void CheckPointValueProperty::Awake() {
    PropertyWindowElement::Awake();
    if (engine::InputField* field = tileState.Get()) {
        field->SetTextWithoutNotify("");
        field->onEndEdit.Add([this](const std::string& text) { Apply(text); });
    }
}

void CheckPointValueProperty::OnSelectionChange(Tile* tile) {
    PropertyWindowElement::OnSelectionChange(tile);
    engine::InputField* field = tileState.Get();
    // The base call above must run first because it updates select. For a cell without a tile,
    // select still holds the earlier record, so that record's value is shown.
    if (field != nullptr && select) field->SetTextWithoutNotify(std::to_string(select->checkpointData.checkpointValue));
}

void CheckPointValueProperty::Apply(const std::string& text) {
    if (!select) return;
    if (const std::optional<int32_t> value = ParseEditorInt(text)) select->checkpointData.checkpointValue = *value;
}

}  // namespace tilehop
