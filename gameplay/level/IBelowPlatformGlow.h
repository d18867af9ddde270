#pragma once
// What a tile needs of the glow quad under its platform (the template field
// "belowPlatformGlow"): an abstract component that the visuals' glow (BelowPlatformGlow)
// implements. The tile gives its renderer the theme's material and places it.
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"

namespace tilehop {

class IBelowPlatformGlow : public engine::Component {
  public:
    // The glow's renderer, or null when it has none.
    virtual engine::MeshRenderer* GlowRenderer() const = 0;
};

}  // namespace tilehop
