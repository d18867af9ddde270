#pragma once
// A marker that scenes may carry; it has no fields and does nothing.
#include "engine/scene/Component.h"

namespace tilehop {

class GuiScreenTransition : public engine::Component {
    ENGINE_COMPONENT(GuiScreenTransition)
};

}  // namespace tilehop
