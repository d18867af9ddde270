#pragma once
// What a spike tile needs of the glow billboard it creates from the spike-glow template: an
// abstract component that the visuals' glow (SpikeGlow) implements, so the tile holds it by a
// weak handle without knowing the effect.
#include "engine/scene/Component.h"

namespace tilehop {

class ISpikeGlow : public engine::Component {
  public:
    // Does nothing in the editor; otherwise takes the glow's parts and starts it.
    virtual void Initialize(bool isEditor) = 0;
};

}  // namespace tilehop
