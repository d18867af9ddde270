#pragma once
// The small records of the template registry: ball entries with their unlock offers, pickup
// entries, and two record kinds that content tools use (colour and tutorial animation entries).
#include <cstdint>
#include <vector>

#include "core/model/CharacterId.h"
#include "core/model/ColorId.h"
#include "core/model/Rarity.h"
#include "core/model/UnlockType.h"
#include "engine/math/Color.h"
#include "engine/template/FieldVisitor.h"
#include "engine/template/TemplateRef.h"
#include "gameplay/level/PickupType.h"

namespace tilehop {

// One way of unlocking a character and its price in that currency.
struct BallUnlokcedBy {
    UnlockType type = UnlockType::UnlockedByDefault;
    int32_t coinValue = 0;
    void Reflect(engine::FieldVisitor& v) {
        v.Field("type", type);
        v.Field("coinValue", coinValue);
    }
};

// The ball template of one character.
struct BallPrefabEntry {
    CharacterId id = CharacterId::None;
    engine::TemplateRef prefab;  // the ball template
    Rarity rarity = Rarity::Common;
    bool ifUsing = false;  // the character is offered in the game
    std::vector<BallUnlokcedBy> unlockedBy;
    void Reflect(engine::FieldVisitor& v) {
        v.Field("id", id);
        v.Field("prefab", prefab);
        v.Field("rarity", rarity);
        v.Field("ifUsing", ifUsing);
        v.Field("unlockedBy", unlockedBy);
    }
};

// The template of one pickup type.
struct PickupEntry {
    PickupType type = PickupType::Empty;
    engine::TemplateRef prefab;  // a template carrying a Pickup
    void Reflect(engine::FieldVisitor& v) {
        v.Field("type", type);
        v.Field("prefab", prefab);
    }
};

struct ColorEntry {
    ColorId type = ColorId::TileBase;
    engine::Color color;
    void Reflect(engine::FieldVisitor& v) {
        v.Field("type", type);
        v.Field("color", color);
    }
};

struct TutorialAnimEntry {
    int32_t section = 0;
    engine::TemplateRef anim;
    void Reflect(engine::FieldVisitor& v) {
        v.Field("section", section);
        v.Field("anim", anim);
    }
};

}  // namespace tilehop
