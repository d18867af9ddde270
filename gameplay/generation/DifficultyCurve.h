#pragma once
// How hard the track gets along its length: a key-framed curve over the track index, giving a
// point of the 0 .. 1 difficulty scale.
//
// In data the curve is {"keys": [{"time": t, "value": v, "inTangent": a, "outTangent": b}, ...]}
// (tangents default to 0).
#include <cstdint>
#include <string_view>

#include "engine/math/AnimationCurve.h"
#include "engine/template/FieldVisitor.h"

namespace tilehop {

class DifficultyCurve {
  public:
    engine::AnimationCurve curve;
    float difficulty = 0.0f;  // kept with the record; the choice does not read it

    // The curve at tileCount.
    float GetDifficulty(int32_t tileCount) const { return curve.Evaluate(static_cast<float>(tileCount)); }

    void Reflect(engine::FieldVisitor& v);

    // Reads or writes an engine curve as a "keys" record (shared by the records that hold curves).
    static void ReflectCurve(engine::FieldVisitor& v, std::string_view name, engine::AnimationCurve& c);
};

}  // namespace tilehop
