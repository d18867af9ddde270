#pragma once
// An extra condition beside a ConditionalObject: what to do when it holds and when not.
#include "engine/scene/Component.h"
#include "engine/template/EnumNames.h"
#include "engine/template/FieldVisitor.h"

namespace tilehop {

class AdditionalCondition : public engine::Component {
  public:
    enum class ActionType { Nothing = 0, Enable = 1, Disable = 2 };

    ActionType actionWhenTrue = ActionType::Nothing;
    ActionType actionWhenFalse = ActionType::Nothing;

    virtual bool IsConditionFulfilled() = 0;

    void Reflect(engine::FieldVisitor& v) override {
        v.Field("actionWhenTrue", actionWhenTrue);
        v.Field("actionWhenFalse", actionWhenFalse);
    }
};

ENGINE_ENUM_NAMES(tilehop::AdditionalCondition::ActionType, {"Nothing", 0}, {"Enable", 1}, {"Disable", 2})

}  // namespace tilehop
