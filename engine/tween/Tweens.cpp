/*
 * Turns requests to move, scale, rotate or colour something into step functions over the eased
 * fraction, and hands them to the host object's TweenRunner. The typed starters capture their
 * start and target values and end in Start, which adds the runner if needed and returns a handle
 * of runner and id. The query and kill functions go back through that handle, or through the host,
 * and do nothing when no runner is found.
 */
#include "engine/tween/Tweens.h"

#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenRunner.h"

namespace engine {

namespace {

// Without create the result may be null: asking about or killing tweens must not add a component
// to the host.
TweenRunner* RunnerOf(GameObject& host, bool create) {
    if (auto* r = host.GetComponent<TweenRunner>()) return r;
    return create ? host.AddComponent<TweenRunner>() : nullptr;
}

// A vector of the transform moved linearly (the eased value may overshoot 0..1).
template <void (Transform::*Set)(const Vector3&)>
TweenHandle Lerp(Transform& t, const Vector3& from, const Vector3& to, float seconds, TweenOptions options) {
    // The step captures a handle and not the reference t, as the tween may outlive the transform;
    // once Get gives null, the write is skipped.
    Handle<Transform> h(&t);
    return Tweens::Start(
        *t.gameObject(), seconds,
        [h, from, to](float e) {
            if (Transform* tr = h.Get()) (tr->*Set)(Vector3::LerpUnclamped(from, to, e));
        },
        std::move(options));
}

}  // namespace

TweenHandle Tweens::Start(GameObject& host, float seconds, std::function<void(float)> step, TweenOptions options) {
    TweenRunner* runner = RunnerOf(host, true);
    const uint64_t id = runner->Begin(seconds, std::move(step), std::move(options));
    // Id 0 means the runner refused the tween, and the empty handle tests false.
    if (!id) return {};
    return {Handle<TweenRunner>(runner), id};
}

TweenHandle Tweens::MoveLocal(Transform& t, const Vector3& to, float seconds, TweenOptions options) {
    // The start position is read once, here; changes made to it by other code during the tween are
    // overwritten by the next step.
    return Lerp<&Transform::SetLocalPosition>(t, t.LocalPosition(), to, seconds, std::move(options));
}

TweenHandle Tweens::Move(Transform& t, const Vector3& to, float seconds, TweenOptions options) {
    return Lerp<&Transform::SetPosition>(t, t.Position(), to, seconds, std::move(options));
}

TweenHandle Tweens::Scale(Transform& t, const Vector3& to, float seconds, TweenOptions options) {
    return Lerp<&Transform::SetLocalScale>(t, t.LocalScale(), to, seconds, std::move(options));
}

TweenHandle Tweens::RotateLocal(Transform& t, const Vector3& eulerTo, float seconds, RotateMode mode,
                                TweenOptions options) {
    Handle<Transform> h(&t);
    if (mode == RotateMode::EulerLinear) {
        // The angles stay plain numbers, which keeps full turns: from a reading of 350 to a target
        // of -720, the halfway value is 350 - 535 = -185.
        return Lerp<&Transform::SetLocalEulerAngles>(t, t.LocalEulerAngles(), eulerTo, seconds, std::move(options));
    }
    // As orientations, 360 and 0 degrees are the same, so whole turns in eulerTo are lost on this
    // path.
    const Quaternion from = t.LocalRotation(), to = Quaternion::Euler(eulerTo);
    return Start(
        *t.gameObject(), seconds,
        [h, from, to](float e) {
            if (Transform* tr = h.Get()) tr->SetLocalRotation(Quaternion::Slerp(from, to, e));
        },
        std::move(options));
}

TweenHandle Tweens::Colour(GameObject& host, const Color& from, const Color& to, float seconds,
                           std::function<void(const Color&)> apply, TweenOptions options) {
    return Start(
        host, seconds, [apply = std::move(apply), from, to](float e) { apply(Color::Lerp(from, to, e)); },
        std::move(options));
}

TweenHandle Tweens::Value(GameObject& host, float from, float to, float seconds, std::function<void(float)> apply,
                          TweenOptions options) {
    // From 10 to 20, an eased fraction of 0.875 hands 18.75 to apply.
    return Start(
        host, seconds, [apply = std::move(apply), from, to](float e) { apply(from + (to - from) * e); },
        std::move(options));
}

bool Tweens::IsRunning(const TweenHandle& tween) {
    TweenRunner* r = tween.runner.Get();
    // Ids are not reused, so the handle of a finished tween cannot match a newer one on the same
    // runner.
    return r && r->Has(tween.id);
}

void Tweens::Kill(const TweenHandle& tween, bool complete) {
    if (TweenRunner* r = tween.runner.Get()) r->Kill(tween.id, complete);
}

void Tweens::KillAll(GameObject& host, bool complete) {
    if (TweenRunner* r = RunnerOf(host, false)) r->KillAll(complete);
}

int Tweens::Count(GameObject& host) {
    TweenRunner* r = RunnerOf(host, false);
    return r ? r->Count() : 0;
}

}  // namespace engine
