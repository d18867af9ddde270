#include "characters/model/MovableAccessories.h"

#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace tilehop {

namespace {

engine::Transform* SpotTransform(const Accessories& a) {
    engine::GameObject* spot = a.Spot.Get();
    return spot ? spot->transform() : nullptr;
}

void Remember(Accessories& a) {
    if (engine::Transform* t = SpotTransform(a)) {
        a.origPos = t->LocalPosition();
        a.origRot = t->LocalRotation();
    }
}

}  // namespace

void MovableAccessories::Awake() {
    if (accessoriesList.empty()) BuildAccessoriesList();
}

void MovableAccessories::BuildAccessoriesList() {
    accessoriesList.clear();
    for (Accessories* spot : {&headSpot, &faceSpot, &handLeftSpot, &handRightSpot}) {
        spot->notCloth = false;
        accessoriesList.push_back(*spot);
    }
    for (Accessories extra : extraObjectsToMove) {
        extra.notCloth = true;
        accessoriesList.push_back(extra);
    }
    for (Accessories& a : accessoriesList) Remember(a);
}

void MovableAccessories::Triggered() {
    for (Accessories& a : accessoriesList) {
        if (!a.instancedObject || !a.movable || a.moveType != AccessoriesMoveType::none) continue;
        engine::Transform* spot = SpotTransform(a);
        if (spot == nullptr) continue;
        a._springSpeed = engine::Random::Range(a.springSpeed.x, a.springSpeed.y);
        const float x = engine::Random::Range(a.XRange.x, a.XRange.y);
        const float y = engine::Random::Range(a.YRange.x, a.YRange.y);
        const float z = engine::Random::Range(a.ZRange.x, a.ZRange.y);
        a.newPos = spot->LocalPosition() + engine::Vector3(x, y, z);
        a.moveType = AccessoriesMoveType::move;
    }
}

void MovableAccessories::Update() {
    if (!move) return;
    const float t = engine::Time::DeltaTime();
    for (Accessories& a : accessoriesList) {
        if (!a.instancedObject) continue;
        engine::Transform* spot = SpotTransform(a);
        if (spot == nullptr) continue;
        if (a.moveType == AccessoriesMoveType::move) {
            if (engine::Vector3::Distance(spot->LocalPosition(), a.newPos) <= 0.01f) {
                a._speed = engine::Random::Range(a.springBackTime.x, a.springBackTime.y);
                a.moveType = AccessoriesMoveType::moveBack;
            } else {
                spot->SetLocalPosition(engine::Vector3::Lerp(spot->LocalPosition(), a.newPos, t * a._springSpeed));
            }
        }
        if (a.moveType == AccessoriesMoveType::moveBack) {
            if (engine::Vector3::Distance(spot->LocalPosition(), a.origPos) > 0.01f) {
                spot->SetLocalPosition(engine::Vector3::Lerp(spot->LocalPosition(), a.origPos, t * a._speed));
            } else {
                a.moveType = AccessoriesMoveType::none;
            }
        }
    }
}

}  // namespace tilehop
