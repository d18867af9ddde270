#pragma once
// One accessory spot of a character model: where an accessory is attached, whether it springs
// on beats and how far and how fast it springs out and back.
#include <cstdint>
#include <vector>

#include "characters/model/AccessoryColorHelper.h"
#include "characters/model/MovableChilds.h"
#include "engine/core/Handle.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/template/FieldVisitor.h"
#include "engine/template/TemplateRef.h"

namespace tilehop {

enum class AccessoriesMoveType : int32_t { none = 0, move = 1, moveBack = 2 };

ENGINE_ENUM_NAMES(AccessoriesMoveType, {"none", 0}, {"move", 1}, {"moveBack", 2})

struct Accessories {
    bool notCloth = true;
    bool movable = false;
    bool rotateToCenter = false;
    engine::TemplateRef Prefab;                                 // the accessory template placed on the spot
    engine::Handle<engine::GameObject> instancedObject;         // the placed copy, or none
    std::vector<engine::Handle<engine::GameObject>> objToHide;  // hidden by a hat that asks for it
    engine::Handle<engine::GameObject> Spot;                    // the attachment object on the model
    AccessoriesMoveType moveType = AccessoriesMoveType::none;
    engine::Vector3 origPos;
    engine::Quaternion origRot = engine::Quaternion::Identity();
    engine::Vector3 newPos;
    engine::Vector2 springBackTime{1.0f, 2.0f};
    engine::Vector2 springSpeed{30.0f, 50.0f};
    float _speed = 0.0f;
    float _springSpeed = 0.0f;
    engine::Vector2 XRange;
    engine::Vector2 YRange;
    engine::Vector2 ZRange;
    std::vector<MovableChilds> movableChilds;
    engine::Handle<AccessoryColorHelper> accHelper;  // the placed copy's helper

    void Reflect(engine::FieldVisitor& v) {
        v.Field("notCloth", notCloth);
        v.Field("movable", movable);
        v.Field("rotateToCenter", rotateToCenter);
        v.Field("Prefab", Prefab);
        v.Field("instancedObject", instancedObject);
        v.Field("objToHide", objToHide);
        v.Field("Spot", Spot);
        v.Field("moveType", moveType);
        v.Field("origPos", origPos);
        v.Field("origRot", origRot);
        v.Field("newPos", newPos);
        v.Field("springBackTime", springBackTime);
        v.Field("springSpeed", springSpeed);
        v.Field("XRange", XRange);
        v.Field("YRange", YRange);
        v.Field("ZRange", ZRange);
        v.Field("movableChilds", movableChilds);
        v.Field("accHelper", accHelper);
    }
};

}  // namespace tilehop
