/*
 * Binds two dropdowns to the two movement states of the record in select. Awake fills both lists
 * from the same name table and subscribes the handlers, a selection change shows the record's
 * states, and each handler writes its own field back.
 */
#include "editor/properties/HorizontalMoveProperty.h"

#include <string>
#include <vector>

#include "engine/ui/Dropdown.h"
#include "gameplay/level/MovingTileState.h"

namespace tilehop {

namespace {

// Clears the list first so that options already on the dropdown don't shift the positions. A
// position in the name table doubles as the enum value in the casts below, so the table has to
// stay in enum order, counted from 0.
void FillWithStates(engine::Dropdown& drop) {
    drop.ClearOptions();
    std::vector<std::string> names;
    for (const auto& entry : kMovingTileStateNames) names.emplace_back(entry.name);
    drop.AddOptions(names);
}

}  // namespace

void HorizontalMoveProperty::Reflect(engine::FieldVisitor& v) {
    PropertyWindowElement::Reflect(v);
    v.Field("tileState", tileState);
    v.Field("originalState", originalState);
}

void HorizontalMoveProperty::Awake() {
    PropertyWindowElement::Awake();
    if (engine::Dropdown* drop = tileState.Get()) {
        FillWithStates(*drop);
        drop->onValueChanged.Add([this](int value) { OnStateChanged(value); });
    }
    if (engine::Dropdown* drop = originalState.Get()) {
        FillWithStates(*drop);
        drop->onValueChanged.Add([this](int value) { OnOriginalStateChanged(value); });
    }
}

void HorizontalMoveProperty::OnSelectionChange(Tile* tile) {
    PropertyWindowElement::OnSelectionChange(tile);
    // select outlives a move to an empty cell, so this returns only while no record was ever
    // taken; otherwise the dropdowns show the last record held.
    if (!select) return;
    if (engine::Dropdown* drop = tileState.Get())
        drop->SetValueWithoutNotify(static_cast<int>(select->movingTileData.state));
    if (engine::Dropdown* drop = originalState.Get())
        drop->SetValueWithoutNotify(static_cast<int>(select->movingTileData.originalState));
}

void HorizontalMoveProperty::OnStateChanged(int value) {
    if (select) select->movingTileData.state = static_cast<MovingTileState>(value);
}

void HorizontalMoveProperty::OnOriginalStateChanged(int value) {
    if (select) select->movingTileData.originalState = static_cast<MovingTileState>(value);
}

}  // namespace tilehop
