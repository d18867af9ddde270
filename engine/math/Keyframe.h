#pragma once
// One key of an AnimationCurve: a value at a time with the slopes (value per unit of time)
// of the curve arriving at the key (inTangent) and leaving it (outTangent).
namespace engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    constexpr Keyframe() = default;
    constexpr Keyframe(float time_, float value_) : time(time_), value(value_) {}
    constexpr Keyframe(float time_, float value_, float inTangent_, float outTangent_)
        : time(time_), value(value_), inTangent(inTangent_), outTangent(outTangent_) {}
    constexpr bool operator==(const Keyframe& o) const = default;
};

}  // namespace engine
