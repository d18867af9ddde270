#pragma once
// Marks an accessory display container's transformer with the kind of accessory it holds.
#include "core/model/AccesoryType.h"
#include "engine/math/Vector3.h"
#include "engine/render/Bounds.h"
#include "engine/scene/Component.h"
#include "engine/template/FieldVisitor.h"

namespace tilehop {

class BoundingCalculator : public engine::Component {
    ENGINE_COMPONENT(BoundingCalculator)

  public:
    engine::Vector3 midHat;
    engine::Vector3 midFace;
    engine::Vector3 midHand;
    engine::Bounds full;
    AccesoryType accType = AccesoryType::Hat;

    void Reflect(engine::FieldVisitor& v) override {
        v.Field("midHat", midHat);
        v.Field("midFace", midFace);
        v.Field("midHand", midHand);
        v.Field("accType", accType);
    }
};

}  // namespace tilehop
