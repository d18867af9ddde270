#pragma once
// Tweens: a value moved from where it is to a target over a duration with an easing curve,
// one step per frame, on a routine of the object it belongs to.
//
//   engine::Tweens::RotateLocal(*wheel->transform(), {0, 0, -360 - angle}, 4.0f,
//                               engine::RotateMode::EulerLinear, {.ease = engine::Ease::EaseOut});
//
// A tween applies its start value at once and its end value in the first frame at or after
// start + duration (within a microsecond; game time, or real time with TweenClock::Real: a game-time tween stalls
// at time scale 0); then it runs onComplete once. A duration of 0 or less finishes at once.
// Kill stops a tween where it is (or, with complete, at its end value with onComplete). A
// tween ends silently, without onComplete, when its object is deactivated or destroyed.
// Two tweens of the same value both run; the later one wins each frame.
// The host's routines run in the frame's routine phase (after Update). Main thread only.
#include <cstdint>
#include <functional>

#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"

namespace engine {

class GameObject;
class Transform;
class TweenRunner;

enum class TweenClock { Game, Real };

// How a rotation tween turns: along the shortest arc between the two orientations, or with
// each Euler angle moved linearly from its current reading (in [0, 360)) to the target value,
// so that a target of -720 makes two full turns ("beyond 360").
enum class RotateMode { Shortest, EulerLinear };

struct TweenOptions {
    Ease ease = Ease::Linear;
    TweenClock clock = TweenClock::Game;
    std::function<void()> onComplete = {};
};

struct TweenHandle {
    Handle<TweenRunner> runner;
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

class Tweens {
  public:
    static TweenHandle MoveLocal(Transform& t, const Vector3& to, float seconds, TweenOptions options = {});
    static TweenHandle Move(Transform& t, const Vector3& to, float seconds, TweenOptions options = {});
    static TweenHandle Scale(Transform& t, const Vector3& to, float seconds, TweenOptions options = {});
    static TweenHandle RotateLocal(Transform& t, const Vector3& eulerTo, float seconds, RotateMode mode,
                                   TweenOptions options = {});
    // A colour or a number handed to `apply` each frame (an image's tint, a material value).
    static TweenHandle Colour(GameObject& host, const Color& from, const Color& to, float seconds,
                              std::function<void(const Color&)> apply, TweenOptions options = {});
    static TweenHandle Value(GameObject& host, float from, float to, float seconds, std::function<void(float)> apply,
                             TweenOptions options = {});

    static bool IsRunning(const TweenHandle& tween);
    static void Kill(const TweenHandle& tween, bool complete = false);
    static void KillAll(GameObject& host, bool complete = false);
    // Tweens running on the object.
    static int Count(GameObject& host);

    // Starts a tween of any value: `step` receives the eased fraction (0 at once, 1 at the end).
    static TweenHandle Start(GameObject& host, float seconds, std::function<void(float)> step, TweenOptions options);
};

}  // namespace engine
