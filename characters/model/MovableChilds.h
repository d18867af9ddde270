#pragma once
// A part of a placed accessory that springs on beats with its spot.
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/template/FieldVisitor.h"

namespace tilehop {

struct MovableChilds {
    engine::Handle<engine::GameObject> obj;
    engine::Vector3 origPos;  // rest local position
    engine::Vector3 newPos;   // spring target, local

    void Reflect(engine::FieldVisitor& v) {
        v.Field("obj", obj);
        v.Field("origPos", origPos);
        v.Field("newPos", newPos);
    }
};

}  // namespace tilehop
