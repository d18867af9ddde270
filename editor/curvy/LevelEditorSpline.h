#pragma once
// A marker component of the editor's spline view; it carries nothing and does nothing.
#include "engine/scene/Component.h"

namespace tilehop {

class LevelEditorSpline : public engine::Component {
    ENGINE_COMPONENT(LevelEditorSpline)
};

}  // namespace tilehop
