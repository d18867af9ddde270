/*
 * Offers the pickup types in a dropdown and applies a choice to the selected cells. The option
 * index is cast directly to PickupType and back, so kPickupTypeNames must list the types in enum
 * order, counted from 0.
 */
#include "editor/properties/PickupValueProperty.h"

#include <string>
#include <vector>

#include "engine/ui/Dropdown.h"
#include "gameplay/level/PickupType.h"

namespace tilehop {

void PickupValueProperty::Reflect(engine::FieldVisitor& v) {
    PropertyWindowElement::Reflect(v);
    v.Field("pickups", pickups);
}

void PickupValueProperty::Awake() {
    PropertyWindowElement::Awake();
    engine::Dropdown* drop = pickups.Get();
    if (drop == nullptr) return;
    drop->ClearOptions();
    std::vector<std::string> names;
    for (const auto& entry : kPickupTypeNames) names.emplace_back(entry.name);
    drop->AddOptions(names);
    drop->onValueChanged.Add([this](int value) { OnPickupChanged(value); });
}

void PickupValueProperty::OnSelectionChange(Tile* tile) {
    PropertyWindowElement::OnSelectionChange(tile);
    // Shows the type from select, which the base call has just refreshed; after a move to an empty
    // cell that is still the earlier record's type.
    if (engine::Dropdown* drop = pickups.Get(); drop != nullptr && select)
        drop->SetValueWithoutNotify(static_cast<int>(select->pickupData.type));
}

void PickupValueProperty::OnPickupChanged(int value) {
    if (!select) return;
    const auto type = static_cast<PickupType>(value);
    // The type is captured by value and written to each selected cell's tile, not just to select.
    WriteToSelection([type](TileData& record) { record.pickupData.type = type; });
}

}  // namespace tilehop
