#pragma once
// Clips the graphics below it to its own rect (as an axis-aligned screen rectangle: a
// scissor in the window, a clip rect in the draw records). Points outside it do not hit
// the graphics below it either. Masks nest by intersection.
#include "engine/scene/Component.h"

namespace engine {

class RectMask2D final : public Component {
    ENGINE_COMPONENT(RectMask2D)
  public:
    void Reflect(FieldVisitor&) override {}
};

}  // namespace engine
