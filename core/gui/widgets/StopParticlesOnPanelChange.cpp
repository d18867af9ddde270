/*
 * Ties a particle system's visibility to the events of the nearest enclosing panel.
 */
#include "core/gui/widgets/StopParticlesOnPanelChange.h"

#include "core/gui/GiuPanel.h"
#include "engine/scene/GameObject.h"

namespace tilehop {

void StopParticlesOnPanelChange::Start() {
    pS = gameObject()->GetComponent<engine::ParticleSystem>();
    panel = gameObject()->GetComponentInParent<GiuPanel>(true);
    GiuPanel* p = panel.Get();
    if (!p || !pS) return;
    // The listeners capture this handle rather than the component, and test it on each call in
    // case the particle system is gone.
    engine::Handle<engine::ParticleSystem> ps = pS;
    p->onPreWillClosedAction.AddListener([ps] {
        if (ps) ps->gameObject()->SetActive(false);
    });
    p->onOpenedAction.AddListener([ps] {
        if (ps) ps->gameObject()->SetActive(true);
    });
}

}  // namespace tilehop
