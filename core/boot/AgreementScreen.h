#pragma once
// The agreement scene: the player continues to the initialisation scene with the scene's
// continue button (OnAction "Continue"), or at once when continueAtOnce is set (headless).
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/template/FieldVisitor.h"
#include "engine/ui/ActionCall.h"

namespace tilehop {

class AgreementScreen : public engine::Component, public engine::IActionReceiver {
    ENGINE_COMPONENT(AgreementScreen)
  public:
    bool continueAtOnce = false;

    // Loads the initialisation scene (once).
    void Continue();
    bool OnAction(std::string_view method) override;
    void Reflect(engine::FieldVisitor& v) override { v.Field("continueAtOnce", continueAtOnce); }

  protected:
    void Start() override;

  private:
    bool continued_ = false;
};

}  // namespace tilehop
