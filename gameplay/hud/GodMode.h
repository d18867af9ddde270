#pragma once
// Debug switch of the game scene: while godMode is set the ball cannot die.
#include "engine/scene/Component.h"
#include "engine/template/FieldVisitor.h"

namespace tilehop {

class GodMode : public engine::Component {
    ENGINE_COMPONENT(GodMode)
  public:
    bool godMode = false;

    void Reflect(engine::FieldVisitor& v) override { v.Field("godMode", godMode); }

  protected:
    void Update() override;
};

}  // namespace tilehop
