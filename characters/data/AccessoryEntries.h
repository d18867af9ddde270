#pragma once
// The accessory records of the accessory database: one entry per hat, face and hand accessory
// with its template (or the resource name it is loaded from on first need), its painted
// material, its unlock conditions and rarity. Entries are plain values: the database hands out
// copies, so a template loaded into a copy stays in that copy.
#include <string>
#include <vector>

#include "core/model/FaceId.h"
#include "core/model/HandId.h"
#include "core/model/HatId.h"
#include "core/model/Rarity.h"
#include "core/model/UnlockType.h"
#include "engine/render/AssetRef.h"
#include "engine/render/Material.h"
#include "engine/template/FieldVisitor.h"
#include "engine/template/TemplateRef.h"

namespace engine {
class GameObject;
}

namespace tilehop {

// One way to unlock an accessory; coinValue is the price in the condition's own currency.
struct UnlockedBy {
    UnlockType unlock = UnlockType::UnlockedByDefault;
    int coinValue = 0;

    void Reflect(engine::FieldVisitor& v) {
        v.Field("unlock", unlock);
        v.Field("coinValue", coinValue);
    }
};

struct HatAccesoryPrefabEntry {
    static constexpr const char* kFolder = "Accessories/Head/";

    std::string name;
    HatId id = HatId::None;
    engine::TemplateRef prefab;  // may be empty: then loaded from kFolder + pref
    std::string pref;
    engine::AssetRef<engine::Material> paintedMaterial;
    float sinkToHeadValue = 0.0f;
    bool hideCharaterParts = false;
    std::vector<UnlockedBy> unlockedBy;
    Rarity rarity = Rarity::Common;

    // The template: the one set, else the resource (stored in this entry); null when neither exists.
    engine::GameObject* Prefab();

    void Reflect(engine::FieldVisitor& v) {
        v.Field("name", name);
        v.Field("id", id);
        v.Field("prefab", prefab);
        v.Field("pref", pref);
        v.Field("paintedMaterial", paintedMaterial);
        v.Field("sinkToHeadValue", sinkToHeadValue);
        v.Field("hideCharaterParts", hideCharaterParts);
        v.Field("unlockedBy", unlockedBy);
        v.Field("rarity", rarity);
    }
};

struct FaceAccesoryPrefabEntry {
    static constexpr const char* kFolder = "Accessories/Face/";

    std::string name;
    FaceId id = FaceId::None;
    engine::TemplateRef prefab;
    std::string pref;
    engine::AssetRef<engine::Material> paintedMaterial;
    float sinkToHeadValue = 0.0f;
    bool hideLeftEye = false;
    bool hideRightEye = false;
    std::vector<UnlockedBy> unlockedBy;
    Rarity rarity = Rarity::Common;

    engine::GameObject* Prefab();

    void Reflect(engine::FieldVisitor& v) {
        v.Field("name", name);
        v.Field("id", id);
        v.Field("prefab", prefab);
        v.Field("pref", pref);
        v.Field("paintedMaterial", paintedMaterial);
        v.Field("sinkToHeadValue", sinkToHeadValue);
        v.Field("hideLeftEye", hideLeftEye);
        v.Field("hideRightEye", hideRightEye);
        v.Field("unlockedBy", unlockedBy);
        v.Field("rarity", rarity);
    }
};

// The same template may serve both hands; the dressing then mirrors the left copy.
struct HandAccesoryPrefabEntry {
    static constexpr const char* kFolder = "Accessories/Hand/";

    std::string name;
    HandId id = HandId::None;
    engine::TemplateRef prefabLeftHand;
    engine::TemplateRef prefabRightHand;
    std::string prefLeftHand;
    std::string prefRightHand;
    engine::AssetRef<engine::Material> paintedMaterialLeft;
    engine::AssetRef<engine::Material> paintedMaterialRight;
    std::vector<UnlockedBy> unlockedBy;
    Rarity rarity = Rarity::Common;

    engine::GameObject* PrefabLeftHand();
    engine::GameObject* PrefabRightHand();

    void Reflect(engine::FieldVisitor& v) {
        v.Field("name", name);
        v.Field("id", id);
        v.Field("prefabLeftHand", prefabLeftHand);
        v.Field("prefabRightHand", prefabRightHand);
        v.Field("prefLeftHand", prefLeftHand);
        v.Field("prefRightHand", prefRightHand);
        v.Field("paintedMaterialLeft", paintedMaterialLeft);
        v.Field("paintedMaterialRight", paintedMaterialRight);
        v.Field("unlockedBy", unlockedBy);
        v.Field("rarity", rarity);
    }
};

}  // namespace tilehop
