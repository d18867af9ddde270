#pragma once
// Marks a camera as the view of one editor module: `module` is the module it shows and
// `layer` the index of the screen band it is drawn in (the split viewports lay the cameras of
// each band out). Set on the camera's object in the scene, or copied from the 3D preview's
// master camera onto every theme camera.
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

    void Reflect(engine::FieldVisitor& v) override;
};

}  // namespace tilehop
