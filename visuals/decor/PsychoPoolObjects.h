#pragma once
// One kind of drifting decoration a PsychoObjectSpawner spawns: its template, its weight in
// the choice and the ranges [x, y] of its uniform scale, turning speed and drift speed.
#include <cstdint>

#include "engine/math/Vector2.h"
#include "engine/template/FieldVisitor.h"
#include "engine/template/TemplateRef.h"

namespace tilehop {

struct PsychoPoolObjects {
    engine::TemplateRef prefabs;
    int32_t randomWeight = 1;
    engine::Vector2 scale{1.0f, 1.0f};
    engine::Vector2 rotation{2.0f, 2.0f};
    engine::Vector2 speed{2.0f, 2.0f};

    void Reflect(engine::FieldVisitor& v) {
        v.Field("prefabs", prefabs);
        v.Field("randomWeight", randomWeight);
        v.Field("scale", scale);
        v.Field("rotation", rotation);
        v.Field("speed", speed);
    }
};

}  // namespace tilehop
