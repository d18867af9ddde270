#pragma once
// A shop button: there is no shop yet, so it answers with the coming-soon message.
// Template call: "Onclickshop".
#include "engine/scene/Component.h"
#include "engine/ui/ActionCall.h"

namespace tilehop {

class Clickshop : public engine::Component, public engine::IActionReceiver {
    ENGINE_COMPONENT(Clickshop)

  public:
    void Onclickshop();
    void EndshopPanel() {}
    bool OnAction(std::string_view method) override;
};

}  // namespace tilehop
