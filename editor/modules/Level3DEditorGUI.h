#pragma once
// Marks the 3D preview module's object; no fields and no behaviour.
#include "engine/scene/Component.h"

namespace tilehop {

class Level3DEditorGUI : public engine::Component {
    ENGINE_COMPONENT(Level3DEditorGUI)
};

}  // namespace tilehop
