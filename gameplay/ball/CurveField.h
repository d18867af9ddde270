#pragma once
// An animation curve as a template field: {"keys": [[time, value, inTangent, outTangent], ...]}
// (four numbers per key).
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector4.h"
#include "engine/template/FieldVisitor.h"

namespace tilehop {

struct CurveField {
    engine::AnimationCurve curve;

    CurveField() = default;
    CurveField(engine::AnimationCurve c) : curve(std::move(c)) {}  // NOLINT: implicit by intent

    float Evaluate(float t) const { return curve.Evaluate(t); }

    void Reflect(engine::FieldVisitor& v) {
        std::vector<engine::Vector4> keys;
        keys.reserve(curve.Keys().size());
        for (const engine::Keyframe& k : curve.Keys()) keys.emplace_back(k.time, k.value, k.inTangent, k.outTangent);
        v.Field("keys", keys);
        std::vector<engine::Keyframe> frames;
        frames.reserve(keys.size());
        for (const engine::Vector4& k : keys) frames.emplace_back(k.x, k.y, k.z, k.w);
        curve.SetKeys(frames);
    }
};

}  // namespace tilehop
