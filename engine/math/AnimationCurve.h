#pragma once
// Key-framed curve of one float, evaluated by cubic Hermite interpolation between neighbouring
// keys. Before the first key the curve holds the first key's value, after the last key the
// last key's value. With no keys it evaluates to 0. An infinite tangent on either side of a
// span makes that span constant (a step holding the earlier key's value).
//
// Keys are always sorted by time and no two keys share a time. Evaluation is plain single
// precision arithmetic in a fixed order, so equal inputs give equal outputs everywhere.
#include <cstddef>
#include <initializer_list>
#include <vector>

#include "engine/math/Keyframe.h"

namespace engine {

class AnimationCurve {
  public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(const std::vector<Keyframe>& keys);

    // A straight line from (t0, v0) to (t1, v1): both tangents are the line's slope.
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float value);
    // Smooth S-curve from (t0, v0) to (t1, v1) with flat tangents at both ends.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    float Evaluate(float time) const;

    const std::vector<Keyframe>& Keys() const { return keys_; }
    int Length() const { return static_cast<int>(keys_.size()); }
    bool Empty() const { return keys_.empty(); }
    const Keyframe& operator[](int index) const { return keys_[static_cast<std::size_t>(index)]; }
    // Replaces all keys; they are sorted by time, of keys sharing a time the first one is kept,
    // and keys whose time is NaN are dropped.
    void SetKeys(const std::vector<Keyframe>& keys);
    // Inserts keeping the order; returns the new key's index, or -1 (nothing added) when a key
    // already sits at that time.
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
    // Replaces key `index` (removing it and adding `key`); returns the key's new index, or -1
    // when the index is out of range or another key already sits at the new time (then the
    // curve is unchanged).
    int MoveKey(int index, const Keyframe& key);
    // Returns false when the index is out of range.
    bool RemoveKey(int index);
    void Clear() { keys_.clear(); }

    // The first key's value and the last key's time; 0 when there are no keys.
    float FirstValue() const { return keys_.empty() ? 0.0f : keys_.front().value; }
    float FirstTime() const { return keys_.empty() ? 0.0f : keys_.front().time; }
    float LastValue() const { return keys_.empty() ? 0.0f : keys_.back().value; }
    float LastTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

    bool operator==(const AnimationCurve& o) const = default;

  private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
