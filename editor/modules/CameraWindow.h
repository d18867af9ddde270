// STAND-IN: replaced by the owner's class at merge
#pragma once
// Marks a camera as the view of one editor module, shown in viewport band `layer`.
#include <cstdint>

#include "editor/input/EditorInputTypes.h"
#include "engine/scene/Component.h"
#include "engine/template/FieldVisitor.h"

namespace tilehop {

class CameraWindow : public engine::Component {
    ENGINE_COMPONENT(CameraWindow)
  public:
    int32_t layer = 0;
    SelectedModule module = SelectedModule::None;

    void Reflect(engine::FieldVisitor& v) override {
        v.Field("layer", layer);
        v.Field("module", module);
    }
};

}  // namespace tilehop
