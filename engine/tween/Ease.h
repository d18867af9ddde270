#pragma once
// Easing curves of tweens: the eased fraction for a fraction t of the duration (t clamped to
// 0..1; every curve gives 0 at 0 and 1 at 1).
//   Linear   t
//   EaseOut  1 - (1 - t)^3: fast start, slowing to rest (cubic)
namespace engine {

enum class Ease { Linear, EaseOut };

float Evaluate(Ease ease, float t);

}  // namespace engine
