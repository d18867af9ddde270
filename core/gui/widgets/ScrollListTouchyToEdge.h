#pragma once
#include "engine/scene/Component.h"

namespace tilehop {

// Stretches its rectangle to the screen's width and its parent's height.
class ScrollListTouchyToEdge : public engine::Component {
    ENGINE_COMPONENT(ScrollListTouchyToEdge)
  public:
    void DO();
};

}  // namespace tilehop
