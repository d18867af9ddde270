#pragma once
// Hides a particle system inside a panel while the panel closes and shows it again once the
// panel has opened.
#include "engine/core/Handle.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"

namespace tilehop {

class GiuPanel;

class StopParticlesOnPanelChange : public engine::Component {
    ENGINE_COMPONENT(StopParticlesOnPanelChange)
  public:
    engine::Handle<engine::ParticleSystem> pS;
    engine::Handle<GiuPanel> panel;

  protected:
    void Start() override;
};

}  // namespace tilehop
