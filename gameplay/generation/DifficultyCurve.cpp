#include "gameplay/generation/DifficultyCurve.h"

#include <vector>

namespace tilehop {

namespace {

struct KeyRecord {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
    void Reflect(engine::FieldVisitor& v) {
        v.Field("time", time);
        v.Field("value", value);
        v.Field("inTangent", inTangent);
        v.Field("outTangent", outTangent);
    }
};

struct CurveRecord {
    std::vector<KeyRecord> keys;
    void Reflect(engine::FieldVisitor& v) { v.Field("keys", keys); }
};

}  // namespace

void DifficultyCurve::ReflectCurve(engine::FieldVisitor& v, std::string_view name, engine::AnimationCurve& c) {
    // The curve's keys go through a plain record and back, so every visitor (reading, writing,
    // cloning) sees the same fields and the curve keeps its sorted-keys rule.
    CurveRecord record;
    for (const engine::Keyframe& k : c.Keys()) record.keys.push_back({k.time, k.value, k.inTangent, k.outTangent});
    v.Field(name, record);
    std::vector<engine::Keyframe> keys;
    keys.reserve(record.keys.size());
    for (const KeyRecord& k : record.keys) keys.emplace_back(k.time, k.value, k.inTangent, k.outTangent);
    c.SetKeys(keys);
}

void DifficultyCurve::Reflect(engine::FieldVisitor& v) {
    ReflectCurve(v, "curve", curve);
    v.Field("difficulty", difficulty);
}

}  // namespace tilehop
