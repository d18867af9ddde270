#pragma once
// The camera of a panel's 3D models (the carousels' layer 31, the preview's layer 30): every
// frame it stands `distance` in front of the root canvas, orthographic over the canvas's whole
// area, so that models placed under the panel's interface show where their containers stand.
// Its depth puts it between the panel's background (a nested canvas drawn with the panel's
// lower background camera) and the rest of the interface, so the models stand over the
// background and under the buttons and texts; it is shown and hidden with its panel.
#include "engine/core/Handle.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/template/FieldVisitor.h"

namespace tilehop {

class PanelModelCamera : public engine::Component {
    ENGINE_COMPONENT(PanelModelCamera)

  public:
    float distance = 5000.0f;

    void Follow();
    void Reflect(engine::FieldVisitor& v) override { v.Field("distance", distance); }

  protected:
    void OnEnable() override { Follow(); }
    void LateUpdate() override { Follow(); }
};

}  // namespace tilehop
