/*
 * Detects state changes by polling: LateUpdate compares the animator's state with inState_ and
 * calls OnStateEnter or OnStateExit on a difference, and these draw a number if behaveState asks
 * for it. A state entered and left between two polls goes unnoticed.
 */
#include "meta/daily/BehaviourRandomInt.h"

#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"

namespace tilehop {

void BehaviourRandomInt::Reflect(engine::FieldVisitor& v) {
    engine::Component::Reflect(v);
    v.Field("randomInt", randomInt);
    v.Field("behaveState", behaveState);
    v.Field("state", state);
    v.Field("animator", animator);
}

engine::Animator* BehaviourRandomInt::Watched() {
    if (engine::Animator* a = animator.Get()) return a;
    return gameObject()->GetComponent<engine::Animator>();
}

void BehaviourRandomInt::Start() {
    const engine::Animator* a = Watched();
    inState_ = a != nullptr && a->IsInState(state);
    // An animator that starts in the state counts as entering it; LateUpdate would see no change
    // and skip that draw.
    if (inState_) OnStateEnter();
}

void BehaviourRandomInt::LateUpdate() {
    const engine::Animator* a = Watched();
    // Losing the animator counts as leaving the state, and Draw then has nothing to set.
    const bool now = a != nullptr && a->IsInState(state);
    if (now == inState_) return;
    inState_ = now;
    if (now) {
        OnStateEnter();
    } else {
        OnStateExit();
    }
}

void BehaviourRandomInt::OnStateEnter() {
    if (behaveState == BehavState::OnStateEnter || behaveState == BehavState::OnBoth) Draw();
}

void BehaviourRandomInt::OnStateExit() {
    if (behaveState == BehavState::OnStateExit || behaveState == BehavState::OnBoth) Draw();
}

void BehaviourRandomInt::Draw() {
    if (engine::Animator* a = Watched()) a->SetInteger(kParameter, engine::Random::Range(0, randomInt));
}

}  // namespace tilehop
