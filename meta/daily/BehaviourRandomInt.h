#pragma once
// Feeds a random integer to an animator when it enters or leaves one of its states: sets the
// animator's integer "randomInt" to a draw in [0, randomInt). The component sits beside the
// animator (or names it) and watches its current state each frame, after the animator's own
// update; `state` names the state it belongs to.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/template/EnumNames.h"

namespace tilehop {

enum class BehavState { OnStateEnter = 0, OnStateExit = 1, OnBoth = 2, None = 3 };

ENGINE_ENUM_NAMES(BehavState, {"OnStateEnter", 0}, {"OnStateExit", 1}, {"OnBoth", 2}, {"None", 3})

class BehaviourRandomInt : public engine::Component {
    ENGINE_COMPONENT(BehaviourRandomInt)
  public:
    static constexpr const char* kParameter = "randomInt";

    // The exclusive upper end of the draw.
    int randomInt = 0;
    BehavState behaveState = BehavState::None;
    std::string state;
    // The animator watched; the one on the same object when not set.
    engine::Handle<engine::Animator> animator;

    void OnStateEnter();
    void OnStateExit();

    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void Start() override;
    void LateUpdate() override;

  private:
    void Draw();
    engine::Animator* Watched();

    bool inState_ = false;
};

}  // namespace tilehop
