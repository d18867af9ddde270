#pragma once
// What lies on a tile and whether it was taken during the current run.
#include "gameplay/level/PickupType.h"

namespace tilehop {

struct PickupData {
    PickupType type = PickupType::Empty;
    bool isPickedUp = false;

    constexpr PickupData() = default;
    constexpr explicit PickupData(PickupType type_) : type(type_), isPickedUp(false) {}
    constexpr bool operator==(const PickupData&) const = default;
};

}  // namespace tilehop
