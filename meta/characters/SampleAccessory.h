#pragma once
// Added at run time to every item of the accessory carousels: its kind, id, ownership, rarity
// and unlock conditions.
#include <cstdint>
#include <vector>

#include "characters/data/AccessoryEntries.h"
#include "core/model/FaceId.h"
#include "core/model/HandId.h"
#include "core/model/HatId.h"
#include "core/model/Rarity.h"
#include "engine/scene/Component.h"

namespace tilehop {

class SampleAccessory : public engine::Component {
    ENGINE_COMPONENT(SampleAccessory)

  public:
    enum class AccType : int32_t { nonInitialized = 0, hat = 1, face = 2, hand = 3 };

    AccType acc = AccType::nonInitialized;
    Rarity rarity = Rarity::Common;
    bool isUnlocked = false;
    HatId hatId = HatId::None;
    FaceId faceId = FaceId::None;
    HandId handId = HandId::None;
    std::vector<UnlockedBy> unlockedByList;

    void ShowUnlockedByButtons(bool) {}
};

}  // namespace tilehop
