/*
 * Keeps a list of keys strictly ordered by time and blends between the two keys around a requested
 * time. The constructors and factories go through SetKeys, and AddKey, MoveKey and RemoveKey
 * preserve the order it sets up. Evaluate relies on that order for its binary search and for never
 * dividing by a zero time span.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) { SetKeys(std::vector<Keyframe>(keys)); }

AnimationCurve::AnimationCurve(const std::vector<Keyframe>& keys) { SetKeys(keys); }

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Avoids a division by zero in the slope; the single key takes the end value.
    if (t0 == t1) return AnimationCurve{Keyframe(t0, v1)};
    const float slope = (v1 - v0) / (t1 - t0);
    return AnimationCurve{Keyframe(t0, v0, 0.0f, slope), Keyframe(t1, v1, slope, 0.0f)};
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve{Keyframe(t0, value), Keyframe(t1, value)};
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    // Without this, SetKeys would keep the first of the two keys and the curve would hold v0
    // instead of v1.
    if (t0 == t1) return AnimationCurve{Keyframe(t0, v1)};
    return AnimationCurve{Keyframe(t0, v0), Keyframe(t1, v1)};
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    // NaN fails both comparisons below, and the search would then return end(), which must not be
    // dereferenced.
    if (std::isnan(time)) return keys_.front().value;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // First key strictly after `time`; keys have distinct times, so the span is never empty.
    const auto next =
        std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& k1 = *next;
    const Keyframe& k0 = *(next - 1);
    if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) return k0.value;
    // Tangents are slopes per unit of time while s runs from 0 to 1, so they are scaled by dt. For
    // Linear(0, 0, 2, 10) at time 0.5, s is 0.25 and the terms are 0 + 1.40625 + 1.5625 - 0.46875
    // = 2.5.
    const float dt = k1.time - k0.time;
    const float s = (time - k0.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * k0.value + h10 * (k0.outTangent * dt) + h01 * k1.value + h11 * (k1.inTangent * dt);
}

void AnimationCurve::SetKeys(const std::vector<Keyframe>& keys) {
    keys_ = keys;
    // A key without a time cannot be ordered; it is dropped.
    keys_.erase(std::remove_if(keys_.begin(), keys_.end(), [](const Keyframe& k) { return std::isnan(k.time); }),
                keys_.end());
    // NaN times must be gone by now, as they would break the ordering. The sort is stable so that,
    // of equal times, the key given first stays in front and survives std::unique.
    std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    keys_.erase(
        std::unique(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time == b.time; }),
        keys_.end());
}

int AnimationCurve::AddKey(const Keyframe& key) {
    if (std::isnan(key.time)) return -1;
    const auto pos =
        std::lower_bound(keys_.begin(), keys_.end(), key.time, [](const Keyframe& k, float t) { return k.time < t; });
    if (pos != keys_.end() && pos->time == key.time) return -1;
    const auto index = pos - keys_.begin();
    keys_.insert(pos, key);
    return static_cast<int>(index);
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
    if (index < 0 || index >= Length()) return -1;
    const Keyframe old = keys_[static_cast<std::size_t>(index)];
    // Removed first so that the new key may reuse the old time. With keys at 0, 1 and 2, moving
    // key 0 to 1.5 returns index 1; moving it to 2 fails and the old key goes back to index 0.
    keys_.erase(keys_.begin() + index);
    const int added = AddKey(key);
    if (added < 0) keys_.insert(keys_.begin() + index, old);
    return added;
}

bool AnimationCurve::RemoveKey(int index) {
    if (index < 0 || index >= Length()) return false;
    keys_.erase(keys_.begin() + index);
    return true;
}

}  // namespace engine
