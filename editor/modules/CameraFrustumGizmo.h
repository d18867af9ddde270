#pragma once
// Names the camera whose view volume the scene editor outlines; it does nothing at run time.
#include "engine/core/Handle.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/template/FieldVisitor.h"

namespace tilehop {

class CameraFrustumGizmo : public engine::Component {
    ENGINE_COMPONENT(CameraFrustumGizmo)
  public:
    engine::Handle<engine::Camera> cam;

    void Reflect(engine::FieldVisitor& v) override;
};

}  // namespace tilehop
